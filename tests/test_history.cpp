#include "scene/StraightLinesView.h"
#include "BoardDescription.h"
#include "PictureBudget.h"
#include "PictureDifference.h"
#include "ContactDriver.h"
#include "HeldNames.h"
#include "ShownBoard.h"

#include "app/BoardCommands.h"
#include "app/BoardStep.h"
#include "app/BoardWindow.h"
#include "app/History.h"
#include "scene/FigureView.h"
#include "tools/FigureDrag.h"
#include "scene/GridView.h"
#include "tools/StraightLines.h"
#include "scene/CanvasLine.h"
#include "widgets/OptionButton.h"
#include "scene/PictureObject.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

// Undo and redo through the keys of the real window: every kind of step
// undone gives back the board as it was before it, in its state and in its
// pixels, and redone the board as it was after it.
class TestHistory : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void stepUndoneAndRedone_data();
    void stepUndoneAndRedone();
    void undoOfAResetGivesBackTheBoardItWiped_data();
    void undoOfAResetGivesBackTheBoardItWiped();
    void undoAndRedoDoNothingWhileHeld_data();
    void undoAndRedoDoNothingWhileHeld();
    void aNewStepDropsWhatCouldBeRedone();
    void choicesAndModesAreNoSteps();
    void undoInLineModeKeepsASlotForTheNextLine();
    void undoLetsGoOfADragLeftHeld();
    void changesOutsideStepsGoWithTheStepBefore_data();
    void changesOutsideStepsGoWithTheStepBefore();
    void amendTakesInWhatChangedSinceTheStep_data();
    void amendTakesInWhatChangedSinceTheStep();
    void boundDropsTheOldestStepsWhole();
    void picturesOfResetsKeepToAQuarterOfTheBound_data();
    void picturesOfResetsKeepToAQuarterOfTheBound();
    void menuOffersUndoAndRedoWhenTheyCanAct();

private:
    // Made anew by init() and destroyed by cleanup(), so no window of an earlier row is left to
    // take the keys.
    std::unique_ptr<ShownBoard> board;
};

