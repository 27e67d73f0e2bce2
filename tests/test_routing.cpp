/*
 * Sends mouse input to a shown board and reads back from board.form what became of it: the stored
 * pointer position, what the figure drag holds, the mode, the figure's state and the drawn image.
 * The tests each build a ShownBoard of their own, so no stored position or mode passes from one to
 * the next. Input goes through board.driver, or in one test through the window itself. A drag's
 * first move measures from the stored position, so tests that check how far something was dragged
 * first bring the pointer to a known place.
 */
#include "scene/StraightLinesView.h"
#include "ShownFigure.h"
#include "HeldNames.h"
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
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// How presses, moves and releases on the canvas reach the figure and the
// tools, what they leave in lastX and lastY, and the buttons that act in
// every mode: the reset and the extension toggles.
class TestRouting : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests. A slot named with _data runs first and fills the
    // table; the slot of the same name without it then runs once for each row.
    void leftPressInFigureModeStoresNoPosition();
    void modeTakesOverWhereThePointerWasLastStored_data();
    void modeTakesOverWhereThePointerWasLastStored();
    void pressesOfOtherButtonsStore_data();
    void pressesOfOtherButtonsStore();
    void movesStoreWithNoButtonHeld();
    void releaseStoresNothing();
    void rightPressResetsThenStores_data();
    void rightPressResetsThenStores();
    void quickSecondPressIsAPress();
    void pressOnPictureOrLabelNeverReachesTheCanvas_data();
    void pressOnPictureOrLabelNeverReachesTheCanvas();
    void canvasKeepsThePointerOverObjects();
    void lostReleaseDoesNotKeepThePointer();
    void dragFollowsThePointerOutsideTheWindow();
    void extensionTogglesInEveryMode_data();
    void extensionTogglesInEveryMode();
    void resetButtonRestoresTheInitialScreen();
    void exitEndsTheProgram();
};

namespace {

// Compares x as a double but narrows y to float first, because lastY is kept as a float: 456.7 is
// held as about 456.70001. A failed comparison returns from this helper only; the test is marked
// as failed but its caller runs on.
void lastPointerIs(const ShownBoard &board, double x, double y)
{
    QCOMPARE(board.form.lastPointer().lastX, x);
    QCOMPARE(board.form.lastPointer().lastY, float(y));
}

} // namespace

// The press at (30, 350) grabs q yet leaves the stored position at (123.25, 456.75), where the
// earlier move put it. Both numbers are exact in binary, so the float y loses nothing.
void TestRouting::leftPressInFigureModeStoresNoPosition()
{
    ShownBoard board;
    board.driver.move({123.25, 456.75});
    board.driver.press({30, 350});
    lastPointerIs(board, 123.25, 456.75);
    QCOMPARE(board.form.drag().dragMode(), FigureDrag::Held::parallelQ);
    // The first move of the drag measures from where the pointer last was.
    board.driver.move({30, 360});
    // The move adds 360 - 456.75 = -96.75, so q jumps from 350 to 253.25. Had the press stored its
    // own y of 350, q would be at 360.
    QCOMPARE(board.form.board().figure().state.qY, 350 + (360 - 456.75));
}

// Where the pointer was last stored belongs to no one mode: back in figure
// mode, the first move of a drag measures from where the pointer was last
// seen in the mode before, not from where figure mode last saw it.
enum class Away { memo, lines, linesUntilTheLastSlot };
// addColumn and QFETCH carry the enum through Qt's meta-type system, which this makes it known to.
// It has to stand at global scope, after the enum.
Q_DECLARE_METATYPE(Away)

void TestRouting::modeTakesOverWhereThePointerWasLastStored_data()
{
    QTest::addColumn<Away>("away");
    QTest::newRow("memo mode, left by its button") << Away::memo;
    QTest::newRow("line mode, left by its button") << Away::lines;
    QTest::newRow("line mode, ended by its last line") << Away::linesUntilTheLastSlot;
}

