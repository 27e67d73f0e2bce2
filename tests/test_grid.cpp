/*
 * Clicks, resets and presses on a shown board and checks that the signs of the grid agree: the
 * gridOn state, the button's bold caption, the count of visible lines and the black pixels in a
 * picture of the canvas. Tests build their own ShownBoard, so no grid state passes from one row to
 * the next. Counting black works because the canvas shows none before the grid goes on, which
 * gridPixels checks first. The last test presses where two shown lines cross and expects the
 * current mode's tool to answer.
 */
#include "scene/StraightLinesView.h"
#include "HeldNames.h"
#include "ShownBoard.h"

#include "tools/FigureDrag.h"
#include "scene/GridView.h"
#include "tools/MemoPen.h"
#include "tools/StraightLines.h"
#include "scene/CanvasLine.h"
#include "widgets/Captions.h"

#include <QPushButton>
#include <QTest>

#include <functional>

// The grid through "方眼" and real canvas events: its state, the lines it
// shows and the pixels it paints, in every mode.
class TestGrid : public QObject
{
    Q_OBJECT

private slots:
    void twoClicksGiveBackTheHiddenState_data();
    void twoClicksGiveBackTheHiddenState();
    void gridPixels_data();
    void gridPixels();
    void resetHidesEveryLine_data();
    void resetHidesEveryLine();
    void pressOnAGridLineReachesTheCanvas_data();
    void pressOnAGridLineReachesTheCanvas();
};

namespace {

// Both directions count together. At a spacing of 25, y 0 to 625 gives 26 lines and x 0 to 800
// gives 33, which makes the 59 expected while the grid is on.
int visibleGridLines(const ShownBoard &board)
{
    int shown = 0;
    for (CanvasLine *line : board.form.gridView().horizontalLines())
        shown += line->isVisible() ? 1 : 0;
    for (CanvasLine *line : board.form.gridView().verticalLines())
        shown += line->isVisible() ? 1 : 0;
    return shown;
}

int blackPixels(const QImage &image)
{
    return countPixels(image, image.rect(), Ink::black);
}

const QRgb black = Ink::black.rgb();

} // namespace

void TestGrid::twoClicksGiveBackTheHiddenState_data()
{
    addModeRows();
}

void TestGrid::twoClicksGiveBackTheHiddenState()
{
    QFETCH(Mode, mode);
    ShownBoard board;
    QVERIFY(board.enter(mode));
    QPushButton *gridButton = board.c().gridButton;
    // Taken after the mode is entered, so the comparisons below see just what the grid clicks
    // change.
    const QList<int> before = board.controlsSnapshot();
    QCOMPARE(visibleGridLines(board), 0);

    board.driver.click(gridButton);
    QVERIFY(board.form.board().gridOn());
    QVERIFY(hasBoldCaption(gridButton));
    QCOMPARE(visibleGridLines(board), 59);
    QCOMPARE(board.controlsSnapshot(), before);

    board.driver.click(gridButton);
    QVERIFY(!board.form.board().gridOn());
    QVERIFY(!hasBoldCaption(gridButton));
    QCOMPARE(visibleGridLines(board), 0);
    QCOMPARE(board.controlsSnapshot(), before);
}

void TestGrid::gridPixels_data()
{
    // One grid line each, sampled along a stretch that no figure object
    // covers; the crossing lines are black too and are left out.
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("at");     // y of a horizontal line, x of a vertical one
    QTest::addColumn<int>("from");   // the sampled stretch along the line
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("dotted");

    // Multiples of 50 are solid and the lines halfway between them dotted: 775 is 31 * 25 and
    // dotted, 800 is 32 * 25 and solid.
    QTest::newRow("top edge, solid") << true << 0 << 0 << 799 << false;
    QTest::newRow("y 25, dotted") << true << 25 << 0 << 799 << true;
    QTest::newRow("y 50, solid") << true << 50 << 0 << 799 << false;
    QTest::newRow("y 100, solid") << true << 100 << 0 << 799 << false;
    QTest::newRow("y 600, solid") << true << 600 << 0 << 799 << false;
    QTest::newRow("last, y 625, dotted") << true << 625 << 0 << 799 << true;
    QTest::newRow("left edge, solid") << false << 0 << 0 << 120 << false;
    QTest::newRow("x 25, dotted") << false << 25 << 0 << 120 << true;
    QTest::newRow("x 150, solid") << false << 150 << 0 << 120 << false;
    QTest::newRow("x 775, dotted") << false << 775 << 0 << 624 << true;
    QTest::newRow("last, x 800, solid") << false << 800 << 0 << 624 << false;
}