namespace {

// The board's state and its picture at one moment.
struct Seen
{
    BoardDescription board;
    QImage picture;
};

Seen see(ShownBoard &b)
{
    QCoreApplication::processEvents();
    return {BoardDescription(b.form, BoardScope::board), b.driver.canvasImage()};
}

#define EXPECT_SEEN(actual, expected)                                                              \
    do {                                                                                           \
        const Seen seen_ = (actual);                                                               \
        EXPECT_SAME_BOARD(seen_.board, (expected).board);                                          \
        const QString difference_ = pictureDifference(seen_.picture, (expected).picture);          \
        QVERIFY2(difference_.isEmpty(), qPrintable(difference_));                                  \
    } while (false)

void undoKey(ShownBoard &b)
{
    QTest::keyClick(&b.form, Qt::Key_Z, Qt::ControlModifier);
}

// Redo has two key combinations; withY picks Ctrl+Y instead of Ctrl+Shift+Z, so that both can be
// tested.
void redoKey(ShownBoard &b, bool withY = false)
{
    if (withY)
        QTest::keyClick(&b.form, Qt::Key_Y, Qt::ControlModifier);
    else
        QTest::keyClick(&b.form, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
}

// The index is the number of steps now in force, so it falls by one on undo and rises again on
// redo. The stack's count() also includes steps that are undone but can still be redone.
int stepsTaken(BoardWindow &form)
{
    return form.history().stack().index();
}

// The pointer rests at `from` first: a figure drag measures its first move
// from where the pointer was last seen.
void dragFrom(ShownBoard &b, QPointF from, QPointF to)
{
    b.driver.move(from);
    b.driver.drag(from, to);
}

void stroke(ShownBoard &b, QPointF from, QPointF to)
{
    b.driver.drag(from, to, 6);
}

// A board with something of everything on it, left in figure mode.
void fillTheBoard(ShownBoard &b)
{
    const Controls &c = b.c();
    b.driver.click(c.memoButton);
    stroke(b, {100, 560}, {300, 600});
    b.driver.click(c.penButtons[6]); // thick blue
    stroke(b, {500, 80}, {700, 120});
    b.driver.click(c.penButtons[3]); // thin eraser
    stroke(b, {150, 590}, {250, 570});
    b.driver.click(c.linesButton);
    b.driver.click(c.lineColorButtons[1]);
    b.driver.drag({450, 20}, {750, 30});
    b.driver.drag({420, 600}, {780, 560});
    b.driver.click(c.linesButton);
    b.driver.click(c.slotBoxes[3]);
    dragFrom(b, {30, 260}, {30, 240});
    dragFrom(b, {30, 390}, {30, 410});
    dragFrom(b, {400, 125}, {440, 125});
    dragFrom(b, {250, 125}, {230, 125});
    dragFrom(b, {310, 440}, {360, 440});
    b.driver.click(c.gridButton);
    b.driver.clickObject(b.form.figureView().items().ell.namePicture);
}

// One row of the step table. `prepare` may take steps of its own, which are counted before `step`
// runs; `step` must add exactly one.
struct StepRow
{
    const char *name;
    std::function<void(ShownBoard &)> prepare;
    std::function<void(ShownBoard &)> step;
};

const std::vector<StepRow> &stepRows()
{
    static const std::vector<StepRow> rows{
        {"memo stroke", [](ShownBoard &b) { b.driver.click(b.c().memoButton); },
         [](ShownBoard &b) { stroke(b, {100, 100}, {220, 160}); }},
        {"eraser stroke over writing",
         [](ShownBoard &b) {
             b.driver.click(b.c().memoButton);
             b.driver.click(b.c().penButtons[4]);
             stroke(b, {100, 100}, {220, 160});
             b.driver.click(b.c().penButtons[7]);
         },
         [](ShownBoard &b) { stroke(b, {160, 80}, {160, 180}); }},
        {"a pen's eraser end across writing",
         [](ShownBoard &b) {
             b.driver.click(b.c().memoButton);
             b.driver.click(b.c().penButtons[4]);
             stroke(b, {100, 100}, {220, 160});
         },
         [](ShownBoard &b) { Pen(b.form).drag({160, 80}, {160, 180}, 6, Pen::End::eraser); }},
        {"a finger's stroke",
         [](ShownBoard &b) { b.driver.click(b.c().memoButton); },
         [](ShownBoard &b) { TouchScreen(b.form).drag({100, 100}, {220, 160}, 6); }},
        {"straight line laid, its box ticked",
         [](ShownBoard &b) {
             b.driver.click(b.c().linesButton);
             b.driver.click(b.c().lineColorButtons[0]);
         },
         [](ShownBoard &b) { b.driver.drag({100, 420}, {300, 440}); }},
        {"fifth line, which ends line mode",
         [](ShownBoard &b) {
             b.driver.click(b.c().linesButton);
             for (int y : {20, 40, 60, 80})
                 b.driver.drag({450, double(y)}, {750, double(y)});
         },
         [](ShownBoard &b) { b.driver.drag({450, 100}, {750, 100}); }},
        {"box ticked by hand", [](ShownBoard &) {},
         [](ShownBoard &b) { b.driver.click(b.c().slotBoxes[2]); }},
        {"box cleared by hand, its line removed",
         [](ShownBoard &b) {
             b.driver.click(b.c().linesButton);
             b.driver.drag({100, 420}, {300, 440});
             b.driver.click(b.c().linesButton);
         },
         [](ShownBoard &b) { b.driver.click(b.c().slotBoxes[0]); }},
        {"drag of p", [](ShownBoard &) {},
         [](ShownBoard &b) { dragFrom(b, {30, 260}, {30, 220}); }},
        {"drag of q", [](ShownBoard &) {},
         [](ShownBoard &b) { dragFrom(b, {30, 380}, {30, 420}); }},
        {"swing of ℓ", [](ShownBoard &) {},
         [](ShownBoard &b) { dragFrom(b, {400, 125}, {430, 125}); }},
        {"swing of m, its name picture jumping", [](ShownBoard &) {},
         [](ShownBoard &b) { dragFrom(b, {250, 125}, {220, 125}); }},
        {"first slide of the copy of m", [](ShownBoard &) {},
         [](ShownBoard &b) { dragFrom(b, {310, 370}, {360, 370}); }},
        // ℓ turns about its crossing with q where q now lies.
        {"swing of ℓ after q moved",
         [](ShownBoard &b) { dragFrom(b, {30, 380}, {30, 420}); },
         [](ShownBoard &b) { dragFrom(b, {400, 125}, {410, 125}); }},
        {"extension of ℓ shown", [](ShownBoard &) {},
         [](ShownBoard &b) { b.driver.clickObject(b.form.figureView().items().ell.namePicture); }},
        {"extension of m hidden, in memo mode",
         [](ShownBoard &b) {
             b.driver.clickObject(b.form.figureView().items().m.namePicture);
             b.driver.click(b.c().memoButton);
         },
         [](ShownBoard &b) { b.driver.clickObject(b.form.figureView().items().m.namePicture); }},
        {"grid shown", [](ShownBoard &) {}, [](ShownBoard &b) { b.driver.click(b.c().gridButton); }},
        {"grid hidden, in line mode",
         [](ShownBoard &b) {
             b.driver.click(b.c().gridButton);
             b.driver.click(b.c().linesButton);
         },
         [](ShownBoard &b) { b.driver.click(b.c().gridButton); }},
        {"reset by the button", fillTheBoard,
         [](ShownBoard &b) { b.driver.click(b.c().resetButton); }},
        {"reset by a right press", fillTheBoard,
         [](ShownBoard &b) {
             b.driver.press({600, 500}, Qt::RightButton);
             b.driver.release({600, 500}, Qt::RightButton);
         }},
    };
    return rows;
}

// A drag of p that a change of mode left held: released in memo mode, it
// ends no drag, and back in figure mode the pointer moving with no button
// held moves p on, outside any step.
void moveOfPLeftHeld(ShownBoard &b, double fromY, double toY)
{
    b.driver.move({30, fromY});
    b.driver.press({30, fromY});
    b.driver.click(b.c().memoButton);
    b.driver.release({30, fromY});
    b.driver.click(b.c().memoButton);
    b.driver.move({30, toY});
}

// Each row pushes the board as it stands before each step it takes: the
// board that undo of that step gives back.
struct OutsideRow
{
    const char *name;
    std::function<void(ShownBoard &, std::vector<Seen> &)> act;
};

const std::vector<OutsideRow> &outsideRows()
{
    static const std::vector<OutsideRow> rows{
        // The press, which turns p red, is the step; the move comes after it.
        {"p left held, then moved",
         [](ShownBoard &b, std::vector<Seen> &seen) {
             seen.push_back(see(b));
             moveOfPLeftHeld(b, 275, 300);
         }},
        // Held where it was pressed, then the grid: a step of no figure.
        {"p moved after a step that left the figure alone",
         [](ShownBoard &b, std::vector<Seen> &seen) {
             seen.push_back(see(b));
             moveOfPLeftHeld(b, 275, 275);
             seen.push_back(see(b));
             b.driver.click(b.c().gridButton);
             b.driver.move({30, 300});
         }},
        // A click that writes nothing is no step, but it meets the board
        // as the move left it; the move back comes after it.
        {"p moved on and back, around a click in memo mode",
         [](ShownBoard &b, std::vector<Seen> &seen) {
             seen.push_back(see(b));
             moveOfPLeftHeld(b, 275, 300);
             b.driver.click(b.c().memoButton);
             b.driver.press({600, 300});
             b.driver.release({600, 300});
             b.driver.click(b.c().memoButton);
             b.driver.move({30, 275});
         }},
    };
    return rows;
}

// Parts of a board as values, each part given by one number: p's height, the
// slot of the next line, or the grid (0 off, 1 on).
BoardState boardWith(const QString &part, int value)
{
    BoardState board;
    board.figure.state.pY = 275;
    board.lines.lineSlot = 1;
    if (part == "figure")
        board.figure.state.pY = value;
    else if (part == "lines")
        board.lines.lineSlot = value;
    else
        board.gridOn = value != 0;
    return board;
}

// The part's change as "before after", or "none".
QString changeOf(const BoardChange &change, const QString &part)
{
    const auto text = [](auto before, auto after) {
        return QStringLiteral("%1 %2").arg(before).arg(after);
    };
    if (part == "figure")
        return change.figure ? text(change.figure->before.state.pY, change.figure->after.state.pY)
                             : QStringLiteral("none");
    if (part == "lines")
        return change.lines ? text(change.lines->before.lineSlot, change.lines->after.lineSlot)
                            : QStringLiteral("none");
    return change.gridOn ? text(int(change.gridOn->before), int(change.gridOn->after))
                         : QStringLiteral("none");
}

} // namespace

void TestHistory::init()
{
    board = std::make_unique<ShownBoard>();
    // The keys' shortcuts act in the active window.
    board->form.activateWindow();
    // If the window does not become active, the failure here makes Qt Test skip the test function,
    // which could not receive its keys anyway.
    QVERIFY(QTest::qWaitForWindowActive(&board->form));
}

void TestHistory::cleanup()
{
    board.reset();
}

void TestHistory::stepUndoneAndRedone_data()
{
    QTest::addColumn<int>("row");
    // Only the index travels as test data; the functions stay in the static table, and the row's
    // name labels the result.
    for (std::size_t i = 0; i < stepRows().size(); ++i)
        QTest::newRow(stepRows()[i].name) << int(i);
}

void TestHistory::stepUndoneAndRedone()
{
    QFETCH(int, row);
    const StepRow &r = stepRows()[std::size_t(row)];
    ShownBoard &b = *board;
    r.prepare(b);
    const int taken = stepsTaken(b.form);
    const Seen before = see(b);

    r.step(b);
    const Seen after = see(b);
    QCOMPARE(stepsTaken(b.form), taken + 1);
    QVERIFY(after.board != before.board);

    undoKey(b);
    EXPECT_SEEN(see(b), before);
    QCOMPARE(stepsTaken(b.form), taken);
    redoKey(b);
    EXPECT_SEEN(see(b), after);
    undoKey(b);
    redoKey(b, true);
    EXPECT_SEEN(see(b), after);
    QVERIFY(!b.form.history().canRedo());
}

void TestHistory::undoOfAResetGivesBackTheBoardItWiped_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("button") << "button";
    QTest::newRow("right press") << "right press";
    QTest::newRow("right press in the middle of a stroke") << "stroke";
    QTest::newRow("right press in the middle of a drag") << "drag";
    QTest::newRow("right press in the middle of a rubber band") << "rubber band";
}

