#include "ShownBoard.h"

#include "ui/Canvas.h"
#include "ui/OptionButton.h"

#include <QPushButton>
#include <QScreen>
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
};

namespace {

// What the screen shows of the canvas once the event loop has run.
QImage screenCanvas(const ShownBoard &board)
{
    QCoreApplication::processEvents();
    const Canvas *canvas = board.c().canvas;
    const QPoint origin = canvas->mapTo(&board.form, QPoint(0, 0));
    return board.form.screen()
        ->grabWindow(board.form.winId(), origin.x(), origin.y(), Canvas::width, Canvas::height)
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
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

QTEST_MAIN(TestScreenUpdates)
#include "test_screen_updates.moc"
