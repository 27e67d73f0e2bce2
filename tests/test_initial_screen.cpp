#include "BoardDriver.h"

#include "app/BoardWindow.h"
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
    std::unique_ptr<BoardWindow> form;
};

void TestInitialScreen::init()
{
    form = std::make_unique<BoardWindow>();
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
    Canvas *canvas = form->controls().canvas;
    QCOMPARE(canvas->geometry(), QRect(8, 48, 806, 630));
    QCOMPARE(canvas->viewport()->size(), QSize(806, 630));

    const QImage window = form->grab().toImage();
    QCOMPARE(window.pixelColor(2, 684), QColor(192, 255, 192));
    QCOMPARE(window.pixelColor(10, 50), QColor(0, 128, 0));
}

void TestInitialScreen::controlLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("resetButton") << "resetButton" << "初期画面" << QRect(144, 8, 65, 33);
    QTest::newRow("gridButton") << "gridButton" << "方眼" << QRect(224, 8, 41, 33);
    QTest::newRow("linesButton") << "linesButton" << "直線" << QRect(272, 8, 41, 33);
    QTest::newRow("memoButton") << "memoButton" << "メモ" << QRect(480, 8, 41, 33);
    QTest::newRow("quitButton") << "quitButton" << "終了" << QRect(752, 8, 57, 33);
    const char *colors[] = {"赤", "黄", "青", "白"};
    for (int i = 0; i < 4; ++i)
        QTest::addRow("lineColorButtons(%d)", i)
            << QString("lineColorButtons(%1)").arg(i) << QString::fromUtf8(colors[i])
            << QRect(320 + 40 * i, 8, 33, 17);
    for (int i = 0; i < 5; ++i)
        QTest::addRow("slotBoxes(%d)", i)
            << QString("slotBoxes(%1)").arg(i) << QString::number(i + 1) << QRect(320 + 32 * i, 24, 25, 17);
    const char *pens[] = {"赤", "黄", "青", "消しゴム"};
    for (int i = 0; i < 8; ++i)
        QTest::addRow("penButtons(%d)", i)
            << QString("penButtons(%1)").arg(i) << QString::fromUtf8(pens[i % 4])
            << QRect(560 + 40 * (i % 4), i < 4 ? 24 : 8, i % 4 == 3 ? 81 : 57, 17);
}

void TestInitialScreen::controlLayout()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);
    const Controls &c = form->controls();
    QAbstractButton *control = nullptr;
    if (name == "resetButton")
        control = c.resetButton;
    else if (name == "quitButton")
        control = c.quitButton;
    else if (name == "memoButton")
        control = c.memoButton;
    else if (name == "gridButton")
        control = c.gridButton;
    else if (name == "linesButton")
        control = c.linesButton;
    else {
        const int index = name.section('(', 1).section(')', 0, 0).toInt();
        if (name.startsWith("penButtons"))
            control = c.penButtons[std::size_t(index)];
        else if (name.startsWith("lineColorButtons"))
            control = c.lineColorButtons[std::size_t(index)];
        else
            control = c.slotBoxes[std::size_t(index)];
    }
    QCOMPARE(control->text(), caption);
    QCOMPARE(control->geometry(), geometry);
    QVERIFY(control->isVisible());
}