void TestHistory::undoOfAResetGivesBackTheBoardItWiped()
{
    QFETCH(QString, how);
    ShownBoard &b = *board;
    const Seen initial = see(b);
    fillTheBoard(b);
    // The left button stays down in these branches, so the right press below arrives in the middle
    // of a hold. What was drawn or moved so far is part of the board to be given back.
    if (how == "stroke") {
        b.driver.click(b.c().memoButton);
        b.driver.press({600, 300});
        b.driver.move({640, 320});
        b.driver.move({680, 300});
    } else if (how == "drag") {
        b.driver.move({30, 390});
        b.driver.press({30, 390});
        b.driver.move({30, 450});
    }
    Seen wiped = see(b);
    if (how == "rubber band") {
        // A line not laid yet is not on the board it wiped.
        b.driver.click(b.c().linesButton);
        // Recorded anew once line mode is on but before the press, so the record has the mode
        // without the unfinished line.
        wiped = see(b);
        b.driver.press({600, 300});
        b.driver.move({700, 350});
    }

    if (how == "button") {
        b.driver.click(b.c().resetButton);
    } else {
        b.driver.press({600, 500}, Qt::RightButton);
        b.driver.release({600, 500}, Qt::RightButton);
        // The left button pressed further up is still down, so it is released too, after the
        // reset. That late release must not change the board.
        if (how != "right press")
            b.driver.release({600, 500});
    }
    const Seen reset = see(b);
    // Only the picture is held against the initial board. The facts after the reset are compared
    // further down, with those after undo and redo.
    QVERIFY2(pictureDifference(reset.picture, initial.picture).isEmpty(), "not the initial board");

    undoKey(b);
    EXPECT_SEEN(see(b), wiped);
    redoKey(b);
    EXPECT_SEEN(see(b), reset);
}

