#include "scene/StraightLinesView.h"
#include "ShownFigure.h"
#include "BoardDescription.h"
#include "ContactDriver.h"
#include "HeldNames.h"
#include "ShownBoard.h"

#include "app/BoardWindow.h"
#include "scene/FigureView.h"
#include "tools/FigureDrag.h"
#include "scene/GridView.h"
#include "tools/MemoPen.h"
#include "tools/StraightLines.h"
#include "scene/Canvas.h"
#include "scene/CanvasLine.h"
#include "widgets/OptionButton.h"
#include "scene/PictureObject.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>

// Fingers on a touch screen and pens on the real window: everything the
// mouse does on the canvas and on the controls, stray contacts that must
// change nothing, cancelled contacts that must leave nothing behind, the
// pen's eraser end, and each contact handled exactly once.
class TestTouch : public QObject
{
    Q_OBJECT

private slots:
    void workedSwingOfEll_data();
    void workedSwingOfEll();
    void memoStrokeByFinger();
    void straightLineByPen();
    void tapsOnControls_data();
    void tapsOnControls();
    void strayContactsChangeNothing_data();
    void strayContactsChangeNothing();
    void cancelEndsAsRelease_data();
    void cancelEndsAsRelease();
    void cancelledTapOnPictureClicksNothing_data();
    void cancelledTapOnPictureClicksNothing();
    void eraserEnd_data();
    void eraserEnd();
    void eachContactHandledOnce_data();
    void eachContactHandledOnce();
    void quickTapsAreSeparatePresses_data();
    void quickTapsAreSeparatePresses();
    void longPressAndBarrelButtonDoNothing_data();
    void longPressAndBarrelButtonDoNothing();
    void hoveringPenIsAMoveWithNoButton();
};

namespace {

enum class Hand { mouse, finger, pen };

// A shown board with a finger, a pen and the mouse to drive it.
struct Board : ShownBoard
{
    explicit Board(MouseEvents mouse = MouseEvents::byQt) : touch(form, mouse), pen(form, mouse) {}

    // Down at from, equal steps to to, up there; the mouse and the pen rest
    // at from first, as they always do before a press.
    void drag(Hand hand, QPointF from, QPointF to, int steps = 4)
    {
        switch (hand) {
        case Hand::mouse:
            driver.move(from);
            driver.drag(from, to, steps);
            break;
        case Hand::finger:
            touch.drag(from, to, steps);
            break;
        case Hand::pen:
            pen.drag(from, to, steps);
            break;
        }
    }
    void tap(Hand hand, QWidget *control)
    {
        switch (hand) {
        case Hand::mouse:
            driver.click(static_cast<QAbstractButton *>(control));
            break;
        case Hand::finger:
            touch.tap(control);
            break;
        case Hand::pen:
            pen.tap(control);
            break;
        }
    }
    void tapObject(Hand hand, const QGraphicsItem *item)
    {
        if (hand == Hand::finger)
            touch.tapObject(item);
        else if (hand == Hand::pen)
            pen.tapObject(item);
        else
            driver.clickObject(item);
    }
    ShownFigure figure() const { return ShownFigure(form); }
    CanvasLine *slotLine(int slot) const { return form.linesView().slotLines()[std::size_t(slot - 1)]; }
    int count(const QRect &area, const QColor &color) const
    {
        return countPixels(driver.canvasImage(), area, color);
    }

