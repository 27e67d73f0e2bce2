#include "ContactDriver.h"
#include "HeldNames.h"
#include "PresentedBoard.h"

#include "app/Mode.h"
#include "scene/FigureView.h"
#include "tools/FigureDrag.h"
#include "scene/Canvas.h"
#include "scene/PictureObject.h"
#include "scene/TextLabel.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

// The pointer over the canvas shows what a press would do there, at any
// scale, moved through the window system as a teacher moves it: vertical
// arrows where p or q would be grabbed, an open hand over the top ends of ℓ
// and m and the copy zone, a closed hand while one is held, a cross in memo
// and line modes, the arrow elsewhere and over the objects that take a press
// for themselves.
class TestCursors : public QObject
{
    Q_OBJECT

private slots:
    void shownOverTheCanvas_data();
    void shownOverTheCanvas();
    void whileAButtonIsHeld_data();
    void whileAButtonIsHeld();
    void neverPromisesAGrab_data();
    void neverPromisesAGrab();
    void figureCursorOnceTheLastLineEndsLineMode();
    // Last: a finger registers a touch screen for the rest of the run.
    void shownOnceThePressHasActed_data();
    void shownOnceThePressHasActed();
};

namespace {

Qt::CursorShape shown(const PresentedBoard &board)
{
    return board.c().canvas->viewport()->cursor().shape();
}

// The objects that take a press, named in the table.
enum class Over { position, ellPicture, labelBd };

// What presses on the canvas.
enum class Hand { mouse, finger, penTip, eraserEnd };

QPointF target(const PresentedBoard &board, Over over, QPointF position)
{
    const FigureItems &items = board.form.figureView().items();
    switch (over) {
    case Over::ellPicture:
        return items.ell.namePicture->sceneBoundingRect().center();
    case Over::labelBd:
        return items.pointLabels[4]->sceneBoundingRect().center();
    case Over::position:
        break;
    }
    return position;
}

const QList<std::pair<QString, Showing>> showings{
    {QStringLiteral("1"), Showing{TestScreens::hd, 0, false}},
    {QStringLiteral("full screen 1920 x 1080"), Showing{TestScreens::hd, 0, true}},
    {QStringLiteral("full screen 3840 x 2160"), Showing{TestScreens::uhd, 0, true}},
};

} // namespace

Q_DECLARE_METATYPE(Over)
Q_DECLARE_METATYPE(Hand)

void TestCursors::shownOverTheCanvas_data()
{
    QTest::addColumn<Showing>("showing");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<Over>("over");
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<Qt::CursorShape>("cursor");

    struct Row
    {
        const char *name;
        Mode mode;
        Over over;
        QPointF position;
        Qt::CursorShape cursor;
    };
    // Edges are approached to three quarters of a canvas pixel: the window
    // system's pointer lands on whole window pixels.
    const Mode f = Mode::figure;
    const Over at = Over::position;
    const QList<Row> rows{
        {"p", f, at, {30, 275}, Qt::SizeVerCursor},
        {"q", f, at, {30, 350}, Qt::SizeVerCursor},
        {"p and q", f, at, {30, 310}, Qt::SizeVerCursor},
        {"margin, inside its edge", f, at, {49.25, 300}, Qt::SizeVerCursor},
        {"margin, outside its edge", f, at, {50.75, 300}, Qt::ArrowCursor},
        {"above p's zone", f, at, {30, 224.25}, Qt::ArrowCursor},
        {"inside p's zone at its top", f, at, {30, 225.75}, Qt::SizeVerCursor},
        {"below q's zone", f, at, {30, 400.75}, Qt::ArrowCursor},
        {"top of l", f, at, {400, 125}, Qt::OpenHandCursor},
        {"l's zone, inside its right edge", f, at, {429.25, 125}, Qt::OpenHandCursor},
        {"l's zone, outside its right edge", f, at, {430.75, 125}, Qt::ArrowCursor},
        {"l's zone, inside its bottom edge", f, at, {400, 174.25}, Qt::OpenHandCursor},
        {"l's zone, outside its bottom edge", f, at, {400, 175.75}, Qt::ArrowCursor},
        {"top of m", f, at, {250, 125}, Qt::OpenHandCursor},
        {"copy of m", f, at, {330, 385}, Qt::OpenHandCursor},
        {"copy zone, inside its right edge", f, at, {374.25, 390}, Qt::OpenHandCursor},
        {"copy zone, outside its right edge", f, at, {375.75, 390}, Qt::ArrowCursor},
        {"l's picture in l's zone", f, Over::ellPicture, {}, Qt::ArrowCursor},
        {"label B' in the copy zone", f, Over::labelBd, {}, Qt::ArrowCursor},
        {"open board", f, at, {600, 500}, Qt::ArrowCursor},
        {"memo, open board", Mode::memo, at, {600, 500}, Qt::CrossCursor},
        {"memo, over p's zone", Mode::memo, at, {30, 275}, Qt::CrossCursor},
        {"memo, over label B'", Mode::memo, Over::labelBd, {}, Qt::ArrowCursor},
        {"lines, open board", Mode::lines, at, {600, 500}, Qt::CrossCursor},
        {"lines, over l's top", Mode::lines, at, {400, 125}, Qt::CrossCursor},
    };
    for (const auto &[scale, showing] : showings)
        for (const Row &row : rows)
            QTest::addRow("%s, %s", qPrintable(scale), row.name)
                << showing << row.mode << row.over << row.position << row.cursor;
}