void TestHistory::undoAndRedoDoNothingWhileHeld_data()
{
    QTest::addColumn<QString>("hold");
    QTest::newRow("drag") << "drag";
    QTest::newRow("stroke") << "stroke";
    QTest::newRow("rubber band") << "rubber band";
}

void TestHistory::undoAndRedoDoNothingWhileHeld()
{
    QFETCH(QString, hold);
    ShownBoard &b = *board;
    // One step to undo and one to redo.
    b.driver.click(b.c().gridButton);
    b.driver.clickObject(b.form.figureView().items().m.namePicture);
    undoKey(b);
    if (hold == "stroke")
        b.driver.click(b.c().memoButton);
    else if (hold == "rubber band")
        b.driver.click(b.c().linesButton);
    const QPointF at = hold == "drag" ? QPointF(30, 380) : QPointF(500, 450);
    b.driver.move(at);
    b.driver.press(at);
    b.driver.move(at + QPointF(20, 30));
    const Seen held = see(b);
    QVERIFY(b.form.history().holding());
    QVERIFY(!b.form.history().canUndo() && !b.form.history().canRedo());

    undoKey(b);
    redoKey(b);
    redoKey(b, true);
    EXPECT_SEEN(see(b), held);
    QCOMPARE(stepsTaken(b.form), 1);

    b.driver.release(at + QPointF(20, 30));
    QVERIFY(b.form.history().canUndo());
    QCOMPARE(stepsTaken(b.form), 2); // the hold's own step, which drops the redo
    QVERIFY(!b.form.history().canRedo());
}

