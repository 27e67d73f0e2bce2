#include "scene/Readout.h"
#include "ContactDriver.h"
#include "ShownBoard.h"
#include "WindowPointer.h"

#include "app/History.h"
#include "scene/FigureView.h"
#include "tools/FigureDrag.h"
#include "model/Measurements.h"
#include "scene/CanvasLine.h"

#include <QAction>
#include <QFile>
#include <QSettings>
#include <QTest>

#include <cmath>

// "方眼に合わせる": while on, drags put the figure on the grid as they move (p
// and q at whole squares, the top ends of ℓ and m and the copy of m on grid
// points), so that a figure built on it has whole distances; off, as the
// board opens, drags follow the pointer. A way of dragging, remembered as the
// colours are, and no step of the history.
class TestFigureOnGrid : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void dragsLandOnTheGrid_data();
    void dragsLandOnTheGrid();
    void figureBuiltOnTheGridHasWholeLengths();
    void choosingItIsNoStepAndAHeldDragIsOne();
    void rememberedForTheNextStart();
};

namespace {

QString settingsFile()
{
    return QSettings(QStringLiteral("heikousen"), QStringLiteral("heikousen")).fileName();
}

QAction *onGridCommand(BoardWindow &form)
{
    for (QAction *action : form.actions())
        if (action->text() == QStringLiteral("方眼に合わせる"))
            return action;
    return nullptr;
}

// The command chosen, as a teacher chooses it from the menu or the bar.
void chooseOnGrid(BoardWindow &form)
{
    QAction *command = onGridCommand(form);
    QVERIFY(command);
    command->trigger();
}

enum class Hand { mouse, finger };
enum class Held { p, q, ellTop, mTop, copy };

// The pointer through the window, as the window system gives it: the mouse
// rests where it will press first, a finger just comes down.
struct Board : ShownBoard
{
    WindowPointer mouse{form};
    TouchScreen touch{form};

    void press(Hand hand, QPointF at)
    {
        if (hand == Hand::mouse) {
            mouse.move(at);
            mouse.press(at);
        } else {
            touch.press(0, at);
        }
    }
    void move(Hand hand, QPointF to) { hand == Hand::mouse ? mouse.move(to) : touch.move(0, to); }
    void release(Hand hand, QPointF at)
    {
        hand == Hand::mouse ? mouse.release(at) : touch.release(0, at);
    }
    void drag(Hand hand, QPointF from, QPointF to, int steps = 6)
    {
        press(hand, from);
        for (int i = 1; i <= steps; ++i)
            move(hand, from + (to - from) * (double(i) / steps));
        release(hand, to);
    }

    const FigureState &state() const { return form.board().figure().state; }
};

// The coordinate that the drag of the held object changes.
double heldCoordinate(const FigureState &s, Held held)
{
    switch (held) {
    case Held::p:
        return s.pY;
    case Held::q:
        return s.qY;
    case Held::ellTop:
        return s.ell.topX;
    case Held::mTop:
        return s.m.topX;
    case Held::copy:
        return s.m.topX + s.copy.shift;
    }
    return 0;
}

bool onGridLine(double coordinate)
{
    return std::fmod(coordinate, 25) == 0;
}

} // namespace

// Each test starts as a board whose way of dragging was never chosen.
void TestFigureOnGrid::init()
{
    QFile::remove(settingsFile());
}

Q_DECLARE_METATYPE(Hand)
Q_DECLARE_METATYPE(Held)

