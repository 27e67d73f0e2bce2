#include "BoardDriver.h"

#include "app/Form1.h"
#include "figure/Figure.h"
#include "figure/FigureDrag.h"
#include "tools/Grid.h"
#include "tools/MemoPen.h"
#include "tools/StraightLines.h"
#include "ui/Canvas.h"
#include "ui/CanvasLine.h"
#include "ui/Captions.h"
#include "ui/OptionButton.h"
#include "ui/PictureObject.h"
#include "ui/TextLabel.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
int colorDistance(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}
} // namespace

// The window as it first shows: its layout, the state after start-up and
// the initial figure, both as members and as the pixels on the canvas.
class TestInitialScreen : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowFrame();
    void controlLayout_data();
    void controlLayout();
    void everyToolIsOff();
    void figureMembers();
    void objectPlaces_data();
    void objectPlaces();
    void canvasShowsTheFigure_data();
    void canvasShowsTheFigure();
    void nothingElseOnTheCanvas();

private:
    std::unique_ptr<Form1> form;
};

void TestInitialScreen::init()
{
    form = std::make_unique<Form1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

void TestInitialScreen::cleanup()
{
    form.reset();
}

void TestInitialScreen::windowFrame()
{
    QCOMPARE(form->windowTitle(), QStringLiteral("平行線と線分の比 (by j.Moravi)"));
    QCOMPARE(form->size(), QSize(822, 687));
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QCOMPARE(form->palette().color(QPalette::Window), QColor(192, 255, 192));
    Canvas *gamen = form->controls().gamen;
    QCOMPARE(gamen->geometry(), QRect(8, 48, 806, 630));
    QCOMPARE(gamen->viewport()->size(), QSize(806, 630));

    const QImage window = form->grab().toImage();
    QCOMPARE(window.pixelColor(2, 684), QColor(192, 255, 192));
    QCOMPARE(window.pixelColor(10, 50), QColor(0, 128, 0));
}

void TestInitialScreen::controlLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("Command1") << "Command1" << "初期画面" << QRect(144, 8, 65, 33);
    QTest::newRow("Command4") << "Command4" << "方眼" << QRect(224, 8, 41, 33);
    QTest::newRow("Command5") << "Command5" << "直線" << QRect(272, 8, 41, 33);
    QTest::newRow("Command3") << "Command3" << "メモ" << QRect(480, 8, 41, 33);
    QTest::newRow("Command2") << "Command2" << "終了" << QRect(752, 8, 57, 33);
    const char *colors[] = {"赤", "黄", "青", "白"};
    for (int i = 0; i < 4; ++i)
        QTest::addRow("Option2(%d)", i)
            << QString("Option2(%1)").arg(i) << QString::fromUtf8(colors[i])
            << QRect(320 + 40 * i, 8, 33, 17);
    for (int i = 0; i < 5; ++i)
        QTest::addRow("Check1(%d)", i)
            << QString("Check1(%1)").arg(i) << QString::number(i + 1) << QRect(320 + 32 * i, 24, 25, 17);
    const char *pens[] = {"赤", "黄", "青", "消しゴム"};
    for (int i = 0; i < 8; ++i)
        QTest::addRow("Option1(%d)", i)
            << QString("Option1(%1)").arg(i) << QString::fromUtf8(pens[i % 4])
            << QRect(560 + 40 * (i % 4), i < 4 ? 24 : 8, i % 4 == 3 ? 81 : 57, 17);
}

void TestInitialScreen::controlLayout()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);
    const Controls &c = form->controls();
    QAbstractButton *control = nullptr;
    if (name == "Command1")
        control = c.Command1;
    else if (name == "Command2")
        control = c.Command2;
    else if (name == "Command3")
        control = c.Command3;
    else if (name == "Command4")
        control = c.Command4;
    else if (name == "Command5")
        control = c.Command5;
    else {
        const int index = name.section('(', 1).section(')', 0, 0).toInt();
        if (name.startsWith("Option1"))
            control = c.Option1[std::size_t(index)];
        else if (name.startsWith("Option2"))
            control = c.Option2[std::size_t(index)];
        else
            control = c.Check1[std::size_t(index)];
    }
    QCOMPARE(control->text(), caption);
    QCOMPARE(control->geometry(), geometry);
    QVERIFY(control->isVisible());
}