// Each row leaves the pointer at lastSeen in another mode and comes back to figure mode by a
// different way. The drag after the switch then shows which position figure mode measures from.
void TestRouting::modeTakesOverWhereThePointerWasLastStored()
{
    QFETCH(Away, away);
    ShownBoard board;
    const QPointF lastSeen(123.25, 456.7);
    // A decoy: if figure mode measured from its own last position, q would end at 350 + (360 -
    // 600) = 110 instead of about 253.3.
    board.driver.move({600, 600}); // where figure mode itself last saw it
    switch (away) {
    case Away::memo:
        QVERIFY(board.enter(Mode::memo));
        board.driver.move(lastSeen);
        QVERIFY(board.enter(Mode::figure));
        break;
    case Away::lines:
        QVERIFY(board.enter(Mode::lines));
        board.driver.move(lastSeen);
        QVERIFY(board.enter(Mode::figure));
        break;
    case Away::linesUntilTheLastSlot:
        // With these four slots ticked, the line drawn below takes the last one, and its release
        // ends line mode without a click on the button.
        for (std::size_t i = 0; i < 4; ++i)
            QTest::mouseClick(board.c().slotBoxes[i], Qt::LeftButton);
        QVERIFY(board.enter(Mode::lines));
        board.driver.press({500, 200});
        // This move comes between press and release, so it is the last position that line mode
        // stores.
        board.driver.move(lastSeen);
        board.driver.release({700, 100}); // a release stores nothing
        QCOMPARE(board.form.mode(), Mode::figure);
        break;
    }
    lastPointerIs(board, lastSeen.x(), lastSeen.y());
    board.driver.press({30, 350});
    board.driver.move({30, 360});
    // 456.7 has no exact float, so the expected value goes through float as the stored one did.
    // The difference of about 0.00001 is more than QCOMPARE's tolerance for doubles of this size.
    QCOMPARE(board.form.board().figure().state.qY, 350 + (360 - double(float(lastSeen.y()))));
    board.driver.release({30, 360});
}

// Pairs of mode and button whose press does store its position, unlike a left press in figure
// mode.
void TestRouting::pressesOfOtherButtonsStore_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<int>("button");
    QTest::newRow("middle, figure mode") << Mode::figure << int(Qt::MiddleButton);
    QTest::newRow("middle, memo mode") << Mode::memo << int(Qt::MiddleButton);
    QTest::newRow("middle, line mode") << Mode::lines << int(Qt::MiddleButton);
    QTest::newRow("back button, figure mode") << Mode::figure << int(Qt::BackButton);
    QTest::newRow("left, memo mode") << Mode::memo << int(Qt::LeftButton);
    QTest::newRow("left, line mode") << Mode::lines << int(Qt::LeftButton);
}

// Presses close to (30, 350), where a left press in figure mode would grab q. That nothing is held
// afterwards therefore comes from the button or the mode, not from missing the line.
void TestRouting::pressesOfOtherButtonsStore()
{
    QFETCH(Mode, mode);
    QFETCH(int, button);
    ShownBoard board;
    QVERIFY(board.enter(mode));
    board.driver.press({30.5, 350.25}, Qt::MouseButton(button));
    lastPointerIs(board, 30.5, 350.25);
    // Only a left press in figure mode grabs, and a middle press resets nothing.
    QCOMPARE(board.form.drag().dragMode(), FigureDrag::Held::nothing);
    QCOMPARE(board.form.mode(), mode);
}

// Moves are stored even without a press, and they drag nothing: p stays at its initial 275.
void TestRouting::movesStoreWithNoButtonHeld()
{
    ShownBoard board;
    board.driver.move({10.125, 20.375});
    lastPointerIs(board, 10.125, 20.375);
    // Positions beyond the canvas are stored as they come, negative ones included, without being
    // clamped to its edges.
    board.driver.move({-40, 900});
    lastPointerIs(board, -40, 900);
    QCOMPARE(board.form.board().figure().state.pY, 275.0);
}

// The middle press replaces the moved-to (200, 200) with (210, 220). The release at (300, 300)
// must leave that in place.
void TestRouting::releaseStoresNothing()
{
    ShownBoard board;
    board.driver.move({200, 200});
    board.driver.press({210, 220}, Qt::MiddleButton);
    board.driver.release({300, 300}, Qt::MiddleButton);
    lastPointerIs(board, 210, 220);
}

// addModeRows has to supply the column named mode, which the test fetches as a Mode.
void TestRouting::rightPressResetsThenStores_data()
{
    addModeRows();
}