void TestHistory::aNewStepDropsWhatCouldBeRedone()
{
    ShownBoard &b = *board;
    b.driver.click(b.c().gridButton);
    b.driver.clickObject(b.form.figureView().items().ell.namePicture);
    undoKey(b);
    QVERIFY(b.form.history().canRedo());
    b.driver.click(b.c().slotBoxes[0]);
    QVERIFY(!b.form.history().canRedo());
    const Seen now = see(b);
    redoKey(b);
    EXPECT_SEEN(see(b), now);
    undoKey(b);
    undoKey(b);
    QVERIFY(!b.form.history().canUndo());
    QVERIFY(!b.form.board().figure().state.ell.extensionShown);
}

// Modes, pens, colours, a click that writes nothing and moves with nothing
// held change nothing that undo would give back.
void TestHistory::choicesAndModesAreNoSteps()
{
    ShownBoard &b = *board;
    const Controls &c = b.c();
    b.driver.click(c.memoButton);
    b.driver.click(c.penButtons[5]);
    b.driver.press({300, 450});
    b.driver.release({300, 450});
    b.driver.click(c.linesButton);
    b.driver.click(c.lineColorButtons[2]);
    b.driver.click(c.linesButton);
    b.driver.clickObject(b.form.figureView().items().parallelNames[1]);
    dragFrom(b, {600, 600}, {650, 620});
    QCOMPARE(stepsTaken(b.form), 0);
    // A top end grabbed and let go where it was, after q moved: only the
    // point that ℓ turns about was found again, which nothing shows.
    dragFrom(b, {30, 380}, {30, 420});
    QCOMPARE(stepsTaken(b.form), 1);
    b.driver.move({400, 125});
    b.driver.press({400, 125});
    b.driver.release({400, 125});
    QCOMPARE(stepsTaken(b.form), 1);
}

// The slot that line mode had chosen comes back with the line undone, and a
// slot given back from outside line mode is replaced by a free one.
void TestHistory::undoInLineModeKeepsASlotForTheNextLine()
{
    ShownBoard &b = *board;
    const Controls &c = b.c();
    b.driver.click(c.slotBoxes[0]); // ticked by hand after the reset: slot 0 recorded
    b.driver.click(c.linesButton);
    QCOMPARE(b.form.board().lines().lineSlot, 2);
    b.driver.drag({450, 20}, {750, 20});
    QCOMPARE(b.form.board().lines().lineSlot, 3);
    undoKey(b);
    QCOMPARE(b.form.board().lines().lineSlot, 2);
    undoKey(b);
    QVERIFY(b.form.mode() == Mode::lines);
    QCOMPARE(b.form.board().lines().lineSlot, 1);
    b.driver.drag({450, 40}, {750, 40});
    QVERIFY(c.slotBoxes[0]->isChecked());
    QCOMPARE(b.form.linesView().slotLines()[0]->y1(), 40.0);
}

// Held on through a change of mode, p follows the pointer with no button
// down; the board given back holds nothing, and the pointer moves over it
// alone.
void TestHistory::undoLetsGoOfADragLeftHeld()
{
    ShownBoard &b = *board;
    moveOfPLeftHeld(b, 275, 300);
    QCOMPARE(b.form.board().figure().state.pY, 300.0);
    undoKey(b);
    QCOMPARE(b.form.board().figure().state.pY, 275.0);
    QCOMPARE(b.form.drag().dragMode(), FigureDrag::Held::nothing);
    b.driver.move({30, 330});
    QCOMPARE(b.form.board().figure().state.pY, 275.0);
    QCOMPARE(b.form.figureView().items().parallels[0]->color(), Ink::white);
}