    TouchScreen touch;
    Pen pen;
};

// What the routing sees from the canvas.
struct RoutingSpy
{
    explicit RoutingSpy(const Canvas *canvas)
        : pressed(canvas, &Canvas::pressed), eraserPressed(canvas, &Canvas::eraserPressed),
          moved(canvas, &Canvas::moved), released(canvas, &Canvas::released)
    {
    }
    QSignalSpy pressed, eraserPressed, moved, released;
};

// Everything that a gesture on the canvas can change.
void compareBoards(const BoardWindow &actual, const BoardWindow &expected)
{
    EXPECT_SAME_BOARD(BoardDescription(actual), BoardDescription(expected));
    // Nothing is left held: no line on the board shows red (the copy of m
    // waits parked, red, until its first grab).
    for (const CanvasLine *line : actual.figureView().items().lines())
        if (line->isVisible() && line->x1() < Canvas::width)
            QVERIFY(line->color() != Ink::red);
}

// A gesture of each mode: the top of ℓ swung, a stroke, a rubber band.
enum class Gesture { drag, stroke, band };

void enterModeFor(Board &b, Gesture gesture)
{
    if (gesture == Gesture::stroke)
        b.driver.click(b.c().memoButton);
    if (gesture == Gesture::band)
        b.driver.click(b.c().linesButton);
}

QPointF gestureStart(Gesture gesture)
{
    return gesture == Gesture::drag ? QPointF(400, 125)
           : gesture == Gesture::stroke ? QPointF(450, 600)
                                        : QPointF(100, 100);
}

QPointF gestureStep(Gesture gesture)
{
    return gesture == Gesture::drag ? QPointF(10, 0) : QPointF(20, -6);
}

} // namespace

Q_DECLARE_METATYPE(Hand)
Q_DECLARE_METATYPE(Gesture)
Q_DECLARE_METATYPE(MouseEvents)
Q_DECLARE_METATYPE(Pen::End)

// The top end of ℓ, grabbed at (400, 125) and moved 40 to the right in
// steps: ℓ turns about B, its crossing with q, as with the mouse, also with
// the view scaled.
void TestTouch::workedSwingOfEll_data()
{
    QTest::addColumn<Hand>("hand");
    QTest::addColumn<double>("scale");
    QTest::newRow("finger") << Hand::finger << 1.0;
    QTest::newRow("pen") << Hand::pen << 1.0;
    QTest::newRow("finger, view scaled 1.5") << Hand::finger << 1.5;
    QTest::newRow("pen, view scaled 1.5") << Hand::pen << 1.5;
}

void TestTouch::workedSwingOfEll()
{
    QFETCH(Hand, hand);
    QFETCH(double, scale);
    Board b, byMouse;
    for (Board *board : {&b, &byMouse})
        board->c().canvas->setTransform(QTransform::fromScale(scale, scale));
    const ShownFigure f = b.figure();
    const QPointF top(400, 125);

    if (hand == Hand::finger)
        b.touch.press(0, top);
    else
        b.pen.press(top);
    QCOMPARE(b.form.drag().dragMode(), FigureDrag::Held::topOfEll);
    QCOMPARE(f.items().ell.line->color(), Ink::red);
    for (int i = 1; i <= 4; ++i) {
        const QPointF at = top + QPointF(10 * i, 0);
        hand == Hand::finger ? b.touch.move(0, at) : b.pen.move(at);
    }
    hand == Hand::finger ? b.touch.release(0, top + QPointF(40, 0))
                         : b.pen.release(top + QPointF(40, 0));

    QCOMPARE(f.state().ell.topX, 440.0);
    QCOMPARE(f.state().ell.bottomX, 60.0);
    QCOMPARE(f.state().xB, 250.0);
    QCOMPARE(b.form.drag().dragMode(), FigureDrag::Held::nothing);
    QCOMPARE(f.items().ell.line->color(), Ink::white);

    // The same drag by mouse.
    byMouse.driver.move(top);
    byMouse.driver.drag(top, top + QPointF(40, 0), 4);
    QVERIFY(f.state() == byMouse.form.board().figure().state);
}

void TestTouch::memoStrokeByFinger()
{
    Board b, byMouse;
    b.touch.tap(b.c().memoButton);
    byMouse.driver.click(byMouse.c().memoButton);
    b.drag(Hand::finger, {450, 600}, {650, 560}, 8);
    byMouse.drag(Hand::mouse, {450, 600}, {650, 560}, 8);

    const std::vector<MemoSegment> &writing = b.c().canvas->writing();
    QCOMPARE(writing.size(), std::size_t(8));
    QCOMPARE(writing.front().from, QPointF(450, 600));
    QCOMPARE(writing.back().to, QPointF(650, 560));
    QVERIFY(writing == byMouse.c().canvas->writing());
    QVERIFY(b.count(QRect(540, 575, 20, 20), Ink::red) > 20);
    QVERIFY(!b.form.memo().penDown());
}

