/*
 * Drives the straight-line tool through real clicks and drags, and compares what the board records
 * with what the canvas shows. Each test builds its own Board, so no slot, colour or mode carries
 * over from one test to the next. A slot counts as used while its box is ticked, and its line is
 * either laid on the canvas or parked at x = 1000. The slot for the next line is settled on
 * entering line mode and again after each line laid, so a test that frees a slot must lay a
 * further line before that slot can come up.
 */
#include "scene/StraightLinesView.h"
#include "ShownBoard.h"

#include "scene/FigureView.h"
#include "tools/FigureDrag.h"
#include "scene/GridView.h"
#include "tools/MemoPen.h"
#include "tools/StraightLines.h"
#include "scene/CanvasLine.h"
#include "widgets/Captions.h"
#include "widgets/OptionButton.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

// The straight-line tool through "直線", the colour buttons, the slot boxes
// and real drags on the canvas, checked in its state and in the pixels.
class TestStraightLines : public QObject
{
    Q_OBJECT

private slots:
    void fiveLinesFillTheSlotsAndEndLineMode();
    void freedSlotIsTakenFromTheNextSearchOn();
    void allBoxesTickedMakesTheToggleDoNothing_data();
    void allBoxesTickedMakesTheToggleDoNothing();
    void toggleInLineModeEndsIt();
    void clickUsesUpASlot();
    void colourAppliesToLinesPressedAfterIt_data();
    void colourAppliesToLinesPressedAfterIt();
    void switchingBetweenMemoAndLineMode();
    void resetRunsTheBoxClickForTickedBoxesOnly_data();
    void resetRunsTheBoxClickForTickedBoxesOnly();
    void rightPressDuringARubberBand();
    void lineModeAlwaysHasASlot();
};

namespace {

using Ink::red;
using Ink::yellow;
using Ink::blue;
using Ink::white;

// Slots are numbered 1 to 5 here, as in the board's lineSlot, while the lists behind them count
// from 0.
struct Board : ShownBoard
{
    // This is the tool, asked whether a line is being drawn; the slot in turn is read from
    // form.board().lines() instead.
    const StraightLines &lines() { return form.lines(); }
    // The slot must be 1 to 5. The board's lineSlot is 0 outside line mode, and 0 - 1 cast to
    // size_t would be a huge index.
    CanvasLine *line(int slot) { return form.linesView().slotLines()[std::size_t(slot - 1)]; }
    QCheckBox *box(int slot) { return c().slotBoxes[std::size_t(slot - 1)]; }
    // A horizontal line of the top margin, clear of the figure, one row per slot.
    void lay(double y) { driver.drag({450, y}, {750, y}); }
    // Only the two x values are compared, and exactly. The tests draw no further right than 806,
    // so a laid line cannot pass for a parked one.
    bool parked(int slot) { return line(slot)->x1() == 1000 && line(slot)->x2() == 1000; }
    QRgb pixel(int x, int y) const { return driver.canvasImage().pixel(x, y); }
};

// True only if every button is in the wanted state, so allEnabled(x, false) means all are
// disabled, which is stricter than !allEnabled(x, true). An empty list gives true.
bool allEnabled(const auto &buttons, bool enabled)
{
    for (const auto *button : buttons)
        if (button->isEnabled() != enabled)
            return false;
    return true;
}

// Whether a drag in the margin at q's height moves q, as in figure mode.
bool dragMovesTheFigure(Board &b)
{
    // The height is read first, so the grab hits q wherever earlier steps left it. A successful
    // call leaves q 20 lower.
    const double qY = b.form.board().figure().state.qY;
    b.driver.move({30, qY});
    b.driver.press({30, qY});
    b.driver.move({30, qY + 20});
    b.driver.release({30, qY + 20});
    return b.form.board().figure().state.qY == qY + 20;
}

} // namespace