void TestInitialScreen::everyToolIsOff()
{
    const Controls &c = form->controls();
    for (OptionButton *option : c.penButtons) {
        QVERIFY(!option->isEnabled());
        QVERIFY(!option->isChecked());
    }
    for (OptionButton *option : c.lineColorButtons)
        QVERIFY(!option->isEnabled());
    QVERIFY(c.lineColorButtons[3]->isChecked());
    QVERIFY(!c.lineColorButtons[0]->isChecked() && !c.lineColorButtons[1]->isChecked() && !c.lineColorButtons[2]->isChecked());
    for (QCheckBox *box : c.slotBoxes) {
        QVERIFY(!box->isChecked());
        QVERIFY(box->isEnabled());
    }
    for (QPushButton *button : {c.resetButton, c.quitButton, c.memoButton, c.gridButton, c.linesButton})
        QVERIFY(!hasBoldCaption(button));

    QVERIFY(form->mode() != Mode::memo);
    QVERIFY(!form->memo().penDown());
    QCOMPARE(form->memo().penColor(), BoardColors::red);
    QVERIFY(form->mode() != Mode::lines);
    QVERIFY(!form->lines().lineDrawing());
    QCOMPARE(form->lines().lineSlot(), 0);
    QCOMPARE(form->lines().lineColor(), BoardColors::white);
    QVERIFY(!form->grid().gridOn());
    QCOMPARE(int(form->drag().dragMode()), 0);
    QCOMPARE(c.canvas->drawingWidth(), 3.0);
    QCOMPARE(form->lastPointer().lastX, 0.0);
    QCOMPARE(form->lastPointer().lastY, 0.0f);

    QCOMPARE(c.seriesTitle->text(), QStringLiteral("相似と比"));
    QCOMPARE(c.seriesTitle->pos(), QPoint(8, 8));
    QVERIFY(c.seriesTitle->font().bold());
    QCOMPARE(c.penRowLabels[0]->text(), QStringLiteral("太字"));
    QCOMPARE(c.penRowLabels[1]->text(), QStringLiteral("細字"));
    QCOMPARE(c.penRowLabels[0]->pos(), QPoint(528, 10));
    QCOMPARE(c.penRowLabels[1]->pos(), QPoint(528, 27));
}

void TestInitialScreen::figureMembers()
{
    const Figure &f = form->figure();
    QCOMPARE(f.state().pY, 275.0);
    QCOMPARE(f.state().qY, 350.0);
    QCOMPARE(f.state().rY, 500.0);
    QCOMPARE(f.state().ell.topX, 400.0);
    QCOMPARE(f.state().ell.bottomX, 100.0);
    QCOMPARE(f.state().m.topX, 250.0);
    QCOMPARE(f.state().m.bottomX, 400.0);
    QCOMPARE(f.state().copy.topX, 250.0);
    QCOMPARE(f.state().copy.bottomX, 400.0);
    QCOMPARE(int(f.state().copy.bottomY), 575);
    QCOMPARE(f.state().xA, 300.0);
    QCOMPARE(f.state().xB, 250.0);
    QCOMPARE(f.state().xC, 150.0);
    QCOMPARE(f.state().xBd, 325.0);
    QCOMPARE(f.state().xCd, 375.0);
    QCOMPARE(int(f.state().copyHandleX), 325);
    QVERIFY(!f.state().ell.extensionShown);
    QVERIFY(!f.state().m.extensionShown);
}

