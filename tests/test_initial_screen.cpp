/*
 * Builds a fresh board in each test function, once per row where a table of rows feeds it, so no
 * check depends on what another left behind. The checks go from the outside in: frame and controls
 * first, then the numbers the figure keeps, then the scene objects placed from them, and at last
 * the pixels that reach the canvas. The same geometry therefore turns up several times in
 * different forms, and a change to the initial figure has to be carried through the members, the
 * places and the sampled points together.
 */
#include "ShownFigure.h"
#include "HeldNames.h"
#include "LayoutSize.h"
#include "ShownBoard.h"

#include "scene/FigureView.h"
#include "tools/FigureDrag.h"
#include "scene/GridView.h"
#include "tools/MemoPen.h"
#include "tools/StraightLines.h"
#include "scene/Canvas.h"
#include "scene/CanvasLine.h"
#include "widgets/Captions.h"
#include "widgets/OptionButton.h"
#include "scene/PictureObject.h"
#include "scene/TextLabel.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
// Sum of the red, green and blue differences, from 0 for equal colours to 765 for black against
// white; alpha is ignored. White against (192, 255, 192) gives 63 + 0 + 63 = 126.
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
    // Qt Test runs these slots in the order declared. A slot ending in _data is not a test of its
    // own: it fills the table for the slot of the same name without the suffix, which then runs
    // once per row.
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
};

void TestInitialScreen::windowFrame()
{
    ShownBoard board;
    QCOMPARE(board.form.windowTitle(), QStringLiteral("平行線と線分の比 (by j.Moravi)"));
    QCOMPARE(board.form.size(), TestLayout::size);
    // Equal minimum and maximum sizes mean the user can't resize the window.
    QCOMPARE(board.form.minimumSize(), board.form.maximumSize());
    QCOMPARE(board.form.palette().color(QPalette::Window), QColor(192, 255, 192));
    Canvas *canvas = board.c().canvas;
    QCOMPARE(canvas->geometry(), QRect(8, 48, 806, 630));
    // The viewport is as large as the canvas itself, so no frame or scroll bar takes any of the
    // 806 by 630 pixels.
    QCOMPARE(canvas->viewport()->size(), QSize(806, 630));

    // The first point lies left of the canvas (x below 8) and below it (48 + 630 = 678), so it
    // shows bare window. The second is 2 pixels inside the canvas's top left corner.
    const QImage window = board.form.grab().toImage();
    QCOMPARE(window.pixelColor(2, 684), QColor(192, 255, 192));
    QCOMPARE(window.pixelColor(10, 50), Ink::board);
}

void TestInitialScreen::controlLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");
    // The name serves both as the row's tag in the test report and as the key by which the test
    // finds the control. The values must be streamed in the order of the columns added above.
    const auto row = [](const QString &name, const char *caption, QRect geometry) {
        QTest::newRow(qPrintable(name)) << name << QString::fromUtf8(caption) << geometry;
    };
    row("resetButton", "初期画面", QRect(144, 8, 65, 33));
    row("gridButton", "方眼", QRect(224, 8, 41, 33));
    row("linesButton", "直線", QRect(272, 8, 41, 33));
    row("memoButton", "メモ", QRect(480, 8, 41, 33));
    row("quitButton", "終了", QRect(752, 8, 57, 33));
    const char *colors[] = {"赤", "黄", "青", "白"};
    // Left edges 320, 360, 400 and 440.
    for (int i = 0; i < 4; ++i)
        row(QString("lineColorButtons[%1]").arg(i), colors[i], QRect(320 + 40 * i, 8, 33, 17));
    const char *boxes[] = {"1", "2", "3", "4", "5"};
    for (int i = 0; i < 5; ++i)
        row(QString("slotBoxes[%1]").arg(i), boxes[i], QRect(320 + 32 * i, 24, 25, 17));
    const char *pens[] = {"赤", "黄", "青", "消しゴム"};
    // The first four pens form the lower row at y 24, the last four the upper row at y 8, with the
    // same captions in both. For i = 3 the result is x 680, y 24 and the wider 81 of the eraser;
    // for i = 5 it is x 600, y 8 and width 57.
    for (int i = 0; i < 8; ++i)
        row(QString("penButtons[%1]").arg(i), pens[i % 4],
            QRect(560 + 40 * (i % 4), i < 4 ? 24 : 8, i % 4 == 3 ? 81 : 57, 17));
}

void TestInitialScreen::controlLayout()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);
    ShownBoard board;
    const QAbstractButton *control = board.button(name);
    // QVERIFY leaves the function on failure, so a name that finds no button ends this row before
    // the pointer is used.
    QVERIFY(control);
    QCOMPARE(control->text(), caption);
    QCOMPARE(control->geometry(), geometry);
    QVERIFY(control->isVisible());
}