// Lays one line per slot and checks all five slots after each, so a line that ticked or moved a
// neighbour's slot would be noticed too.
void TestStraightLines::fiveLinesFillTheSlotsAndEndLineMode()
{
    Board b;
    b.driver.click(b.c().linesButton);
    QCOMPARE(b.form.mode(), Mode::lines);
    QVERIFY(hasBoldCaption(b.c().linesButton));
    QVERIFY(allEnabled(b.c().lineColorButtons, true));
    QVERIFY(allEnabled(b.c().penButtons, false));
    // Button 3 is white, the colour that line mode starts with.
    QVERIFY(b.c().lineColorButtons[3]->isChecked());

    for (int slot = 1; slot <= 5; ++slot) {
        QCOMPARE(b.form.board().lines().lineSlot, slot);
        const double y = 20.0 * slot;
        b.lay(y);
        for (int k = 1; k <= 5; ++k) {
            QCOMPARE(b.box(k)->isChecked(), k <= slot);
            QCOMPARE(b.parked(k), k > slot);
        }
        QCOMPARE(b.line(slot)->x1(), 450.0);
        QCOMPARE(b.line(slot)->y1(), y);
        QCOMPARE(b.line(slot)->x2(), 750.0);
        QCOMPARE(b.line(slot)->y2(), y);
        // x = 600 is the middle of a line laid from 450 to 750, well away from its ends.
        QCOMPARE(b.pixel(600, int(y)), white.rgb());
        QVERIFY(!b.lines().lineDrawing());
    }

    // The fifth release has used the last slot and ended line mode.
    QVERIFY(b.form.mode() != Mode::lines);
    // 0 stands for no slot, which is the value outside line mode.
    QCOMPARE(b.form.board().lines().lineSlot, 0);
    QVERIFY(!hasBoldCaption(b.c().linesButton));
    QVERIFY(allEnabled(b.c().lineColorButtons, false));
    QVERIFY(allEnabled(b.c().penButtons, false));
    QVERIFY(b.form.mode() != Mode::memo);
    QVERIFY(dragMovesTheFigure(b));
    for (int slot = 1; slot <= 5; ++slot)
        QVERIFY(!b.parked(slot));
}

// Clearing a box frees its slot, but the slot already settled for the next line stays as it is;
// the freed one comes up only at the search after that line.
void TestStraightLines::freedSlotIsTakenFromTheNextSearchOn()
{
    Board b;
    QVERIFY(b.enter(Mode::lines));
    for (int slot = 1; slot <= 3; ++slot)
        b.lay(20.0 * slot);
    QCOMPARE(b.form.board().lines().lineSlot, 4);

    // Clearing box 2 by hand removes line 2 at once.
    b.driver.click(b.box(2));
    QVERIFY(!b.box(2)->isChecked());
    QVERIFY(b.parked(2));
    QVERIFY(b.pixel(600, 40) != white.rgb());
    QCOMPARE(b.form.board().lines().lineSlot, 4);

    // Slot 4 was settled before box 2 was cleared. After it is used, 2 and 5 are free and the
    // lower one, 2, is taken; then only 5 is left.
    const QList<int> expected{4, 2, 5};
    QList<int> taken;
    for (double y : {80.0, 90.0, 100.0}) {
        const int slot = b.form.board().lines().lineSlot;
        b.lay(y);
        QCOMPARE(b.line(slot)->y1(), y);
        QVERIFY(b.box(slot)->isChecked());
        taken << slot;
    }
    QCOMPARE(taken, expected);
    QVERIFY(b.form.mode() != Mode::lines);
}

void TestStraightLines::allBoxesTickedMakesTheToggleDoNothing_data()
{
    QTest::addColumn<bool>("memoMode");
    QTest::newRow("figure mode") << false;
    QTest::newRow("memo mode") << true;
}

// With no free slot "直線" must change nothing, whether it is clicked from figure mode or from memo
// mode.
void TestStraightLines::allBoxesTickedMakesTheToggleDoNothing()
{
    QFETCH(bool, memoMode);
    Board b;
    // Ticked by hand outside line mode: the slots count as used, the lines
    // stay parked.
    for (int slot = 1; slot <= 5; ++slot)
        b.driver.click(b.box(slot));
    if (memoMode) {
        b.driver.click(b.c().memoButton);
        b.driver.click(b.c().penButtons[5]);
    }
    // Taken after the boxes and the pen are set, so that the click on "直線" is all that lies
    // between the two snapshots.
    const QList<int> before = b.controlsSnapshot();

    b.driver.click(b.c().linesButton);
    QCOMPARE(b.controlsSnapshot(), before);
    if (memoMode) {
        // Memo mode goes on: a drag writes in thick yellow.
        b.driver.drag({450, 600}, {650, 600});
        // The stroke is 200 long, so more than 1000 yellow pixels means over five per column on
        // average: the thick pen is still in force.
        QVERIFY(countPixels(b.driver.canvasImage(), QRect(440, 590, 220, 20), yellow) > 1000);
    } else {
        QVERIFY(dragMovesTheFigure(b));
    }
    for (int slot = 1; slot <= 5; ++slot)
        QVERIFY(b.parked(slot));

    // Clearing one box lets line mode start again, at that slot.
    if (memoMode)
        b.driver.click(b.c().memoButton);
    b.driver.click(b.box(3));
    b.driver.click(b.c().linesButton);
    QCOMPARE(b.form.mode(), Mode::lines);
    QCOMPARE(b.form.board().lines().lineSlot, 3);
}