void TestTouch::straightLineByPen()
{
    Board b;
    b.pen.tap(b.c().linesButton);
    QCOMPARE(int(b.form.mode()), int(Mode::lines));
    b.drag(Hand::pen, {100, 100}, {300, 200});

    QCOMPARE(b.slotLine(1)->line(), QLineF(100, 100, 300, 200));
    QCOMPARE(b.slotLine(1)->color(), Ink::white);
    QVERIFY(b.c().slotBoxes[0]->isChecked());
    QCOMPARE(b.form.board().lines().lineSlot, 2);
    QVERIFY(!b.form.lines().lineDrawing());
    QVERIFY(b.count(QRect(195, 145, 10, 10), Ink::white) > 10);
}

void TestTouch::tapsOnControls_data()
{
    QTest::addColumn<Hand>("hand");
    QTest::newRow("finger") << Hand::finger;
    QTest::newRow("pen") << Hand::pen;
}

// A push button, an option button, a check box and a name picture, each
// tapped once.
void TestTouch::tapsOnControls()
{
    QFETCH(Hand, hand);
    Board b;
    const RoutingSpy routing(b.c().canvas);

    b.tap(hand, b.c().memoButton);
    QCOMPARE(int(b.form.mode()), int(Mode::memo));
    b.tap(hand, b.c().penButtons[5]);
    QVERIFY(b.c().penButtons[5]->isChecked());
    QCOMPARE(b.form.board().pen().color, Ink::yellow);
    QCOMPARE(b.form.board().pen().width, 6.0);
    b.tap(hand, b.c().slotBoxes[2]);
    QVERIFY(b.c().slotBoxes[2]->isChecked());

    const PictureObject *ell = b.form.figureView().items().ell.namePicture;
    b.tapObject(hand, ell);
    QVERIFY(b.form.board().figure().state.ell.extensionShown);
    QVERIFY(b.form.figureView().items().ell.extension->isVisible());
    b.tapObject(hand, b.form.figureView().items().m.namePicture);
    QVERIFY(b.form.board().figure().state.m.extensionShown);
    b.tapObject(hand, ell);
    QVERIFY(!b.form.board().figure().state.ell.extensionShown);

    // The pictures took their presses: the routing saw none.
    QCOMPARE(routing.pressed.count(), 0);
    QCOMPARE(routing.released.count(), 0);
    QVERIFY(b.c().canvas->writing().empty());
}

// While the first finger drags, strokes or lays a line, another finger, a
// pen or the mouse (its right button, the reset) goes down on a grab zone,
// moves and lifts again after the first finger: the first finishes as if
// alone.
void TestTouch::strayContactsChangeNothing_data()
{
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<Hand>("stray");
    const std::pair<const char *, Gesture> gestures[] = {
        {"drag", Gesture::drag}, {"stroke", Gesture::stroke}, {"rubber band", Gesture::band}};
    const std::pair<const char *, Hand> strays[] = {
        {"second finger", Hand::finger}, {"pen", Hand::pen}, {"mouse", Hand::mouse}};
    for (const auto &[gestureName, gesture] : gestures)
        for (const auto &[strayName, stray] : strays)
            QTest::addRow("%s, %s", gestureName, strayName) << gesture << stray;
}

void TestTouch::strayContactsChangeNothing()
{
    QFETCH(Gesture, gesture);
    QFETCH(Hand, stray);
    Board b, alone;
    const QPointF from = gestureStart(gesture), step = gestureStep(gesture);
    for (Board *board : {&b, &alone}) {
        enterModeFor(*board, gesture);
        board->touch.press(0, from);
    }

    // q's grab zone, which the stray would drag.
    QPointF strayAt(30, 380);
    const auto strayDown = [&] {
        if (stray == Hand::finger)
            b.touch.press(1, strayAt);
        else if (stray == Hand::pen)
            b.pen.press(strayAt);
        else
            b.driver.press(strayAt, Qt::RightButton);
    };
    const auto strayMove = [&] {
        strayAt += QPointF(0, -25);
        if (stray == Hand::finger)
            b.touch.move(1, strayAt);
        else if (stray == Hand::pen)
            b.pen.move(strayAt);
        else
            b.driver.move(strayAt);
    };
    for (int i = 1; i <= 6; ++i) {
        if (i == 2)
            strayDown();
        if (i > 2)
            strayMove();
        for (Board *board : {&b, &alone})
            board->touch.move(0, from + i * step);
    }
    for (Board *board : {&b, &alone})
        board->touch.release(0, from + 6 * step);
    strayMove(); // after the first finger lifted, still no one's
    if (stray == Hand::finger)
        b.touch.release(1, strayAt);
    else if (stray == Hand::pen)
        b.pen.release(strayAt);
    else
        b.driver.release(strayAt, Qt::RightButton);

    compareBoards(b.form, alone.form);
    QCOMPARE(b.form.board().figure().state.qY, 350.0);
}