void TestInitialScreen::everyToolIsOff()
{
    ShownBoard board;
    const Controls &c = board.c();
    for (OptionButton *option : c.penButtons) {
        QVERIFY(!option->isEnabled());
        QVERIFY(!option->isChecked());
    }
    for (OptionButton *option : c.lineColorButtons)
        QVERIFY(!option->isEnabled());
    // White stays checked although the whole group is disabled, and it agrees with the board's
    // lineColor() checked below.
    QVERIFY(c.lineColorButtons[3]->isChecked());
    QVERIFY(!c.lineColorButtons[0]->isChecked() && !c.lineColorButtons[1]->isChecked() &&
            !c.lineColorButtons[2]->isChecked());
    for (QCheckBox *box : c.slotBoxes) {
        QVERIFY(!box->isChecked());
        QVERIFY(box->isEnabled());
    }
    for (QPushButton *button :
         {c.resetButton, c.quitButton, c.memoButton, c.gridButton, c.linesButton})
        QVERIFY(!hasBoldCaption(button));

    // Only memo and lines are ruled out here; which other mode the board starts in is not pinned
    // down.
    QVERIFY(board.form.mode() != Mode::memo);
    QVERIFY(!board.form.memo().penDown());
    QCOMPARE(board.form.board().pen().color, Ink::red);
    QVERIFY(board.form.mode() != Mode::lines);
    QVERIFY(!board.form.lines().lineDrawing());
    // Slot 0 is current although none of the slot boxes is checked.
    QCOMPARE(board.form.board().lines().lineSlot, 0);
    QCOMPARE(board.form.board().lineColor(), Ink::white);
    QVERIFY(!board.form.board().gridOn());
    QCOMPARE(board.form.drag().dragMode(), FigureDrag::Held::nothing);
    QCOMPARE(board.form.board().pen().width, 3.0);
    // QCOMPARE allows doubles and floats a tolerance relative to their size, which shrinks to
    // nothing at zero, so only an exact zero passes.
    QCOMPARE(board.form.lastPointer().lastX, 0.0);
    QCOMPARE(board.form.lastPointer().lastY, 0.0f);

    QCOMPARE(c.seriesTitle->text(), QStringLiteral("相似と比"));
    QCOMPARE(c.seriesTitle->pos(), QPoint(8, 8));
    QVERIFY(c.seriesTitle->font().bold());
    QCOMPARE(c.penRowLabels[0]->text(), QStringLiteral("太字"));
    QCOMPARE(c.penRowLabels[1]->text(), QStringLiteral("細字"));
    // Label 0 stands beside the upper pen row at y 8 and label 1 beside the lower one at y 24, so
    // penButtons 4 to 7 are the thick pens and 0 to 3 the thin ones.
    QCOMPARE(c.penRowLabels[0]->pos(), QPoint(528, 10));
    QCOMPARE(c.penRowLabels[1]->pos(), QPoint(528, 27));
}

void TestInitialScreen::figureMembers()
{
    ShownBoard board;
    const ShownFigure f(board.form);
    QCOMPARE(f.state().pY, 275.0);
    QCOMPARE(f.state().qY, 350.0);
    QCOMPARE(f.state().rY, 500.0);
    QCOMPARE(f.state().ell.topX, 400.0);
    QCOMPARE(f.state().ell.bottomX, 100.0);
    QCOMPARE(f.state().m.topX, 250.0);
    QCOMPARE(f.state().m.bottomX, 400.0);
    QCOMPARE(f.state().copy.shift, 0.0);
    QVERIFY(!f.state().copy.shown);
    // The crossings follow from the ends at y 125 and y 575. The first line moves 300 left over
    // 450 down, so at y 275 it is at 400 - 150 * 2/3 = 300, at 350 at 250 and at 500 at 150. The
    // line m moves 150 right over the same height, which gives 300, 325 and 375.
    QCOMPARE(f.state().xA, 300.0);
    QCOMPARE(f.state().xB, 250.0);
    QCOMPARE(f.state().xC, 150.0);
    QCOMPARE(f.state().xAd, 300.0);
    QCOMPARE(f.state().xBd, 325.0);
    QCOMPARE(f.state().xCd, 375.0);
    // Both pivots lie on q: they equal xB and xBd.
    QCOMPARE(f.state().ellPivotX, 250.0);
    QCOMPARE(f.state().mPivotX, 325.0);
    QCOMPARE(f.state().copyHandleX(), 325.0);
    QVERIFY(!f.state().ell.extensionShown);
    QVERIFY(!f.state().m.extensionShown);
}

