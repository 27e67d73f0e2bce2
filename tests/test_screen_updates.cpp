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
    void movedLinesLeaveNothingBehind_data();
    void movedLinesLeaveNothingBehind();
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

// How many pixels of two pictures of the canvas differ by more than smoothing
// does, in any colour channel, and where they lie.
// (A repaint of part of a slanted line can smooth its edge pixels a level or
// a few differently from a repaint of the whole: Qt's rasterizer starts from
// the clip. Anything left behind or missing differs by far more.)
struct Difference
{
    int beyondSmoothing = 0;
    QRect where;
};

constexpr int smoothingLevels = 16;

Difference difference(const QImage &a, const QImage &b)
{
    Difference d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int by = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                     std::abs(qBlue(p) - qBlue(q))});
            if (by > smoothingLevels) {
                ++d.beyondSmoothing;
                d.where |= QRect(x, y, 1, 1);
            }
        }
    return d;
}

bool showsAsDrawnAfresh(const ShownBoard &board, QString *message)
{
    const QImage shown = screenCanvas(board);
    const QImage fresh = board.driver.canvasImage();
    const Difference d = difference(shown, fresh);
    *message = QStringLiteral("%1 pixels differ by more than smoothing, within (%2, %3, %4 x %5)")
                   .arg(d.beyondSmoothing)
                   .arg(d.where.x())
                   .arg(d.where.y())
                   .arg(d.where.width())
                   .arg(d.where.height());
    return shown.size() == fresh.size() && d.beyondSmoothing == 0;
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
    QVERIFY2(showsAsDrawnAfresh(board, &message), qPrintable(message));
    board.driver.release(to);
    QVERIFY2(showsAsDrawnAfresh(board, &message), qPrintable(message));
}

QTEST_MAIN(TestScreenUpdates)
#include "test_screen_updates.moc"