void TestHistory::changesOutsideStepsGoWithTheStepBefore_data()
{
    QTest::addColumn<int>("row");
    for (std::size_t i = 0; i < outsideRows().size(); ++i)
        QTest::newRow(outsideRows()[i].name) << int(i);
}

// Undo gives back the board as it was before the step, redo the board as it
// stood after the changes that followed the step outside any other.
void TestHistory::changesOutsideStepsGoWithTheStepBefore()
{
    QFETCH(int, row);
    ShownBoard &b = *board;
    std::vector<Seen> seen;
    outsideRows()[std::size_t(row)].act(b, seen);
    seen.push_back(see(b));
    const int steps = int(seen.size()) - 1;
    QCOMPARE(stepsTaken(b.form), steps);

    for (int i = steps - 1; i >= 0; --i) {
        undoKey(b);
        EXPECT_SEEN(see(b), seen[std::size_t(i)]);
    }
    for (int i = 1; i <= steps; ++i) {
        redoKey(b);
        EXPECT_SEEN(see(b), seen[std::size_t(i)]);
    }
}

// A step amended with the board as it is now: each part's change keeps the
// board before the step and takes the board now after it, and a part that is
// back where the step found it is no part of the step. The other parts stay
// as they were.
void TestHistory::amendTakesInWhatChangedSinceTheStep_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("now");
    QTest::addColumn<QString>("amended");
    for (const char *part : {"figure", "lines"}) {
        QTest::addRow("%s changed by the step, changed further", part)
            << part << 1 << 2 << 3 << "1 3";
        QTest::addRow("%s changed by the step, changed back", part)
            << part << 1 << 2 << 1 << "none";
        QTest::addRow("%s left alone by the step, changed since", part)
            << part << 1 << 1 << 2 << "1 2";
        QTest::addRow("%s changed by the step, unchanged since", part)
            << part << 1 << 2 << 2 << "1 2";
        QTest::addRow("%s left alone, unchanged since", part) << part << 1 << 1 << 1 << "none";
    }
    QTest::newRow("grid shown by the step, hidden again") << "grid" << 0 << 1 << 0 << "none";
    QTest::newRow("grid left alone by the step, shown since") << "grid" << 0 << 0 << 1 << "0 1";
    QTest::newRow("grid shown by the step, unchanged since") << "grid" << 0 << 1 << 1 << "0 1";
}

void TestHistory::amendTakesInWhatChangedSinceTheStep()
{
    QFETCH(QString, part);
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(int, now);
    QFETCH(QString, amended);
    const BoardState settled = boardWith(part, after);
    BoardChange change = BoardChange::between(boardWith(part, before), settled, {});
    change.amend(settled, boardWith(part, now));
    QCOMPARE(changeOf(change, part), amended);
    for (const QString other : {"figure", "lines", "grid"})
        if (other != part)
            QCOMPARE(changeOf(change, other), QStringLiteral("none"));
}