// Each object's place as (x1, y1, x2, y2) for lines and (left, top, 0, 0)
// for pictures and labels. Objects are picked by their place in the figure's
// lists: lines() and namePictures() of its items, and the point labels.
enum class Kind { line, namePicture, pointLabel };

void TestInitialScreen::objectPlaces_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("index");
    QTest::addColumn<QRectF>("place"); // left/top or the two end points packed as x, y, w, h
    const auto row = [](const char *name, Kind kind, int index, QRectF place) {
        QTest::newRow(name) << kind << index << place;
    };
    // QRectF is only a carrier for four numbers: x2 and y2 sit in its width and height, so right()
    // and bottom() of such a place mean nothing.
    const auto ends = [](double x1, double y1, double x2, double y2) {
        return QRectF(x1, y1, x2, y2);
    };
    // The index is the position in lines(), so reordering that list means renumbering these rows.
    row("p", Kind::line, 0, ends(50, 275, 750, 275));
    row("q", Kind::line, 1, ends(50, 350, 750, 350));
    row("r", Kind::line, 2, ends(50, 500, 750, 500));
    row("l", Kind::line, 3, ends(400, 125, 100, 575));
    row("m", Kind::line, 4, ends(250, 125, 400, 575));
    // Parked at x 1000, beyond the right edge of the 806 wide canvas.
    row("copy parked", Kind::line, 5, ends(1000, 125, 1000, 575));
    // Each extension carries its line on from the top end by 100 upwards at the same slope: l
    // gains 100 * 2/3 = 66.67 in x, m loses 100 / 3 = 33.33.
    row("l extension", Kind::line, 6, ends(400, 125, 400 + 200.0 / 3, 25));
    row("m extension", Kind::line, 7, ends(250, 125, 250 - 100.0 / 3, 25));
    // Two strokes meet in a tip at x 680 on the parallel and run 20 back to the left, one 10 down
    // and one 10 up.
    row("mark p lower", Kind::line, 8, ends(680, 275, 660, 285));
    row("mark p upper", Kind::line, 9, ends(680, 275, 660, 265));
    row("mark q lower", Kind::line, 10, ends(680, 350, 660, 360));
    row("mark q upper", Kind::line, 11, ends(680, 350, 660, 340));
    row("mark r lower", Kind::line, 12, ends(680, 500, 660, 510));
    row("mark r upper", Kind::line, 13, ends(680, 500, 660, 490));
    row("l picture", Kind::namePicture, 0, ends(400, 135, 0, 0));
    row("m picture", Kind::namePicture, 1, ends(250 + 25 + 35.0 * 150 / 450, 135, 0, 0));
    // With the picture heights of 34, 31 and 27 checked in the last test, the bottoms come to 273,
    // 347 and 497, just 2 or 3 above their parallels.
    row("p picture", Kind::namePicture, 2, ends(50, 239, 0, 0));
    row("q picture", Kind::namePicture, 3, ends(50, 316, 0, 0));
    row("r picture", Kind::namePicture, 4, ends(50, 470, 0, 0));
    // Labels stand 31 above their parallel. At that height l has moved 31 * 2/3 = 62/3 to the
    // right of the crossing, so the left edge of A, B and C is where l passes the label's top.
    row("A", Kind::pointLabel, 0, ends(300 + 62.0 / 3, 244, 0, 0));
    row("B", Kind::pointLabel, 1, ends(250 + 62.0 / 3, 319, 0, 0));
    row("C", Kind::pointLabel, 2, ends(150 + 62.0 / 3, 469, 0, 0));
    row("A' parked", Kind::pointLabel, 3, ends(1000, 244, 0, 0));
    // B' and C' start exactly at the crossings of m, without the shift used for A, B and C.
    row("B'", Kind::pointLabel, 4, ends(325, 319, 0, 0));
    row("C'", Kind::pointLabel, 5, ends(375, 469, 0, 0));
}