// The system cancels the contact in the middle of its gesture (a finger's
// touch cancel, a pen leaving the tablet's range without a release): the
// gesture ends as a release where the contact was last seen, and nothing
// keeps drawing or following. The next contact starts afresh.
void TestTouch::cancelEndsAsRelease_data()
{
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<Hand>("hand");
    for (Hand hand : {Hand::finger, Hand::pen}) {
        const char *by = hand == Hand::finger ? "finger" : "pen";
        QTest::addRow("stroke, %s", by) << Gesture::stroke << hand;
        QTest::addRow("drag, %s", by) << Gesture::drag << hand;
        QTest::addRow("rubber band, %s", by) << Gesture::band << hand;
    }
}

void TestTouch::cancelEndsAsRelease()
{
    QFETCH(Gesture, gesture);
    QFETCH(Hand, hand);
    Board b, released;
    const QPointF from = gestureStart(gesture), step = gestureStep(gesture);
    const QPointF last = from + 3 * step;
    for (Board *board : {&b, &released})
        enterModeFor(*board, gesture);

    if (hand == Hand::finger) {
        b.touch.press(0, from);
        for (int i = 1; i <= 3; ++i)
            b.touch.move(0, from + i * step);
        b.touch.cancel();
    } else {
        b.pen.hover(from);
        b.pen.press(from);
        for (int i = 1; i <= 3; ++i)
            b.pen.move(from + i * step);
        b.pen.leaveProximity();
    }
    // The same, released there.
    released.drag(hand, from, last, 3);
    compareBoards(b.form, released.form);

    // Nothing follows the mouse or a hovering pen afterwards.
    b.driver.move(last + QPointF(40, 30));
    b.pen.hover(last + QPointF(60, 50));
    released.driver.move(last + QPointF(40, 30));
    released.pen.hover(last + QPointF(60, 50));
    compareBoards(b.form, released.form);

    // The next contact starts afresh.
    for (Board *board : {&b, &released})
        board->drag(hand, from + QPointF(0, 40), last + QPointF(0, 40), 3);
    compareBoards(b.form, released.form);
}

void TestTouch::cancelledTapOnPictureClicksNothing_data()
{
    QTest::addColumn<Hand>("cancelled");
    QTest::addColumn<Hand>("next");
    const std::pair<const char *, Hand> hands[] = {
        {"finger", Hand::finger}, {"pen", Hand::pen}, {"mouse", Hand::mouse}};
    for (Hand cancelled : {Hand::finger, Hand::pen})
        for (const auto &[by, next] : hands)
            QTest::addRow("%s cancelled, then %s", cancelled == Hand::finger ? "finger" : "pen", by)
                << cancelled << next;
}

// A tap that the system cancels is no click: the picture keeps its state,
// and lets go of the pointer. The next contact lands elsewhere on the canvas
// first: a tap on the same picture would take its grab back and hide one
// left behind.
void TestTouch::cancelledTapOnPictureClicksNothing()
{
    QFETCH(Hand, cancelled);
    QFETCH(Hand, next);
    Board b;
    const PictureObject *ell = b.form.figureView().items().ell.namePicture;
    const QPointF on = ell->sceneBoundingRect().center();
    if (cancelled == Hand::finger) {
        b.touch.press(0, on);
        b.touch.cancel();
    } else {
        b.pen.hover(on);
        b.pen.press(on);
        b.pen.leaveProximity();
    }
    QVERIFY(!b.form.board().figure().state.ell.extensionShown);

    b.drag(next, {400, 125}, {440, 125});
    QCOMPARE(b.form.board().figure().state.ell.topX, 440.0);
    QVERIFY(!b.form.board().figure().state.ell.extensionShown);
    b.tapObject(next, ell);
    QVERIFY(b.form.board().figure().state.ell.extensionShown);
}