void TestCursors::shownOverTheCanvas()
{
    QFETCH(Showing, showing);
    QFETCH(Mode, mode);
    QFETCH(Over, over);
    QFETCH(QPointF, position);
    QFETCH(Qt::CursorShape, cursor);
    PresentedBoard board(showing);
    QVERIFY(board.ready);
    if (mode == Mode::memo)
        board.clickControl(board.c().memoButton);
    if (mode == Mode::lines)
        board.clickControl(board.c().linesButton);
    QCOMPARE(board.form.mode(), mode);
    board.pointer.move({600, 600});
    board.pointer.move(target(board, over, position));
    QCOMPARE(shown(board), cursor);
}

void TestCursors::whileAButtonIsHeld_data()
{
    QTest::addColumn<Showing>("showing");
    for (const auto &[scale, showing] : showings)
        QTest::newRow(qPrintable(scale)) << showing;
}

// A closed hand from the grab to the release, then what the figure as it now
// stands offers there; a press that grabs nothing keeps the arrow; the memo
// pen keeps its cross.
void TestCursors::whileAButtonIsHeld()
{
    QFETCH(Showing, showing);
    PresentedBoard board(showing);
    QVERIFY(board.ready);
    WindowPointer &pointer = board.pointer;

    pointer.move({400, 125});
    pointer.press({400, 125});
    QCOMPARE(shown(board), Qt::ClosedHandCursor);
    pointer.move({420, 125});
    pointer.move({480, 200}); // far from the zone, still held
    QCOMPARE(shown(board), Qt::ClosedHandCursor);
    pointer.release({480, 200});
    QCOMPARE(shown(board), Qt::ArrowCursor);
    pointer.move({470, 126});
    QCOMPARE(shown(board), Qt::OpenHandCursor); // ℓ's top end followed the pointer

    pointer.move({30, 275});
    pointer.press({30, 275});
    pointer.move({30, 290});
    QCOMPARE(shown(board), Qt::ClosedHandCursor);
    pointer.release({30, 290});
    QCOMPARE(shown(board), Qt::SizeVerCursor);

    pointer.move({600, 500});
    pointer.press({600, 500});
    pointer.move({30, 300}); // held over p's zone, but nothing was grabbed
    QCOMPARE(shown(board), Qt::ArrowCursor);
    pointer.release({30, 300});
    QCOMPARE(shown(board), Qt::SizeVerCursor);

    board.clickControl(board.c().memoButton);
    pointer.move({600, 500});
    pointer.press({600, 500});
    QCOMPARE(shown(board), Qt::CrossCursor);
    // Written across a label: the stroke goes on, and so does the cross.
    pointer.move(board.form.figureView().items().pointLabels[4]->sceneBoundingRect().center());
    QCOMPARE(shown(board), Qt::CrossCursor);
    pointer.release({600, 500});
    QCOMPARE(shown(board), Qt::CrossCursor);
}