// The counterpart of the test before: full boxes block only the way into line mode, not the way
// out.
void TestStraightLines::toggleInLineModeEndsIt()
{
    Board b;
    QVERIFY(b.enter(Mode::lines));
    b.lay(20);
    // Even with every box ticked by hand in line mode, "直線" ends line mode.
    for (int slot = 2; slot <= 5; ++slot)
        b.driver.click(b.box(slot));
    b.driver.click(b.c().linesButton);
    QVERIFY(b.form.mode() != Mode::lines);
    QVERIFY(b.form.mode() != Mode::memo);
    QVERIFY(allEnabled(b.c().lineColorButtons, false));
    QVERIFY(allEnabled(b.c().penButtons, false));
    QVERIFY(!hasBoldCaption(b.c().linesButton));
    QVERIFY(!hasBoldCaption(b.c().memoButton));
    // The line drawn stays.
    QVERIFY(!b.parked(1));
    QCOMPARE(b.pixel(600, 20), white.rgb());
    QVERIFY(dragMovesTheFigure(b));
}

// A press and release at one point lays a line of no length, which ticks its box and moves on to
// the next slot like any other line.
void TestStraightLines::clickUsesUpASlot()
{
    Board b;
    QVERIFY(b.enter(Mode::lines));
    b.driver.press({600, 80});
    QVERIFY(b.lines().lineDrawing());
    QVERIFY(!b.box(1)->isChecked());  // being drawn: shown, the box still clear
    b.driver.release({600, 80});
    QVERIFY(!b.lines().lineDrawing());
    QVERIFY(b.box(1)->isChecked());
    QCOMPARE(QLineF(b.line(1)->x1(), b.line(1)->y1(), b.line(1)->x2(), b.line(1)->y2()),
             QLineF(600, 80, 600, 80));
    QCOMPARE(b.form.board().lines().lineSlot, 2);
}

// The option is the button's position in lineColorButtons. The white row chooses the colour
// already in force.
void TestStraightLines::colourAppliesToLinesPressedAfterIt_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QColor>("color");
    QTest::newRow("赤") << 0 << red;
    QTest::newRow("黄") << 1 << yellow;
    QTest::newRow("青") << 2 << blue;
    QTest::newRow("白") << 3 << white;
}

// A line keeps the colour in force when it was pressed; later choices affect neither laid lines
// nor the one being held.
void TestStraightLines::colourAppliesToLinesPressedAfterIt()
{
    QFETCH(int, option);
    QFETCH(QColor, color);
    Board b;
    QVERIFY(b.enter(Mode::lines));
    QCOMPARE(b.form.board().lineColor(), Ink::white);
    b.lay(20);

    OptionButton *chosen = b.c().lineColorButtons[std::size_t(option)];
    b.driver.click(chosen);
    QCOMPARE(b.form.board().lineColor(), color);
    QCOMPARE(b.line(1)->color(), white);
    QCOMPARE(b.pixel(600, 20), white.rgb());

    b.lay(40);
    QCOMPARE(b.line(2)->color(), color);
    QCOMPARE(b.pixel(600, 40), color.rgb());
    QCOMPARE(b.pixel(600, 20), white.rgb());

    // A colour chosen while a line is held does not recolour it either.
    b.driver.press({450, 60});
    b.driver.click(b.c().lineColorButtons[option == 3 ? 0 : 3]);
    b.driver.move({750, 60});
    b.driver.release({750, 60});
    QCOMPARE(b.line(3)->color(), color);

    // Every entry into line mode starts with white again.
    b.driver.click(chosen);
    // The first click leaves line mode and the second enters it again. The tested colour was
    // chosen once more just before; otherwise white would already be in force for options 0 to 2,
    // and the return to white would go unproved.
    b.driver.click(b.c().linesButton);
    b.driver.click(b.c().linesButton);
    QCOMPARE(b.form.board().lineColor(), Ink::white);
    QVERIFY(b.c().lineColorButtons[3]->isChecked());
    b.lay(80);
    QCOMPARE(b.line(4)->color(), white);
}