// The eraser end erases with the wide eraser in memo mode while it touches,
// and the chosen pen is back when it lifts; elsewhere it is a tip.
void TestTouch::eraserEnd_data()
{
    QTest::addColumn<Gesture>("gesture");
    QTest::newRow("memo mode") << Gesture::stroke;
    QTest::newRow("figure mode") << Gesture::drag;
    QTest::newRow("line mode") << Gesture::band;
}

void TestTouch::eraserEnd()
{
    QFETCH(Gesture, gesture);
    Board b, byTip;
    for (Board *board : {&b, &byTip})
        enterModeFor(*board, gesture);
    const QPointF from = gestureStart(gesture), step = gestureStep(gesture);

    if (gesture != Gesture::stroke) {
        b.pen.drag(from, from + 4 * step, 4, Pen::End::eraser);
        byTip.pen.drag(from, from + 4 * step, 4, Pen::End::tip);
        compareBoards(b.form, byTip.form);
        return;
    }

    // Something to erase: a band of thick blue writing, by mouse.
    b.driver.click(b.c().penButtons[6]);
    for (double y = 582; y <= 618; y += 4)
        b.drag(Hand::mouse, {420, y}, {680, y}, 8);
    const QRect column(550, 560, 1, 80);
    QCOMPARE(b.count(column, Ink::blue), 42);

    const RoutingSpy routing(b.c().canvas);
    b.pen.hover({450, 600});
    b.pen.press({450, 600}, Pen::End::eraser);
    QCOMPARE(routing.eraserPressed.count(), 1);
    QCOMPARE(routing.pressed.count(), 0);
    for (int i = 1; i <= 8; ++i) {
        b.pen.move({450 + 25.0 * i, 600});
        // The chosen pen stays chosen throughout.
        QCOMPARE(b.form.board().pen().color, Ink::blue);
        QCOMPARE(b.form.board().pen().width, 6.0);
    }
    b.pen.release({650, 600});

    const MemoSegment &erased = b.c().canvas->writing().back();
    QCOMPARE(erased.width, 20.0);
    QCOMPARE(erased.color, Ink::board);
    QCOMPARE(b.count(QRect(550, 590, 1, 20), Ink::board), 20);
    QCOMPARE(b.count(column, Ink::blue), 22);

    // Lifted, the tip writes with the chosen pen again.
    QVERIFY(b.c().penButtons[6]->isChecked());
    QCOMPARE(b.form.memo().nib(), MemoPen::Nib::chosenPen);
    b.pen.drag({450, 450}, {650, 450});
    QCOMPARE(b.c().canvas->writing().back().color, Ink::blue);
    QCOMPARE(b.c().canvas->writing().back().width, 6.0);
    QCOMPARE(b.count(QRect(525, 440, 1, 20), Ink::blue), 6);
}

// One drag on the canvas and one tap on a button. Whether Qt makes mouse
// events from what no widget accepts or the system makes its own for every
// contact, the routing sees each step once and the button clicks once.
void TestTouch::eachContactHandledOnce_data()
{
    QTest::addColumn<Hand>("hand");
    QTest::addColumn<MouseEvents>("mouse");
    QTest::newRow("finger, mouse events by Qt") << Hand::finger << MouseEvents::byQt;
    QTest::newRow("finger, mouse events by the system") << Hand::finger << MouseEvents::bySystem;
    QTest::newRow("pen, mouse events by Qt") << Hand::pen << MouseEvents::byQt;
    QTest::newRow("pen, mouse events by the system") << Hand::pen << MouseEvents::bySystem;
}