void TestHistory::boundDropsTheOldestStepsWhole()
{
    ShownBoard &b = *board;
    History &history = b.form.history();
    constexpr std::size_t bound = 12'000;
    history.setBound(bound);
    b.driver.click(b.c().memoButton);
    // Entry i is the board after i strokes, so the list ends with 41 entries for 40 strokes.
    std::vector<Seen> seen{see(b)};
    constexpr int strokes = 40;
    for (int i = 0; i < strokes; ++i) {
        const double y = 60 + 13 * i;
        // The strokes get shorter as they go down, from 340 pixels wide to 28, and all stay on the
        // canvas: the last one ends at y 587.
        stroke(b, {440 + 3.0 * i, y}, {780 - 5.0 * i, y + 20});
        QVERIFY(history.bytes() <= bound);
        seen.push_back(see(b));
    }
    const int kept = history.stack().count();
    // At least one step must have been dropped and more than one kept, or the checks below would
    // not test the bound.
    QVERIFY2(kept > 1 && kept < strokes, qPrintable(QString::number(kept)));
    // The newest steps are the ones kept.
    while (history.canUndo())
        undoKey(b);
    // Dropped steps stay on the board, they just can't be undone. With 15 steps kept, for example,
    // undoing them all leads back to the board after 25 strokes.
    EXPECT_SEEN(see(b), seen[std::size_t(strokes - kept)]);
    while (history.canRedo())
        redoKey(b);
    EXPECT_SEEN(see(b), seen.back());

    // A reset keeps the picture of the writing it wiped, to give it back at
    // once; short of memory that picture goes first, and the writing is
    // drawn afresh from its segments, to the same pixels.
    history.setBound(History::defaultBound);
    b.driver.click(b.c().resetButton);
    const int steps = history.stack().count();
    // One byte less than is in use forces something out, and the unchanged count shows that it was
    // no step. At four bytes a pixel, a picture of 806 by 630 would take about 2 million bytes,
    // far above the limit checked next.
    history.setBound(history.bytes() - 1);
    QCOMPARE(history.stack().count(), steps);
    QVERIFY(history.bytes() < 300'000);
    undoKey(b);
    EXPECT_SEEN(see(b), seen.back());
    redoKey(b);

    // A bound smaller than any step keeps none.
    const Seen wiped = see(b);
    history.setBound(10);
    // Forgetting the steps must not undo them: the board has to look as it did before the bound
    // was lowered.
    QCOMPARE(history.stack().count(), 0);
    EXPECT_SEEN(see(b), wiped);
}

void TestHistory::picturesOfResetsKeepToAQuarterOfTheBound_data()
{
    addPictureBudgetRows();
}

// Three strokes, each wiped by a reset that keeps its picture; a bound that
// leaves less room keeps the newest pictures that fit in a quarter of it,
// and every undo gives back the writing, drawn afresh where its picture went.
void TestHistory::picturesOfResetsKeepToAQuarterOfTheBound()
{
    QFETCH(double, quarterInPictures);
    QFETCH(QString, kept);
    ShownBoard &b = *board;
    History &history = b.form.history();
    std::vector<Seen> wiped;
    // Room for all three first: at a density of 2 the default bound has room
    // for one picture of the canvas.
    history.setBound(1'000'000'000);
    for (int i = 0; i < 3; ++i) {
        b.driver.click(b.c().memoButton);
        stroke(b, {550, 180.0 + 120 * i}, {750, 220.0 + 120 * i});
        wiped.push_back(see(b));
        b.driver.click(b.c().resetButton);
    }
    const Seen reset = see(b);
    QCOMPARE(picturesKept(history), QStringLiteral(".P.P.P")); // the strokes wiped nothing
    const auto *last = static_cast<const BoardStep *>(history.stack().command(5));
    const std::size_t picture = last->change()->pictureBytes();
    QVERIFY(picture > 0);

    const auto bound = static_cast<std::size_t>(4 * quarterInPictures * double(picture));
    history.setBound(bound);
    QCOMPARE(history.stack().count(), 6);
    QCOMPARE(picturesKept(history), kept);
    QVERIFY(history.bytes() <= bound);

    for (int i = 2; i >= 0; --i) {
        undoKey(b);
        EXPECT_SEEN(see(b), wiped[std::size_t(i)]);
        undoKey(b);
    }
    while (history.canRedo())
        redoKey(b);
    EXPECT_SEEN(see(b), reset);
}

void TestHistory::menuOffersUndoAndRedoWhenTheyCanAct()
{
    ShownBoard &b = *board;
    QAction *undo = nullptr;
    QAction *redo = nullptr;
    for (QAction *action : b.form.commands().menu()->actions()) {
        if (action->text() == QStringLiteral("元に戻す"))
            undo = action;
        if (action->text() == QStringLiteral("やり直し"))
            redo = action;
    }
    QVERIFY(undo && redo);
    QCOMPARE(undo->shortcuts(), QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z"))});
    QCOMPARE(redo->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                                                     QKeySequence(QStringLiteral("Ctrl+Y"))}));
    QVERIFY(!undo->isEnabled() && !redo->isEnabled());
    b.driver.click(b.c().gridButton);
    QVERIFY(undo->isEnabled() && !redo->isEnabled());
    undo->trigger();
    QVERIFY(!undo->isEnabled() && redo->isEnabled());
    QVERIFY(!b.form.board().gridOn());
    b.driver.press({30, 380});
    QVERIFY(!undo->isEnabled() && !redo->isEnabled());
    b.driver.release({30, 380});
    QVERIFY(!undo->isEnabled() && redo->isEnabled());
}

QTEST_MAIN(TestHistory)
#include "test_history.moc"