// Each tool's button switches straight over from the other mode. What was drawn stays, and the
// buttons of the mode left behind are disabled and unchecked.
void TestStraightLines::switchingBetweenMemoAndLineMode()
{
    Board b;
    QVERIFY(b.enter(Mode::lines));
    b.lay(20);

    // "メモ" in line mode: memo mode with the thin red pen, the line stays.
    b.driver.click(b.c().memoButton);
    QCOMPARE(b.form.mode(), Mode::memo);
    QVERIFY(b.form.mode() != Mode::lines);
    QVERIFY(hasBoldCaption(b.c().memoButton));
    QVERIFY(!hasBoldCaption(b.c().linesButton));
    QVERIFY(allEnabled(b.c().penButtons, true));
    QVERIFY(allEnabled(b.c().lineColorButtons, false));
    QVERIFY(b.c().penButtons[0]->isChecked());
    QVERIFY(!b.c().lineColorButtons[3]->isChecked());
    QCOMPARE(b.pixel(600, 20), white.rgb());
    b.driver.drag({450, 600}, {650, 600});
    QVERIFY(countPixels(b.driver.canvasImage(), QRect(440, 590, 220, 20), red) > 400);
    // The drag went to the pen alone: slot 2, next in turn, was not used up by it.
    QVERIFY(!b.box(2)->isChecked());
    QVERIFY(b.parked(2));

    // "直線" in memo mode: line mode at the next slot, the writing stays.
    b.driver.click(b.c().linesButton);
    QVERIFY(b.form.mode() != Mode::memo);
    QCOMPARE(b.form.mode(), Mode::lines);
    QCOMPARE(b.form.board().lines().lineSlot, 2);
    QVERIFY(!hasBoldCaption(b.c().memoButton));
    QVERIFY(hasBoldCaption(b.c().linesButton));
    QVERIFY(allEnabled(b.c().penButtons, false));
    QVERIFY(allEnabled(b.c().lineColorButtons, true));
    QVERIFY(b.c().lineColorButtons[3]->isChecked());
    QVERIFY(!b.c().penButtons[0]->isChecked());
    // Kept as the reference for the red writing before the next drag.
    const QImage written = b.driver.canvasImage();
    // Runs 40 above the writing, so the two strips counted below do not overlap.
    b.driver.drag({450, 560}, {650, 560});
    QVERIFY(b.box(2)->isChecked());
    QCOMPARE(b.pixel(550, 560), white.rgb());
    const QImage after = b.driver.canvasImage();
    // An unchanged count shows that the writing survived, and no red around y = 560 shows that the
    // pen did not write along with the new line.
    QCOMPARE(countPixels(after, QRect(440, 590, 220, 20), red),
             countPixels(written, QRect(440, 590, 220, 20), red));
    QCOMPARE(countPixels(after, QRect(440, 550, 220, 20), red), 0);
}

void TestStraightLines::resetRunsTheBoxClickForTickedBoxesOnly_data()
{
    QTest::addColumn<bool>("rightPress");
    QTest::newRow("初期画面") << false;
    QTest::newRow("right press on the canvas") << true;
}

// Boxes 1 and 3 are cleared by hand and 5 was never ticked, so the reset should touch boxes 2 and
// 4 only, in that order.
void TestStraightLines::resetRunsTheBoxClickForTickedBoxesOnly()
{
    QFETCH(bool, rightPress);
    Board b;
    QVERIFY(b.enter(Mode::lines));
    for (int slot = 1; slot <= 4; ++slot)
        b.lay(20.0 * slot);
    b.driver.click(b.box(1));
    b.driver.click(b.box(3));
    QVERIFY(b.box(2)->isChecked() && b.box(4)->isChecked());
    QVERIFY(!b.parked(2) && !b.parked(4));

    // Connected after the window's own handlers, so each record is taken
    // right after that box's click has run, inside the reset.
    QList<int> changed;
    QList<bool> parkedThen;
    for (int slot = 1; slot <= 5; ++slot)
        connect(b.box(slot), &QCheckBox::toggled, this, [&b, &changed, &parkedThen, slot] {
            changed << slot;
            parkedThen << b.parked(2) << b.parked(4);
        });

    if (rightPress) {
        b.driver.press({600, 600}, Qt::RightButton);
        b.driver.release({600, 600}, Qt::RightButton);
    } else {
        b.driver.click(b.c().resetButton);
    }
    // A reset that clicked every box would also list 1, 3 and 5, and would tick them.
    QCOMPARE(changed, (QList<int>{2, 4}));
    // Box 2's click has parked line 2 while line 4 still stood; box 4's click
    // then parked line 4.
    QCOMPARE(parkedThen, (QList<bool>{true, false, true, true}));
    for (int slot = 1; slot <= 5; ++slot) {
        QVERIFY(!b.box(slot)->isChecked());
        QVERIFY(b.parked(slot));
    }
    QVERIFY(b.form.mode() != Mode::lines);
    QCOMPARE(b.form.board().lines().lineSlot, 0);
    QVERIFY(!hasBoldCaption(b.c().linesButton));
    QVERIFY(allEnabled(b.c().lineColorButtons, false));
    const QImage shown = b.driver.canvasImage();
    // The strip spans y = 10 to 89 and so covers all four rows, 20 to 80.
    QCOMPARE(countPixels(shown, QRect(440, 10, 320, 80), white), 0);
}