// Changes the grid, a slot and l's extension before the right press, so that each check below has
// something to find undone. The position of the press must still be stored once the reset is
// through.
void TestRouting::rightPressResetsThenStores()
{
    QFETCH(Mode, mode);
    ShownBoard board;
    const Controls &c = board.c();
    board.driver.click(c.gridButton);
    QTest::mouseClick(c.slotBoxes[1], Qt::LeftButton);
    board.driver.clickObject(board.form.figureView().items().ell.namePicture);
    // The mode comes last in the setup, so that the press meets the board in the row's mode.
    QVERIFY(board.enter(mode));

    board.driver.press({612.5, 77.25}, Qt::RightButton);
    lastPointerIs(board, 612.5, 77.25);
    QVERIFY(board.form.mode() != Mode::memo);
    QVERIFY(board.form.mode() != Mode::lines);
    QVERIFY(!board.form.board().gridOn());
    QVERIFY(!hasBoldCaption(c.memoButton) && !hasBoldCaption(c.gridButton) &&
            !hasBoldCaption(c.linesButton));
    QVERIFY(!c.slotBoxes[1]->isChecked());
    QVERIFY(!board.form.board().figure().state.ell.extensionShown);
    // The reset leaves the row's mode, and with it the pen and line colour buttons must be
    // disabled.
    for (OptionButton *option : c.penButtons)
        QVERIFY(!option->isEnabled());
    for (OptionButton *option : c.lineColorButtons)
        QVERIFY(!option->isEnabled());

    // The release that follows arrives in figure mode.
    board.driver.release({612.5, 77.25}, Qt::RightButton);
    QCOMPARE(board.form.drag().dragMode(), FigureDrag::Held::nothing);
}

// Qt reports the second press of a quick pair as a double-click event in place of an ordinary
// press. A canvas that handled only ordinary presses would miss every second quick one.
void TestRouting::quickSecondPressIsAPress()
{
    ShownBoard board;
    // The second press of a double-click grabs q like the first.
    board.driver.press({30, 350});
    // Released without a move, q stays at 350, so the second press finds it at the same place.
    board.driver.release({30, 350});
    QCOMPARE(board.form.drag().dragMode(), FigureDrag::Held::nothing);
    board.driver.doubleClick({30, 350});
    QCOMPARE(board.form.drag().dragMode(), FigureDrag::Held::parallelQ);
    // The double-click leaves q held, so it takes a release of its own before the next part
    // begins.
    board.driver.release({30, 350});

    // A quick second right click resets like the first.
    board.driver.click(board.c().gridButton);
    board.driver.doubleClick({500, 500}, Qt::RightButton);
    QVERIFY(!board.form.board().gridOn());
    lastPointerIs(board, 500, 500);
}

// The index counts into namePictures when picture is true and into pointLabels when it is false.
// Two rows lie inside a grab zone, where a press that got through to the canvas would start a
// drag.
void TestRouting::pressOnPictureOrLabelNeverReachesTheCanvas_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<int>("index");
    QTest::newRow("left on the l picture, inside l's zone") << int(Qt::LeftButton) << true << 0;
    QTest::newRow("right on the q picture") << int(Qt::RightButton) << true << 3;
    QTest::newRow("middle on the r picture") << int(Qt::MiddleButton) << true << 4;
    QTest::newRow("left on B', inside the copy's zone") << int(Qt::LeftButton) << false << 4;
    QTest::newRow("right on A") << int(Qt::RightButton) << false << 0;
}

// Presses, drags and releases on an object lying over the canvas, and checks that neither the
// canvas nor the figure notices: no pressed signal, nothing held, no reset, no new stored
// position.
void TestRouting::pressOnPictureOrLabelNeverReachesTheCanvas()
{
    QFETCH(int, button);
    QFETCH(bool, picture);
    QFETCH(int, index);
    ShownBoard board;
    const ShownFigure f(board.form);
    const auto i = std::size_t(index);
    // The two lists hold pointers to different classes, so one branch is cast to the common base
    // to give the conditional a single type.
    const QGraphicsItem *object = picture
        ? static_cast<const QGraphicsItem *>(f.items().namePictures()[i])
        : f.items().pointLabels[i];
    const QPointF on = object->sceneBoundingRect().center();
    board.driver.click(board.c().gridButton); // a reset would hide the grid
    // Leaves a known position to compare with later: it must still be (5, 5) after the object has
    // had its press, move and release.
    board.driver.move({5, 5});
    // Made after the setup, so that it counts only the press under test.
    QSignalSpy canvasPresses(board.c().canvas, &Canvas::pressed);

    board.driver.press(on, Qt::MouseButton(button));
    QCOMPARE(canvasPresses.count(), 0);
    QCOMPARE(board.form.drag().dragMode(), FigureDrag::Held::nothing);
    QVERIFY(board.form.board().gridOn());
    // Its moves and its release belong to the object too.
    board.driver.move(on + QPointF(40, 40));
    board.driver.release(on + QPointF(40, 40), Qt::MouseButton(button));
    lastPointerIs(board, 5, 5);
    // For the row on l's picture, a release 40 to the right and 40 below the press must not count
    // as a click, which would show the extension.
    QVERIFY(!board.form.board().figure().state.ell.extensionShown);
    // Afterwards the canvas has the pointer again.
    board.driver.move({6, 7});
    lastPointerIs(board, 6, 7);
}