void TestGrid::gridPixels()
{
    QFETCH(bool, horizontal);
    QFETCH(int, at);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, dotted);
    ShownBoard board;
    QCOMPARE(blackPixels(board.driver.canvasImage()), 0);

    board.driver.click(board.c().gridButton);
    const QImage shown = board.driver.canvasImage();
    auto pixel = [&](int along) {
        return horizontal ? shown.pixel(along, at) : shown.pixel(at, along);
    };
    int sampled = 0, inked = 0;
    bool twoInARow = false;
    for (int along = from; along <= to; ++along) {
        // Leaves 22 pixels of each 25, those with remainders 2 to 23. Over 0 to 799 that is 32 *
        // 22 = 704 samples.
        if (along % 25 <= 1 || along % 25 == 24)
            continue;  // a crossing line, or right beside one
        ++sampled;
        const bool isBlack = pixel(along) == black;
        inked += isBlack ? 1 : 0;
        // The neighbour is left out when its remainder is 24, as in the skip above. It is read one
        // past along, so the stretch must end where that pixel is still inside the image; from 0
        // to 799 the last sample is 798.
        twoInARow = twoInARow || (isBlack && pixel(along + 1) == black && (along + 1) % 25 != 24);
    }
    if (dotted) {
        QVERIFY2(!twoInARow, "a dotted line shows two black pixels side by side");
        // Between 40 and 60 percent must be black, in whole numbers: of 704 samples, 282 to 422
        // pass. Without this, a line with no dots at all would pass the check above.
        QVERIFY2(inked * 10 >= sampled * 4 && inked * 10 <= sampled * 6,
                 qPrintable(QStringLiteral("%1 of %2 black").arg(inked).arg(sampled)));
    } else {
        QCOMPARE(inked, sampled);
    }
    // The line is one pixel wide: its neighbours on the far side of the
    // crossing-free stretch stay board green.
    const int beside = at == 0 ? 1 : at - 1;
    // Since from is a multiple of 25, 12 further on is the middle of a cell, clear of crossing
    // lines. For the dotted line at y 25 the pixel read is (12, 24).
    const int middle = from + 12;
    QCOMPARE(horizontal ? shown.pixel(middle, beside) : shown.pixel(beside, middle),
             Ink::board.rgb());

    board.driver.click(board.c().gridButton);
    QCOMPARE(blackPixels(board.driver.canvasImage()), 0);
}

void TestGrid::resetHidesEveryLine_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<bool>("rightPress");
    QTest::newRow("初期画面 in figure mode") << Mode::figure << false;
    QTest::newRow("初期画面 in line mode") << Mode::lines << false;
    QTest::newRow("right press in figure mode") << Mode::figure << true;
    QTest::newRow("right press in memo mode") << Mode::memo << true;
}

void TestGrid::resetHidesEveryLine()
{
    QFETCH(Mode, mode);
    QFETCH(bool, rightPress);
    ShownBoard board;
    QPushButton *gridButton = board.c().gridButton;
    // The grid goes on before the mode is entered, so the black pixels checked next also show that
    // the change of mode kept it.
    board.driver.click(gridButton);
    QVERIFY(board.enter(mode));
    QVERIFY(blackPixels(board.driver.canvasImage()) > 0);

    if (rightPress) {
        board.driver.press({600, 600}, Qt::RightButton);
        board.driver.release({600, 600}, Qt::RightButton);
    } else {
        board.driver.click(board.c().resetButton);
    }
    QVERIFY(!board.form.board().gridOn());
    QVERIFY(!hasBoldCaption(gridButton));
    QCOMPARE(visibleGridLines(board), 0);
    QCOMPARE(blackPixels(board.driver.canvasImage()), 0);

    // One click must bring the whole grid back. If the reset had hidden the lines but left the
    // state on, this click would switch the grid off instead.
    board.driver.click(gridButton);
    QVERIFY(board.form.board().gridOn());
    QVERIFY(hasBoldCaption(gridButton));
    QCOMPARE(visibleGridLines(board), 59);
}

void TestGrid::pressOnAGridLineReachesTheCanvas_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::newRow("figure mode: grabs q") << Mode::figure;
    QTest::newRow("memo mode: starts a stroke") << Mode::memo;
    QTest::newRow("line mode: starts a line") << Mode::lines;
}

void TestGrid::pressOnAGridLineReachesTheCanvas()
{
    QFETCH(Mode, mode);
    ShownBoard board;
    board.driver.click(board.c().gridButton);
    QVERIFY(board.enter(mode));

    // (25, 375) lies where the grid lines x = 25 and y = 375 cross, inside
    // the margin where q is grabbed.
    const QPointF onGrid(25, 375);
    // Starts the pointer away from the crossing, so the 25 and 375 checked below cannot be left
    // over from this move.
    board.driver.move({10, 10});
    board.driver.press(onGrid);
    switch (mode) {
    // q is centred on y 350, so the press is 25 pixels below it and still grabs it. These checks
    // run before the release, while the tool holds the press.
    case Mode::figure:
        QCOMPARE(board.form.drag().dragMode(), FigureDrag::Held::parallelQ);
        break;
    case Mode::memo:
        QVERIFY(board.form.memo().penDown());
        break;
    case Mode::lines:
        QVERIFY(board.form.lines().lineDrawing());
        QCOMPARE(board.form.linesView().slotLines()[0]->x1(), 25.0);
        QCOMPARE(board.form.linesView().slotLines()[0]->y1(), 375.0);
        break;
    }
    if (mode != Mode::figure) {
        QCOMPARE(board.form.lastPointer().lastX, 25.0);
        QCOMPARE(board.form.lastPointer().lastY, 375.0f);
    }
    board.driver.release(onGrid);
}

QTEST_MAIN(TestGrid)
#include "test_grid.moc"