// Dropped between grid lines, the held object stands on the nearest one
// with the command on, and where it was dropped with it off; on, it is on a
// grid line after every move of the drag, not only at its end. The shown
// point is one that the held line passes through once dropped, white on the
// green board.
void TestFigureOnGrid::dragsLandOnTheGrid_data()
{
    QTest::addColumn<Hand>("hand");
    QTest::addColumn<bool>("onGrid");
    QTest::addColumn<Held>("held");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<double>("dropped");
    QTest::addColumn<QPointF>("shown");

    struct Row
    {
        const char *name;
        Held held;
        QPointF from, to;
        double offGrid, onGrid;
        QPointF shownOff, shownOn;
    };
    const Row rows[] = {
        // p from 275 down 38 pixels: 313 is 12.52 squares, 13 on the grid.
        {"p down", Held::p, {30, 275}, {30, 313}, 313, 325, {600, 313}, {600, 325}},
        // Up to 88, 3.52 squares: 4 squares, 100.
        {"p up", Held::p, {30, 275}, {30, 88}, 88, 100, {600, 88}, {600, 100}},
        // q from 350 to 412, 16.48 squares: 16, 400.
        {"q down", Held::q, {30, 350}, {30, 412}, 412, 400, {600, 412}, {600, 400}},
        // ℓ's top end from 400 to 437, 17.48 squares: 425. ℓ turns about
        // B (250, 350), and at y 200 passes x 437 - 187 / 3 or 425 - 175 / 3.
        {"ℓ's top end", Held::ellTop, {400, 125}, {437, 125}, 437, 425, {375, 200}, {367, 200}},
        // m's top end from 250 to 188, 7.52 squares: 200; the pointer's
        // drift downwards moves nothing. m turns about B' (325, 350): at y
        // 200 it passes 188 + 137 / 3 or 200 + 125 / 3.
        {"m's top end", Held::mTop, {250, 125}, {188, 131}, 188, 200, {234, 200}, {242, 200}},
        // The copy of m grabbed on q and slid 36 to the right: its top end
        // at 286, 11.44 squares, or 275; at y 200 it passes 311 or 300.
        {"the copy of m", Held::copy, {325, 370}, {361, 370}, 286, 275, {311, 200}, {300, 200}},
    };
    for (Hand hand : {Hand::mouse, Hand::finger})
        for (const Row &row : rows)
            for (bool onGrid : {false, true})
                QTest::addRow("%s, %s, %s", row.name, hand == Hand::mouse ? "mouse" : "finger",
                              onGrid ? "on the grid" : "as dropped")
                    << hand << onGrid << row.held << row.from << row.to
                    << (onGrid ? row.onGrid : row.offGrid)
                    << (onGrid ? row.shownOn : row.shownOff);
}

void TestFigureOnGrid::dragsLandOnTheGrid()
{
    QFETCH(Hand, hand);
    QFETCH(bool, onGrid);
    QFETCH(Held, held);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(double, dropped);
    QFETCH(QPointF, shown);
    Board b;
    if (onGrid)
        chooseOnGrid(b.form);
    QCOMPARE(b.form.drag().onGrid(), onGrid);

    b.press(hand, from);
    QVERIFY(b.form.drag().dragMode() != FigureDrag::Held::nothing);
    constexpr int steps = 7;
    for (int i = 1; i <= steps; ++i) {
        b.move(hand, from + (to - from) * (double(i) / steps));
        if (onGrid)
            QVERIFY2(onGridLine(heldCoordinate(b.state(), held)),
                     qPrintable(QStringLiteral("move %1: %2").arg(i).arg(
                         heldCoordinate(b.state(), held))));
    }
    b.release(hand, to);

    QCOMPARE(heldCoordinate(b.state(), held), dropped);
    // The top ends keep their height, a grid line: on, they stand on grid points.
    QCOMPARE(b.state().ell.topY, 125.0);
    QCOMPARE(b.state().m.topY, 125.0);
    if (held == Held::copy)
        QCOMPARE(b.form.figureView().items().copyOfM->line().p1(), QPointF(dropped, 125));
    QCOMPARE(b.driver.canvasImage().pixelColor(shown.toPoint()), Ink::white);
}