void TestInitialScreen::everyToolIsOff()
{
    const Controls &c = form->controls();
    for (OptionButton *option : c.Option1) {
        QVERIFY(!option->isEnabled());
        QVERIFY(!option->isChecked());
    }
    for (OptionButton *option : c.Option2)
        QVERIFY(!option->isEnabled());
    QVERIFY(c.Option2[3]->isChecked());
    QVERIFY(!c.Option2[0]->isChecked() && !c.Option2[1]->isChecked() && !c.Option2[2]->isChecked());
    for (QCheckBox *box : c.Check1) {
        QVERIFY(!box->isChecked());
        QVERIFY(box->isEnabled());
    }
    for (QPushButton *button : {c.Command1, c.Command2, c.Command3, c.Command4, c.Command5})
        QVERIFY(!hasBoldCaption(button));

    QCOMPARE(form->memo().memoOn, 0);
    QCOMPARE(form->memo().penDown, 0);
    QCOMPARE(form->memo().penColor, 12);
    QCOMPARE(form->lines().lineOn, 0);
    QCOMPARE(form->lines().lineDrawing, 0);
    QCOMPARE(form->lines().lineSlot, 0);
    QCOMPARE(int(form->lines().lineColor), 15);
    QCOMPARE(form->grid().gridOn, 0);
    QCOMPARE(int(form->drag().dragMode), 0);
    QCOMPARE(c.gamen->drawingWidth(), 3.0);
    QCOMPARE(form->pointer().lastX, 0.0);
    QCOMPARE(form->pointer().lastY, 0.0f);

    QCOMPARE(c.Label1->text(), QStringLiteral("相似と比"));
    QCOMPARE(c.Label1->pos(), QPoint(8, 8));
    QVERIFY(c.Label1->font().bold());
    QCOMPARE(c.Label4[0]->text(), QStringLiteral("太字"));
    QCOMPARE(c.Label4[1]->text(), QStringLiteral("細字"));
    QCOMPARE(c.Label4[0]->pos(), QPoint(528, 10));
    QCOMPARE(c.Label4[1]->pos(), QPoint(528, 27));
}

void TestInitialScreen::figureMembers()
{
    const Figure &f = form->figure();
    QCOMPARE(f.pY, 275.0);
    QCOMPARE(f.qY, 350.0);
    QCOMPARE(f.rY, 500.0);
    QCOMPARE(f.ellTopX, 400.0);
    QCOMPARE(f.ellBotX, 100.0);
    QCOMPARE(f.mTopX, 250.0);
    QCOMPARE(f.mBotX, 400.0);
    QCOMPARE(f.copyTopX, 250.0);
    QCOMPARE(f.copyBotX, 400.0);
    QCOMPARE(int(f.copyBotY), 575);
    QCOMPARE(f.xA, 300.0);
    QCOMPARE(f.xB, 250.0);
    QCOMPARE(f.xC, 150.0);
    QCOMPARE(f.xBd, 325.0);
    QCOMPARE(f.xCd, 375.0);
    QCOMPARE(int(f.copyHandleX), 325);
    QCOMPARE(f.ellExtShown, 0);
    QCOMPARE(int(f.mExtShown), 0);
}