void TestTouch::eachContactHandledOnce()
{
    QFETCH(Hand, hand);
    QFETCH(MouseEvents, mouse);
    Board b(mouse);
    b.driver.click(b.c().memoButton);
    const RoutingSpy routing(b.c().canvas);

    b.drag(hand, {450, 600}, {650, 600}, 4);
    QCOMPARE(routing.pressed.count(), 1);
    QCOMPARE(routing.released.count(), 1);
    // Four steps, and the arrival at the press point: the finger's, or the
    // pen's hover there.
    QCOMPARE(routing.moved.count(), 5);
    QCOMPARE(b.c().canvas->writing().size(), std::size_t(4));

    QSignalSpy clicked(b.c().gridButton, &QPushButton::clicked);
    b.tap(hand, b.c().gridButton);
    QCOMPARE(clicked.count(), 1);
    QVERIFY(b.form.board().gridOn());
    QCOMPARE(routing.pressed.count(), 1);
}

// Two quick taps are two presses, whatever the double-click interval: in
// line mode each lays a line of its own.
void TestTouch::quickTapsAreSeparatePresses_data()
{
    QTest::addColumn<Hand>("hand");
    QTest::newRow("finger") << Hand::finger;
    QTest::newRow("pen") << Hand::pen;
}

void TestTouch::quickTapsAreSeparatePresses()
{
    QFETCH(Hand, hand);
    Board b;
    b.driver.click(b.c().linesButton);
    const RoutingSpy routing(b.c().canvas);
    for (int i = 0; i < 2; ++i)
        b.drag(hand, {200, 300}, {200, 300}, 0);
    QCOMPARE(routing.pressed.count(), 2);
    QVERIFY(b.c().slotBoxes[0]->isChecked());
    QVERIFY(b.c().slotBoxes[1]->isChecked());
    QCOMPARE(b.slotLine(2)->line(), QLineF(200, 300, 200, 300));
    QCOMPARE(b.form.board().lines().lineSlot, 3);
}

// Nothing needs a right button: a finger held still far past the
// press-and-hold time, or a pen's barrel button, neither resets the board
// nor opens a menu.
void TestTouch::longPressAndBarrelButtonDoNothing_data()
{
    QTest::addColumn<Hand>("hand");
    QTest::newRow("finger held") << Hand::finger;
    QTest::newRow("pen held") << Hand::pen;
}

void TestTouch::longPressAndBarrelButtonDoNothing()
{
    QFETCH(Hand, hand);
    Board b;
    b.driver.click(b.c().memoButton);
    b.drag(Hand::mouse, {450, 600}, {650, 600});
    const std::size_t written = b.c().canvas->writing().size();
    const int holdMs = QGuiApplication::styleHints()->mousePressAndHoldInterval() + 400;

    if (hand == Hand::finger) {
        b.touch.press(0, {300, 300});
        QTest::qWait(holdMs);
        b.touch.release(0, {300, 300});
    } else {
        b.pen.hover({300, 300});
        b.pen.press({300, 300});
        QTest::qWait(holdMs);
        b.pen.release({300, 300});
        b.pen.clickBarrel({320, 300}, Qt::RightButton);
        b.pen.clickBarrel({320, 300}, Qt::MiddleButton);
    }
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QCOMPARE(int(b.form.mode()), int(Mode::memo));
    QCOMPARE(b.c().canvas->writing().size(), written);
    QVERIFY(!b.form.memo().penDown());
}

// A hovering pen moves with no button: the routing stores where it is, and
// nothing is grabbed or drawn until its tip touches.
void TestTouch::hoveringPenIsAMoveWithNoButton()
{
    Board b;
    b.pen.hover({30, 380});
    b.pen.hover({30, 300});
    QCOMPARE(b.form.lastPointer().lastX, 30.0);
    QCOMPARE(b.form.lastPointer().lastY, 300.0f);
    QCOMPARE(b.form.board().figure().state.qY, 350.0);
    QCOMPARE(b.form.drag().dragMode(), FigureDrag::Held::nothing);

    b.driver.click(b.c().memoButton);
    b.pen.hover({450, 600});
    b.pen.hover({550, 600});
    QVERIFY(b.c().canvas->writing().empty());
    b.pen.press({550, 600});
    b.pen.move({600, 600});
    b.pen.release({600, 600});
    QCOMPARE(b.c().canvas->writing().size(), std::size_t(1));
    QCOMPARE(b.c().canvas->writing().front().from, QPointF(550, 600));
}

QTEST_MAIN(TestTouch)
#include "test_touch.moc"