// p, q and r 3 and 5 squares apart on a ℓ swung upright and on m as it
// opens: AB and BC are 3 and 5 squares to the last bit, and A'B' : B'C' is
// 3 : 5 to the rounding of the crossings, wherever the drags were let go.
void TestFigureOnGrid::figureBuiltOnTheGridHasWholeLengths()
{
    Board b;
    chooseOnGrid(b.form);
    b.drag(Hand::mouse, {400, 125}, {262, 125}); // ℓ's top end over B, at x 250
    b.drag(Hand::mouse, {30, 350}, {30, 379});   // q to 375
    b.drag(Hand::finger, {30, 275}, {30, 291});  // p to 300
    const FigureState &s = b.state();
    QCOMPARE(s.ell.topX, 250.0);
    QCOMPARE(s.ell.bottomX, 250.0);
    QCOMPARE(s.pY, 300.0);
    QCOMPARE(s.qY, 375.0);
    QCOMPARE(s.rY, 500.0);

    const Measurements::SegmentLengths l = Measurements::segmentLengths(s);
    // In canvas pixels: 3 and 5 squares of 25.
    QVERIFY2(l.ab == 75 && l.bc == 125, qPrintable(QStringLiteral("%1 %2").arg(l.ab).arg(l.bc)));
    // m from (250, 125) to (400, 575): √10 / 3 of a square along it for each square down.
    QVERIFY(std::abs(l.aPrimeBPrime - 25 * std::sqrt(10.0)) < 1e-9);
    QVERIFY(std::abs(l.bPrimeCPrime - 125 * std::sqrt(10.0) / 3) < 1e-9);

    // Shown: the two ratios, each 3 : 5.
    QTest::keyClick(&b.form, Qt::Key_R);
    const QString readout = b.form.readout().text();
    QVERIFY2(readout.contains(QStringLiteral("AB : BC = 3 : 5")), qPrintable(readout));
    QVERIFY2(readout.count(QStringLiteral("3 : 5")) == 2, qPrintable(readout));
}

// The command changes nothing on the board and is no step; a drag on the
// grid is one step, which undo takes back whole and redo gives again.
void TestFigureOnGrid::choosingItIsNoStepAndAHeldDragIsOne()
{
    Board b;
    const QImage opened = b.driver.canvasImage();
    chooseOnGrid(b.form);
    QCOMPARE(b.driver.canvasImage(), opened);
    QVERIFY(!b.form.history().canUndo());
    QVERIFY(b.form.history().isKept());

    b.drag(Hand::mouse, {30, 275}, {30, 238}, 12);
    QCOMPARE(b.state().pY, 250.0);
    QCOMPARE(b.form.history().stack().count(), 1);
    // Off again: the next drag follows the pointer, from where p stands.
    chooseOnGrid(b.form);
    QVERIFY(!b.form.drag().onGrid());
    b.drag(Hand::mouse, {30, 250}, {30, 237});
    QCOMPARE(b.state().pY, 237.0);
    QCOMPARE(b.form.history().stack().count(), 2);

    b.form.history().undo();
    QCOMPARE(b.state().pY, 250.0);
    b.form.history().undo();
    QCOMPARE(b.state().pY, 275.0);
    QCOMPARE(b.driver.canvasImage(), opened);
    b.form.history().redo();
    QCOMPARE(b.state().pY, 250.0);
    QCOMPARE(b.driver.canvasImage().pixelColor(600, 250), Ink::white);
}

void TestFigureOnGrid::rememberedForTheNextStart()
{
    {
        Board b;
        QVERIFY(onGridCommand(b.form)->isCheckable());
        QVERIFY(!onGridCommand(b.form)->isChecked());
        b.drag(Hand::mouse, {30, 275}, {30, 313});
        QCOMPARE(b.state().pY, 313.0);
    }
    // A board whose way of dragging was never chosen remembers nothing.
    QVERIFY(!QFile::exists(settingsFile()));
    {
        Board b;
        chooseOnGrid(b.form);
    }
    QVERIFY(QFile::exists(settingsFile()));
    {
        Board b;
        QVERIFY(onGridCommand(b.form)->isChecked());
        b.drag(Hand::mouse, {30, 275}, {30, 313});
        QCOMPARE(b.state().pY, 325.0);
        chooseOnGrid(b.form);
    }
    Board b;
    QVERIFY(!onGridCommand(b.form)->isChecked());
    b.drag(Hand::mouse, {30, 275}, {30, 313});
    QCOMPARE(b.state().pY, 313.0);
}

QTEST_MAIN(TestFigureOnGrid)
#include "test_figure_on_grid.moc"