// Each object's place as (x1, y1, x2, y2) for lines and (left, top, 0, 0)
// for pictures and labels.
void TestInitialScreen::objectPlaces_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QRectF>("place"); // left/top or the two end points packed as x, y, w, h
    auto ends = [](double x1, double y1, double x2, double y2) { return QRectF(x1, y1, x2, y2); };
    QTest::newRow("p") << "Line(0)" << ends(50, 275, 750, 275);
    QTest::newRow("q") << "Line(1)" << ends(50, 350, 750, 350);
    QTest::newRow("r") << "Line(2)" << ends(50, 500, 750, 500);
    QTest::newRow("l") << "Line(3)" << ends(400, 125, 100, 575);
    QTest::newRow("m") << "Line(4)" << ends(250, 125, 400, 575);
    QTest::newRow("copy parked") << "Line(5)" << ends(1000, 125, 1000, 575);
    QTest::newRow("l extension") << "Line(6)" << ends(400, 125, 400 + 200.0 / 3, 25);
    QTest::newRow("m extension") << "Line(7)" << ends(250, 125, 250 - 100.0 / 3, 25);
    QTest::newRow("mark p lower") << "Line(8)" << ends(680, 275, 660, 285);
    QTest::newRow("mark p upper") << "Line(9)" << ends(680, 275, 660, 265);
    QTest::newRow("mark q lower") << "Line(10)" << ends(680, 350, 660, 360);
    QTest::newRow("mark q upper") << "Line(11)" << ends(680, 350, 660, 340);
    QTest::newRow("mark r lower") << "Line(12)" << ends(680, 500, 660, 510);
    QTest::newRow("mark r upper") << "Line(13)" << ends(680, 500, 660, 490);
    QTest::newRow("l picture") << "Picture(0)" << ends(400, 135, 0, 0);
    QTest::newRow("m picture") << "Picture(1)" << ends(250 + 25 + 35.0 * 150 / 450, 135, 0, 0);
    QTest::newRow("p picture") << "Picture(2)" << ends(50, 239, 0, 0);
    QTest::newRow("q picture") << "Picture(3)" << ends(50, 316, 0, 0);
    QTest::newRow("r picture") << "Picture(4)" << ends(50, 470, 0, 0);
    QTest::newRow("A") << "Label(0)" << ends(300 + 62.0 / 3, 244, 0, 0);
    QTest::newRow("B") << "Label(1)" << ends(250 + 62.0 / 3, 319, 0, 0);
    QTest::newRow("C") << "Label(2)" << ends(150 + 62.0 / 3, 469, 0, 0);
    QTest::newRow("A' parked") << "Label(3)" << ends(1000, 244, 0, 0);
    QTest::newRow("B'") << "Label(4)" << ends(325, 319, 0, 0);
    QTest::newRow("C'") << "Label(5)" << ends(375, 469, 0, 0);
}

void TestInitialScreen::objectPlaces()
{
    QFETCH(QString, object);
    QFETCH(QRectF, place);
    const Figure &f = form->figure();
    const auto index = std::size_t(object.section('(', 1).section(')', 0, 0).toInt());
    QRectF actual;
    if (object.startsWith("Line")) {
        const CanvasLine *line = f.items().lines()[index];
        actual = QRectF(line->x1(), line->y1(), line->x2(), line->y2());
    } else if (object.startsWith("Picture")) {
        actual = QRectF(f.items().namePictures()[index]->left(), f.items().namePictures()[index]->top(), 0, 0);
    } else {
        actual = QRectF(f.items().pointLabels[index]->left(), f.items().pointLabels[index]->top(), 0, 0);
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
    for (const QGraphicsItem *item : {static_cast<QGraphicsItem *>(f.items().ell.namePicture),
                                      static_cast<QGraphicsItem *>(f.items().m.namePicture),
                                      static_cast<QGraphicsItem *>(f.items().parallelNames[0]),
                                      static_cast<QGraphicsItem *>(f.items().parallelNames[1]),
                                      static_cast<QGraphicsItem *>(f.items().parallelNames[2]),
                                      static_cast<QGraphicsItem *>(f.items().pointLabels[0]),
                                      static_cast<QGraphicsItem *>(f.items().pointLabels[5])}) {
        const QRect box = item->sceneBoundingRect().toAlignedRect();
        QVERIFY2(countPixels(canvas, box, QColor(255, 255, 255)) > 20, "no letter shows");
        QVERIFY(countPixels(canvas, box, QColor(0, 128, 0)) > box.width() * box.height() / 3);
    }
    QCOMPARE(f.items().ell.namePicture->size(), QSizeF(24, 34));
    QCOMPARE(f.items().m.namePicture->size(), QSizeF(35, 24));
    QCOMPARE(f.items().parallelNames[0]->size(), QSizeF(24, 34));
    QCOMPARE(f.items().parallelNames[1]->size(), QSizeF(24, 31));
    QCOMPARE(f.items().parallelNames[2]->size(), QSizeF(24, 27));
}

QTEST_MAIN(TestInitialScreen)
#include "test_initial_screen.moc"