// Each object's place as (x1, y1, x2, y2) for lines and (left, top, 0, 0)
// for pictures and labels.
void TestInitialScreen::objectPlaces_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QRectF>("place"); // left/top or the two end points packed as x, y, w, h
    auto ends = [](double x1, double y1, double x2, double y2) { return QRectF(x1, y1, x2, y2); };
    QTest::newRow("p") << "Line1(0)" << ends(50, 275, 750, 275);
    QTest::newRow("q") << "Line1(1)" << ends(50, 350, 750, 350);
    QTest::newRow("r") << "Line1(2)" << ends(50, 500, 750, 500);
    QTest::newRow("l") << "Line1(3)" << ends(400, 125, 100, 575);
    QTest::newRow("m") << "Line1(4)" << ends(250, 125, 400, 575);
    QTest::newRow("copy parked") << "Line2(0)" << ends(1000, 125, 1000, 575);
    QTest::newRow("l extension") << "Line2(1)" << ends(400, 125, 400 + 200.0 / 3, 25);
    QTest::newRow("m extension") << "Line2(2)" << ends(250, 125, 250 - 100.0 / 3, 25);
    QTest::newRow("mark p lower") << "Line3(0)" << ends(680, 275, 660, 285);
    QTest::newRow("mark p upper") << "Line3(1)" << ends(680, 275, 660, 265);
    QTest::newRow("mark q lower") << "Line3(2)" << ends(680, 350, 660, 360);
    QTest::newRow("mark q upper") << "Line3(3)" << ends(680, 350, 660, 340);
    QTest::newRow("mark r lower") << "Line3(4)" << ends(680, 500, 660, 510);
    QTest::newRow("mark r upper") << "Line3(5)" << ends(680, 500, 660, 490);
    QTest::newRow("l picture") << "Image1(0)" << ends(400, 135, 0, 0);
    QTest::newRow("m picture") << "Image1(1)" << ends(250 + 25 + 35.0 * 150 / 450, 135, 0, 0);
    QTest::newRow("p picture") << "Image1(2)" << ends(50, 239, 0, 0);
    QTest::newRow("q picture") << "Image1(3)" << ends(50, 316, 0, 0);
    QTest::newRow("r picture") << "Image1(4)" << ends(50, 470, 0, 0);
    QTest::newRow("A") << "Label2(0)" << ends(300 + 62.0 / 3, 244, 0, 0);
    QTest::newRow("B") << "Label2(1)" << ends(250 + 62.0 / 3, 319, 0, 0);
    QTest::newRow("C") << "Label2(2)" << ends(150 + 62.0 / 3, 469, 0, 0);
    QTest::newRow("A' parked") << "Label2(3)" << ends(1000, 244, 0, 0);
    QTest::newRow("B'") << "Label2(4)" << ends(325, 319, 0, 0);
    QTest::newRow("C'") << "Label2(5)" << ends(375, 469, 0, 0);
}

void TestInitialScreen::objectPlaces()
{
    QFETCH(QString, object);
    QFETCH(QRectF, place);
    const Figure &f = form->figure();
    const auto index = std::size_t(object.section('(', 1).section(')', 0, 0).toInt());
    QRectF actual;
    if (object.startsWith("Line")) {
        const CanvasLine *line = object.startsWith("Line1")   ? f.Line1[index]
                                 : object.startsWith("Line2") ? f.Line2[index]
                                                              : f.Line3[index];
        actual = QRectF(line->x1(), line->y1(), line->x2(), line->y2());
    } else if (object.startsWith("Image1")) {
        actual = QRectF(f.Image1[index]->left(), f.Image1[index]->top(), 0, 0);
    } else {
        actual = QRectF(f.Label2[index]->left(), f.Label2[index]->top(), 0, 0);
    }
    QCOMPARE(actual.x(), place.x());
    QCOMPARE(actual.y(), place.y());
    QCOMPARE(actual.width(), place.width());
    QCOMPARE(actual.height(), place.height());
}