// The left button stays down from q to the label A. The right press over A must then reach the
// canvas, which resets the board and stores A's centre.
void TestRouting::canvasKeepsThePointerOverObjects()
{
    ShownBoard board;
    // From a press on the canvas until its release, presses of other buttons
    // belong to the canvas, even over a label.
    board.driver.click(board.c().gridButton);
    board.driver.move({30, 350});
    // This press gives the canvas the pointer. Without it the label would take the right press,
    // and the grid would stay on.
    board.driver.press({30, 350});
    const QPointF onA =
        board.form.figureView().items().pointLabels[0]->sceneBoundingRect().center();
    board.driver.press(onA, Qt::RightButton);
    QVERIFY(!board.form.board().gridOn());
    lastPointerIs(board, onA.x(), onA.y());
    board.driver.release(onA, Qt::RightButton);
    board.driver.release(onA);
}

// Two first presses in a row with no release between them. The canvas must not hold on to the
// pointer because of the first, or it would take the second from l's picture.
void TestRouting::lostReleaseDoesNotKeepThePointer()
{
    ShownBoard board;
    // The release of this press never comes, as when another program takes
    // the pointer mid-drag; the next first press over a picture is its own.
    board.driver.press({600, 100});
    // The spy starts after the first press, which did reach the canvas, so a count of 0 speaks for
    // the second alone.
    QSignalSpy canvasPresses(board.c().canvas, &Canvas::pressed);
    const PictureObject *ellName = board.form.figureView().items().ell.namePicture;
    board.driver.press(ellName->sceneBoundingRect().center());
    QCOMPARE(canvasPresses.count(), 0);
    QCOMPARE(board.form.drag().dragMode(), FigureDrag::Held::nothing);
}

void TestRouting::dragFollowsThePointerOutsideTheWindow()
{
    ShownBoard board;
    // Through the window, as the platform delivers them: the implicit grab
    // keeps moves and the release with the canvas far beyond its edges.
    QWindow *window = board.form.windowHandle();
    // Events sent to the window are in the window's coordinates, so the canvas's own corner is
    // added to every point.
    const QPoint canvasOrigin = board.c().canvas->mapTo(&board.form, QPoint(0, 0));
    // The left press stores no position, so this move sets the y of 340 that the drag measures
    // from.
    QTest::mouseMove(window, canvasOrigin + QPoint(30, 340));
    QTest::mousePress(window, Qt::LeftButton, {}, canvasOrigin + QPoint(30, 340));
    QCOMPARE(board.form.drag().dragMode(), FigureDrag::Held::parallelQ);
    QTest::mouseMove(window, canvasOrigin + QPoint(-200, 900));
    // From 340 to 900 is a move of 560, and q starts at 350, so it ends at 910. Neither the
    // window's edge nor the canvas's limits it.
    QCOMPARE(board.form.board().figure().state.qY, 350.0 + 560);
    lastPointerIs(board, -200, 900);
    QTest::mouseRelease(window, Qt::LeftButton, {}, canvasOrigin + QPoint(-200, 900));
    QCOMPARE(board.form.drag().dragMode(), FigureDrag::Held::nothing);
    QCOMPARE(board.form.figureView().items().parallels[1]->color(), Ink::white);
}

void TestRouting::extensionTogglesInEveryMode_data()
{
    addModeRows();
}

