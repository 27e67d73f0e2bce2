#include "ShownBoard.h"
#include "ShownPixels.h"

#include "scene/Canvas.h"
#include "widgets/OptionButton.h"

#include <QPushButton>
#include <QTest>

// What reaches the screen after the event loop has run, as opposed to a fresh
// rendering: on the offscreen platform a screen grab reads the window's
// backing store, which holds only what was repainted. Writing changes the
// drawing layer beneath the objects, so nothing but an explicit repaint of
// the changed area makes it show.
class TestScreenUpdates : public QObject
{
    Q_OBJECT

private slots:
    void strokeShowsAtOnce_data();
    void strokeShowsAtOnce();
    void resetWipesWritingFromScreen();
    void movedLinesLeaveNothingBehind_data();
    void movedLinesLeaveNothingBehind();
};

namespace {

// What the screen shows of the canvas once the event loop has run.
QImage screenCanvas(const ShownBoard &board)
{
    QCoreApplication::processEvents();
    return ShownPixels::asShown(board.form, board.c().canvas->viewport());
}

} // namespace

void TestScreenUpdates::strokeShowsAtOnce_data()
{
    QTest::addColumn<int>("pen");
    QTest::addColumn<QColor>("ink");
    QTest::newRow("thin red") << 0 << Ink::red;
    QTest::newRow("thick blue") << 6 << Ink::blue;
}

void TestScreenUpdates::strokeShowsAtOnce()
{
    QFETCH(int, pen);
    QFETCH(QColor, ink);
    ShownBoard board;
    QVERIFY(board.enter(Mode::memo));
    board.driver.click(board.c().penButtons[std::size_t(pen)]);
    // Away from every figure object, so that no other repaint covers it.
    board.driver.drag({550, 560}, {700, 560}, 6);

    const QImage shown = screenCanvas(board);
    QVERIFY(countPixels(shown, QRect(560, 555, 130, 10), ink) > 100);
}

void TestScreenUpdates::resetWipesWritingFromScreen()
{
    ShownBoard board;
    QVERIFY(board.enter(Mode::memo));
    board.driver.drag({550, 560}, {700, 560}, 6);
    QVERIFY(countPixels(screenCanvas(board), QRect(560, 555, 130, 10), Ink::red) > 100);

    board.driver.click(board.c().resetButton);
    QCOMPARE(countPixels(screenCanvas(board), QRect(540, 540, 180, 40), Ink::red), 0);
}

// A slanted line that moves repaints only boxes along its old and new places:
// whatever it covered must be repainted all the same. The screen after the
// drag must be the canvas drawn afresh, but for smoothing.
void TestScreenUpdates::movedLinesLeaveNothingBehind_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<int>("steps");
    // ℓ turns about (250, 350): its top at x 250 stands it upright on the way.
    QTest::newRow("top of ℓ through the upright") << Mode::figure << QPointF(400, 125)
                                                  << QPointF(150, 125) << 10;
    QTest::newRow("top of ℓ in small steps") << Mode::figure << QPointF(400, 125)
                                             << QPointF(430, 125) << 30;
    QTest::newRow("top of m") << Mode::figure << QPointF(250, 125) << QPointF(360, 125) << 7;
    QTest::newRow("copy of m") << Mode::figure << QPointF(325, 370) << QPointF(460, 430) << 9;
    QTest::newRow("straight line's rubber band")
        << Mode::lines << QPointF(100, 100) << QPointF(500, 300) << 11;
    QTest::newRow("rubber band through the level")
        << Mode::lines << QPointF(100, 400) << QPointF(700, 380) << 13;
}

void TestScreenUpdates::movedLinesLeaveNothingBehind()
{
    QFETCH(Mode, mode);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(int, steps);
    ShownBoard board;
    QVERIFY(board.enter(mode));
    board.driver.press(from);
    for (int i = 1; i <= steps; ++i) {
        board.driver.move(from + (to - from) * i / steps);
        QCoreApplication::processEvents();
    }
    // Midway, with the line still held, and after the release.
    QString message;
    const QWidget *canvas = board.c().canvas->viewport();
    QVERIFY2(ShownPixels::showsAsPaintedAfresh(board.form, &message, canvas), qPrintable(message));
    board.driver.release(to);
    QVERIFY2(ShownPixels::showsAsPaintedAfresh(board.form, &message, canvas), qPrintable(message));
}

QTEST_MAIN(TestScreenUpdates)
#include "test_screen_updates.moc"