// A right press while the left button still holds a line resets the board and drops that line.
void TestStraightLines::rightPressDuringARubberBand()
{
    Board b;
    QVERIFY(b.enter(Mode::lines));
    b.driver.press({450, 20});
    b.driver.move({750, 20});
    b.driver.press({750, 20}, Qt::RightButton);
    b.driver.release({750, 20}, Qt::RightButton);
    QVERIFY(b.form.mode() != Mode::lines);
    QVERIFY(!b.lines().lineDrawing());
    QVERIFY(b.parked(1));
    // The left button comes up only now, after the reset; this late release must not finish the
    // line or tick its box.
    b.driver.release({750, 20});
    QVERIFY(!b.box(1)->isChecked());

    // Line mode again: no line follows the pointer until the next press.
    b.driver.click(b.c().linesButton);
    b.driver.move({600, 300});
    QVERIFY(b.parked(1));
    QCOMPARE(countPixels(b.driver.canvasImage(), QRect(0, 0, 806, 120), white), 0);
}

// Checks after each of 400 random actions that mode, slots, captions and buttons still agree.
void TestStraightLines::lineModeAlwaysHasASlot()
{
    // A long, fixed run of everything a teacher can do with the tools.
    Board b;
    // The fixed seed repeats the same run each time, so a reported step can be reached again.
    // Adding or reordering random draws changes every action after them.
    QRandomGenerator random(20240611);
    auto somewhere = [&random] {
        return QPointF(random.bounded(806.0), random.bounded(630.0));
    };
    for (int step = 0; step < 400; ++step) {
        // The value is 0 to 19 and the ranges set the weights: 3 in 20 for "直線", 2 for "メモ", 4 for
        // a box, 7 for a drag, and 1 for each of the rest.
        const int action = random.bounded(20);
        if (action < 3) {
            b.driver.click(b.c().linesButton);
        } else if (action < 5) {
            b.driver.click(b.c().memoButton);
        } else if (action < 9) {
            b.driver.click(b.box(1 + random.bounded(5)));
        } else if (action < 16) {
            const QPointF from = somewhere();
            // Action 15 drags from a point to itself, so about one drag in seven has no length.
            b.driver.drag(from, action == 15 ? from : somewhere(), 2);
        } else if (action < 17) {
            b.driver.click(b.c().gridButton);
        } else if (action < 18) {
            b.driver.click(b.c().resetButton);
        } else if (action < 19) {
            const QPointF at = somewhere();
            b.driver.press(at, Qt::RightButton);
            b.driver.release(at, Qt::RightButton);
        } else {
            // Chosen in any mode, so outside line mode the click lands on a disabled button.
            b.driver.click(b.c().lineColorButtons[std::size_t(random.bounded(4))]);
        }

        const bool lineMode = b.form.mode() == Mode::lines;
        const bool memoMode = b.form.mode() == Mode::memo;
        const QByteArray where = QByteArray::number(step);
        // Checked in line mode only, since outside it the slot may be 0.
        QVERIFY2(!lineMode || (b.form.board().lines().lineSlot >= 1 && b.form.board().lines().lineSlot <= 5), where);
        QVERIFY2(!(lineMode && memoMode), where);
        QVERIFY2(hasBoldCaption(b.c().linesButton) == lineMode, where);
        QVERIFY2(hasBoldCaption(b.c().memoButton) == memoMode, where);
        QVERIFY2(allEnabled(b.c().lineColorButtons, lineMode), where);
        QVERIFY2(allEnabled(b.c().penButtons, memoMode), where);
        // Every action above lets go of the mouse button before it ends, so no line may still be
        // held here.
        QVERIFY2(!b.lines().lineDrawing(), where);
        // A clear box requires a parked line. The reverse is not asked, because a box ticked by
        // hand leaves its line parked. The boxes stay enabled in every mode.
        for (int slot = 1; slot <= 5; ++slot)
            QVERIFY2((b.box(slot)->isChecked() || b.parked(slot)) && b.box(slot)->isEnabled(),
                     where);
    }
}

QTEST_MAIN(TestStraightLines)
#include "test_straight_lines.moc"