void TestInitialScreen::objectPlaces()
{
    QFETCH(Kind, kind);
    QFETCH(int, index);
    QFETCH(QRectF, place);
    ShownBoard board;
    const FigureItems &items = board.form.figureView().items();
    const auto i = std::size_t(index);
    QRectF actual;
    if (kind == Kind::line) {
        const CanvasLine *line = items.lines()[i];
        actual = QRectF(line->x1(), line->y1(), line->x2(), line->y2());
    } else if (kind == Kind::namePicture) {
        actual = QRectF(items.namePictures()[i]->left(), items.namePictures()[i]->top(), 0, 0);
    } else {
        actual = QRectF(items.pointLabels[i]->left(), items.pointLabels[i]->top(), 0, 0);
    }
    // Comparing number by number shows which coordinate is off, and QCOMPARE's tolerance for
    // doubles absorbs rounding in values such as 400 + 200.0 / 3.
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
    using Ink::white, Ink::yellow;
    const QColor green = Ink::board;
    QTest::newRow("p, on its line") << QPoint(500, 275) << white;
    // This row and the next bound the line's thickness: it must reach 2 pixels above the axis but
    // not 3.
    QTest::newRow("p, 2 above its axis") << QPoint(500, 273) << white;
    QTest::newRow("p, 3 above its axis") << QPoint(500, 272) << green;
    QTest::newRow("q") << QPoint(500, 350) << white;
    QTest::newRow("r") << QPoint(500, 500) << white;
    QTest::newRow("p starts at 50") << QPoint(52, 275) << white;
    QTest::newRow("nothing left of the parallels") << QPoint(40, 275) << green;
    QTest::newRow("p ends at 750") << QPoint(748, 275) << white;
    QTest::newRow("nothing right of the parallels") << QPoint(760, 275) << green;
    QTest::newRow("A, where l and m meet p") << QPoint(300, 275) << white;
    // At y 200 l is at 400 - 75 * 2/3 = 350; at y 425 m is at 250 + 300 / 3 = 350.
    QTest::newRow("l halfway up") << QPoint(350, 200) << white;
    QTest::newRow("m halfway down") << QPoint(350, 425) << white;
    QTest::newRow("l bottom end") << QPoint(101, 573) << white;
    QTest::newRow("below l's bottom end") << QPoint(95, 585) << green;
    // Both points are midpoints of the extensions at y 75, rounded down from 433.33 and 233.33, so
    // an extension shown by mistake would colour them.
    QTest::newRow("hidden l extension") << QPoint(433, 75) << green;
    QTest::newRow("hidden m extension") << QPoint(233, 75) << green;
    // The mark points are the middles of single strokes: the lower one on r, the upper ones on q
    // and p.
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
    ShownBoard board;
    // Slanted lines are smoothed: their pixels lie near the colour, not on it.
    const QColor shown = board.driver.canvasImage().pixelColor(at);
    // A shown (230, 240, 230) is 25 + 15 + 25 = 65 from white and passes. On failure the message
    // names the colour found.
    QVERIFY2(colorDistance(shown, color) < 80, qPrintable(shown.name()));
}

void TestInitialScreen::nothingElseOnTheCanvas()
{
    ShownBoard board;
    const QImage canvas = board.driver.canvasImage();
    QCOMPARE(canvas.size(), QSize(806, 630));
    // The copy of m is parked, and the grid and the straight lines are hidden.
    QCOMPARE(countPixels(canvas, canvas.rect(), Ink::red), 0);
    QCOMPARE(countPixels(canvas, canvas.rect(), Ink::black), 0);
    // Each name picture and point label shows white letters on the board green.
    const FigureItems &items = board.form.figureView().items();
    // A' is left out because it is parked off the canvas, where it has no pixels to count.
    const QGraphicsItem *lettered[] = {items.ell.namePicture,  items.m.namePicture,
                                       items.parallelNames[0], items.parallelNames[1],
                                       items.parallelNames[2], items.pointLabels[0],
                                       items.pointLabels[5]};
    for (const QGraphicsItem *item : lettered) {
        // Scene coordinates serve directly as image pixels here. Fractional edges are widened
        // outwards, so A's left edge of 320.67 becomes 320.
        const QRect box = item->sceneBoundingRect().toAlignedRect();
        // The two counts work together: the first fails on an empty box, the second on one filled
        // with white. For a 24 by 34 box more than 272 pixels must be board green.
        QVERIFY2(countPixels(canvas, box, Ink::white) > 20, "no letter shows");
        QVERIFY(countPixels(canvas, box, Ink::board) > box.width() * box.height() / 3);
    }
    QCOMPARE(items.ell.namePicture->size(), QSizeF(24, 34));
    QCOMPARE(items.m.namePicture->size(), QSizeF(35, 24));
    QCOMPARE(items.parallelNames[0]->size(), QSizeF(24, 34));
    QCOMPARE(items.parallelNames[1]->size(), QSizeF(24, 31));
    QCOMPARE(items.parallelNames[2]->size(), QSizeF(24, 27));
}

// Supplies main() with a QApplication, which the widgets need. The moc file has to be included
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestInitialScreen)
#include "test_initial_screen.moc"