// Shows and hides both extensions by clicks on their name pictures, in the mode of the row. The
// checks cover the state and the drawn pixels, so a toggle that changed only one of them would
// fail.
void TestRouting::extensionTogglesInEveryMode()
{
    QFETCH(Mode, mode);
    ShownBoard board;
    QVERIFY(board.enter(mode));
    const ShownFigure f(board.form);
    // One canvas pixel on each extension: white while it is shown, the board's colour once it is
    // hidden.
    const QPoint onEllExtension(433, 75), onMExtension(233, 75);

    board.driver.clickObject(f.items().ell.namePicture);
    QVERIFY(f.state().ell.extensionShown);
    QVERIFY(f.items().ell.extension->isVisible());
    QCOMPARE(board.driver.canvasImage().pixelColor(onEllExtension), Ink::white);
    board.driver.clickObject(f.items().m.namePicture);
    QVERIFY(f.state().m.extensionShown);
    QCOMPARE(board.driver.canvasImage().pixelColor(onMExtension), Ink::white);

    board.driver.clickObject(f.items().ell.namePicture);
    board.driver.clickObject(f.items().m.namePicture);
    QVERIFY(!f.state().ell.extensionShown);
    QVERIFY(!f.state().m.extensionShown);
    QCOMPARE(board.driver.canvasImage().pixelColor(onEllExtension), Ink::board);
    QCOMPARE(board.driver.canvasImage().pixelColor(onMExtension), Ink::board);

    // The pictures of p, q and r change nothing, and no click draws or lays a line.
    const QImage before = board.driver.canvasImage();
    for (std::size_t i = 2; i < 5; ++i)
        board.driver.clickObject(f.items().namePictures()[i]);
    QCOMPARE(board.driver.canvasImage(), before);
    // A click that went through to the canvas could start a stroke in memo mode or a line in line
    // mode, so both tools must be idle.
    QVERIFY(!board.form.memo().penDown());
    QVERIFY(!board.form.lines().lineDrawing());
    QCOMPARE(board.form.mode(), mode);
}

// Changes the figure, the grid, the lines and the writing, then expects one click on reset to give
// the same picture as a board that was never touched.
void TestRouting::resetButtonRestoresTheInitialScreen()
{
    ShownBoard board;
    const ShownBoard fresh;
    const QImage initial = fresh.driver.canvasImage();

    const Controls &c = board.c();
    const ShownFigure f(board.form);
    // A left press in figure mode stores no position, so each figure drag starts with a move to
    // its starting point. From there the drag takes p from 275 to 200, a change of exactly -75.
    board.driver.move({30, 275});
    board.driver.drag({30, 275}, {30, 200});
    board.driver.move({400, 125});
    board.driver.drag({400, 125}, {480, 125});
    board.driver.move({325, 350});
    board.driver.drag({325, 350}, {420, 350});
    board.driver.clickObject(f.items().ell.namePicture);
    board.driver.click(c.gridButton);
    board.driver.click(c.linesButton);
    board.driver.drag({100, 100}, {300, 120});
    board.driver.click(c.memoButton);
    board.driver.click(c.penButtons[7]);
    board.driver.drag({500, 500}, {600, 520});
    board.driver.click(c.penButtons[4]);
    board.driver.drag({500, 550}, {600, 560});
    // Makes sure that the steps above changed the picture; otherwise the comparison at the end
    // would prove nothing.
    QVERIFY(board.driver.canvasImage() != initial);

    board.driver.click(c.resetButton);
    QCOMPARE(f.state().pY, 275.0);
    QCOMPARE(f.state().ell.topX, 400.0);
    QCOMPARE(f.state().ell.bottomX, 100.0);
    QCOMPARE(f.state().xB, 250.0);
    QCOMPARE(f.state().copyHandleX(), 325.0);
    QCOMPARE(f.items().copyOfM->x1(), 1000.0);
    QVERIFY(!f.state().ell.extensionShown);
    QVERIFY(board.form.mode() != Mode::memo);
    QCOMPARE(board.form.board().pen().color, Ink::red); // the chosen pen stays chosen
    QCOMPARE(board.form.board().pen().width, 3.0);
    QVERIFY(!c.slotBoxes[0]->isChecked());
    QCOMPARE(board.form.linesView().slotLines()[0]->x1(), 1000.0);
    // Comparing the whole image also catches leftovers that the single checks above do not name,
    // such as the writing.
    QCOMPARE(board.driver.canvasImage(), initial);
}

// Checks that the window is gone, not that the process ends, since the process is the test program
// itself.
void TestRouting::exitEndsTheProgram()
{
    ShownBoard board;
    board.driver.click(board.c().quitButton);
    QVERIFY(!board.form.isVisible());
}

// The main function made here creates the application object that widgets need before any test
// runs. The moc file is included after it because a class with Q_OBJECT defined in a .cpp file
// needs its generated code in the same file.
QTEST_MAIN(TestRouting)
#include "test_routing.moc"