void TestCursors::neverPromisesAGrab_data()
{
    whileAButtonIsHeld_data();
}

// Over a mesh of positions around every zone, each with a real press after
// the pointer has rested there: the cursor says exactly what the press took
// hold of.
void TestCursors::neverPromisesAGrab()
{
    QFETCH(Showing, showing);
    PresentedBoard board(showing);
    QVERIFY(board.ready);
    using H = FigureDrag::Held;
    int grabs = 0, tried = 0;
    for (double y = 62.5; y < 430; y += 5.3) {
        for (double x = -5; x < 470; x += 6.1) {
            board.pointer.move({x, y});
            const Qt::CursorShape promised = shown(board);
            board.pointer.press({x, y});
            const H held = board.form.drag().dragMode();
            board.pointer.release({x, y});
            const Qt::CursorShape expected = held == H::nothing ? Qt::ArrowCursor
                : held == H::parallelP || held == H::parallelQ ? Qt::SizeVerCursor
                                                               : Qt::OpenHandCursor;
            QVERIFY2(promised == expected,
                     qPrintable(QStringLiteral("at %1, %2 the cursor is %3, the press held %4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(int(promised))
                                    .arg(heldName(held))));
            grabs += held != H::nothing;
            ++tried;
        }
    }
    // The mesh reaches into every kind of zone and beyond.
    QVERIFY(grabs > tried / 10 && grabs < tried * 9 / 10);
}

// The release that lays the last free slot's line ends line mode, and the
// pointer, still where it let go, shows at once what figure mode would do
// there: the arrows over q, not the cross of a mode that has ended.
void TestCursors::figureCursorOnceTheLastLineEndsLineMode()
{
    PresentedBoard board;
    QVERIFY(board.ready);
    for (std::size_t i = 0; i < 4; ++i)
        board.clickControl(board.c().slotBoxes[i]);
    board.clickControl(board.c().linesButton);
    QCOMPARE(board.form.mode(), Mode::lines);
    const QPointF onQ(30, 350);
    board.pointer.drag({600, 500}, onQ);
    QCOMPARE(board.form.mode(), Mode::figure);
    QCOMPARE(shown(board), Qt::SizeVerCursor);
}

void TestCursors::shownOnceThePressHasActed_data()
{
    QTest::addColumn<Hand>("hand");
    QTest::newRow("mouse") << Hand::mouse;
    QTest::newRow("finger") << Hand::finger;
    QTest::newRow("pen's tip") << Hand::penTip;
    QTest::newRow("pen's eraser end") << Hand::eraserEnd;
}

// Whatever presses, the pointer shows what the press took hold of as it
// lands, before any move: outside memo mode a pen's eraser end holds q as
// its tip does, and shows the closed hand as its tip does.
void TestCursors::shownOnceThePressHasActed()
{
    QFETCH(Hand, hand);
    PresentedBoard board;
    QVERIFY(board.ready);
    TouchScreen touch(board.form);
    Pen pen(board.form);
    const QPointF onQ(30, 350);

    switch (hand) {
    case Hand::mouse:
        board.pointer.move(onQ);
        board.pointer.press(onQ);
        break;
    case Hand::finger:
        touch.press(0, onQ);
        break;
    case Hand::penTip:
    case Hand::eraserEnd:
        pen.hover(onQ);
        QCOMPARE(shown(board), Qt::SizeVerCursor);
        pen.press(onQ, hand == Hand::penTip ? Pen::End::tip : Pen::End::eraser);
        break;
    }
    QCOMPARE(board.form.drag().dragMode(), FigureDrag::Held::parallelQ);
    QCOMPARE(shown(board), Qt::ClosedHandCursor);

    switch (hand) {
    case Hand::mouse:
        board.pointer.release(onQ);
        break;
    case Hand::finger:
        touch.release(0, onQ);
        break;
    case Hand::penTip:
    case Hand::eraserEnd:
        pen.release(onQ);
        break;
    }
    QCOMPARE(shown(board), Qt::SizeVerCursor);
}

QTEST_MAIN(TestCursors)
#include "test_cursors.moc"