// Points of the canvas and the colour a teacher sees there.
void TestInitialScreen::canvasShowsTheFigure_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("color");
    const QColor white(255, 255, 255), green(0, 128, 0), yellow(255, 255, 0);
    QTest::newRow("p, on its line") << QPoint(500, 275) << white;
    QTest::newRow("p, 2 above its axis") << QPoint(500, 273) << white;
    QTest::newRow("p, 3 above its axis") << QPoint(500, 272) << green;
    QTest::newRow("q") << QPoint(500, 350) << white;
    QTest::newRow("r") << QPoint(500, 500) << white;
    QTest::newRow("p starts at 50") << QPoint(52, 275) << white;
    QTest::newRow("nothing left of the parallels") << QPoint(40, 275) << green;
    QTest::newRow("p ends at 750") << QPoint(748, 275) << white;
    QTest::newRow("nothing right of the parallels") << QPoint(760, 275) << green;
    QTest::newRow("A, where l and m meet p") << QPoint(300, 275) << white;
    QTest::newRow("l halfway up") << QPoint(350, 200) << white;
    QTest::newRow("m halfway down") << QPoint(350, 425) << white;
    QTest::newRow("l bottom end") << QPoint(101, 573) << white;
    QTest::newRow("below l's bottom end") << QPoint(95, 585) << green;
    QTest::newRow("hidden l extension") << QPoint(433, 75) << green;
    QTest::newRow("hidden m extension") << QPoint(233, 75) << green;
    QTest::newRow("mark on r") << QPoint(670, 505) << yellow;
    QTest::newRow("mark on q") << QPoint(670, 345) << yellow;
    QTest::newRow("mark on p") << QPoint(670, 270) << yellow;
    QTest::newRow("between the marks") << QPoint(665, 260) << green;
    QTest::newRow("empty board") << QPoint(600, 100) << green;
}

void TestInitialScreen::canvasShowsTheFigure()
{
    QFETCH(QPoint, at);
    QFETCH(QColor, color);
    BoardDriver driver(*form);
    // Slanted lines are smoothed: their pixels lie near the colour, not on it.
    const QColor shown = driver.canvasImage().pixelColor(at);
    QVERIFY2(colorDistance(shown, color) < 80, qPrintable(shown.name()));
}

void TestInitialScreen::nothingElseOnTheCanvas()
{
    BoardDriver driver(*form);
    const QImage canvas = driver.canvasImage();
    QCOMPARE(canvas.size(), QSize(806, 630));
    // The copy of m is parked, and the grid and the straight lines are hidden.
    QCOMPARE(countPixels(canvas, canvas.rect(), QColor(255, 0, 0)), 0);
    QCOMPARE(countPixels(canvas, canvas.rect(), QColor(0, 0, 0)), 0);
    // Each name picture and point label shows white letters on the board green.
    const Figure &f = form->figure();
    for (const QGraphicsItem *item : {static_cast<QGraphicsItem *>(f.Image1[0]),
                                      static_cast<QGraphicsItem *>(f.Image1[1]),
                                      static_cast<QGraphicsItem *>(f.Image1[2]),
                                      static_cast<QGraphicsItem *>(f.Image1[3]),
                                      static_cast<QGraphicsItem *>(f.Image1[4]),
                                      static_cast<QGraphicsItem *>(f.Label2[0]),
                                      static_cast<QGraphicsItem *>(f.Label2[5])}) {
        const QRect box = item->sceneBoundingRect().toAlignedRect();
        QVERIFY2(countPixels(canvas, box, QColor(255, 255, 255)) > 20, "no letter shows");
        QVERIFY(countPixels(canvas, box, QColor(0, 128, 0)) > box.width() * box.height() / 3);
    }
    QCOMPARE(f.Image1[0]->size(), QSizeF(24, 34));
    QCOMPARE(f.Image1[1]->size(), QSizeF(35, 24));
    QCOMPARE(f.Image1[2]->size(), QSizeF(24, 34));
    QCOMPARE(f.Image1[3]->size(), QSizeF(24, 31));
    QCOMPARE(f.Image1[4]->size(), QSizeF(24, 27));
}

QTEST_MAIN(TestInitialScreen)
#include "test_initial_screen.moc"
