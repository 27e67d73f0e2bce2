// The board full screen on a 3840 x 2160 screen, enlarged 3.14 times: one
// pointer move handled and painted for every kind of move a teacher makes,
// and going full screen with 10,000 memo segments on the board, to the first
// full frame. A full repaint of the enlarged canvas is measured in the same
// run as the reference.

#include "BenchMain.h"
#include "BoardDriver.h"
#include "MedianSummary.h"

#include "app/BoardWindow.h"
#include "app/Presentation.h"
#include "scene/Canvas.h"
#include "widgets/OptionButton.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Whether a paint of the canvas has covered all of it since the last restart.
class FullPaintWatch : public QObject
{
public:
    explicit FullPaintWatch(QWidget *viewport) : viewport_(viewport)
    {
        viewport->installEventFilter(this);
    }
    void restart() { seen_ = false; }
    bool seen() const { return seen_; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint &&
            static_cast<QPaintEvent *>(event)->region().contains(viewport_->rect()))
            seen_ = true;
        return false;
    }

private:
    QWidget *viewport_;
    bool seen_ = false;
};

void settle()
{
    QCoreApplication::sendPostedEvents();
}

// Waits for the canvas's next full paint; each round of events paints and
// then sends the frame to the screen before returning.
bool waitForFullFrame(const FullPaintWatch &watch)
{
    QElapsedTimer waited;
    waited.start();
    while (!watch.seen()) {
        QCoreApplication::processEvents();
        if (waited.elapsed() > 5000)
            return false;
    }
    return true;
}

// The board as the teacher opens it, then full screen.
struct Board
{
    BoardWindow form;
    BoardDriver driver{form};
    FullPaintWatch watch{form.controls().canvas->viewport()};

    Board()
    {
        form.show();
        if (!QTest::qWaitForWindowActive(&form))
            std::fprintf(stderr, "the board's window was never active\n");
        enterFullScreen();
    }

    bool enterFullScreen()
    {
        watch.restart();
        QTest::keyClick(&form, Qt::Key_F11);
        return waitForFullFrame(watch);
    }

    bool leaveFullScreen()
    {
        watch.restart();
        QTest::keyClick(&form, Qt::Key_Escape);
        return waitForFullFrame(watch);
    }

    void pressAt(QPointF at)
    {
        driver.move(at);
        driver.press(at);
        settle();
    }
};

void measureMoves(benchmark::State &state, Board &board, QPointF a, QPointF b)
{
    board.driver.move(a);
    settle();
    bool atB = false;
    for (auto _ : state) {
        atB = !atB;
        board.driver.move(atB ? b : a);
        settle();
    }
}

// With `measured`, the lengths and ratios shown ("長さと比"), which follow every move.
void drag(benchmark::State &state, QPointF at, QPointF direction, bool measured = false)
{
    Board board;
    if (measured) {
        QTest::keyClick(&board.form, Qt::Key_R);
        if (!board.form.board().readout().shown)
            state.SkipWithError("the readout did not show");
    }
    board.pressAt(at);
    measureMoves(state, board, at, at + 4 * direction);
}

void dragMeasured(benchmark::State &state, QPointF at, QPointF direction)
{
    drag(state, at, direction, true);
}

void memoSegment(benchmark::State &state)
{
    Board board;
    const Controls &c = board.form.controls();
    c.memoButton->click();
    if (state.range(0) == 20)
        c.penButtons[7]->click();
    board.pressAt({300, 450});
    measureMoves(state, board, {300, 450}, {308, 456});
}

void rubberBand(benchmark::State &state)
{
    Board board;
    board.form.controls().linesButton->click();
    board.pressAt({100, 100});
    measureMoves(state, board, {500, 400}, {504, 403});
}

void figureModeNothingHeld(benchmark::State &state)
{
    Board board;
    measureMoves(state, board, {600, 500}, {604, 503});
}

void fullCanvasRepaint(benchmark::State &state)
{
    Board board;
    QWidget *viewport = board.form.controls().canvas->viewport();
    for (auto _ : state)
        viewport->repaint();
}

// 10,000 segments of strokes back and forth over the whole canvas, with
// every pen and both erasers, written through the memo pen.
void writeTenThousandSegments(Board &board)
{
    const Controls &c = board.form.controls();
    c.memoButton->click();
    int segments = 0;
    for (int stroke = 0; segments < 10000; ++stroke) {
        c.penButtons[std::size_t(stroke % 8)]->click();
        const double y = 20 + (stroke * 37) % 590;
        board.driver.move({10, y});
        board.driver.press({10, y});
        for (int i = 1; i <= 100 && segments < 10000; ++i, ++segments)
            board.driver.move({10 + 7.8 * i, y + 15 * std::sin(i * 0.3)});
        board.driver.release({790, y});
    }
    c.memoButton->click();
    settle();
}

// From F11 to the first frame that shows the whole canvas full screen.
void enterFullScreenWithWriting(benchmark::State &state)
{
    Board board;
    board.leaveFullScreen();
    writeTenThousandSegments(board);
    if (board.form.controls().canvas->writing().size() != 10000)
        state.SkipWithError("the board has not 10,000 segments");
    for (auto _ : state) {
        state.PauseTiming();
        board.leaveFullScreen();
        state.ResumeTiming();
        if (!board.enterFullScreen())
            state.SkipWithError("no full frame within 5 s");
    }
}

BENCHMARK(fullCanvasRepaint)->Unit(benchmark::kMicrosecond);
const QPointF vertical{0, 1}, sideways{1, 0};
BENCHMARK_CAPTURE(drag, p, QPointF(30, 260), vertical)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(drag, q, QPointF(30, 380), vertical)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(drag, topOfEll, QPointF(400, 125), sideways)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(drag, topOfM, QPointF(250, 125), sideways)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(dragMeasured, topOfEll, QPointF(400, 125), sideways)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(dragMeasured, p, QPointF(30, 260), vertical)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(drag, copy, QPointF(330, 385), sideways)->Unit(benchmark::kMicrosecond);
BENCHMARK(memoSegment)->Arg(3)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(rubberBand)->Unit(benchmark::kMicrosecond);
BENCHMARK(figureModeNothingHeld)->Unit(benchmark::kMicrosecond);
BENCHMARK(enterFullScreenWithWriting)->Unit(benchmark::kMillisecond)->Iterations(5);

struct Figure
{
    const char *name;
    const char *what;
    double maxMs; // 0: the reference
};

const std::vector<Figure> &figures()
{
    static const std::vector<Figure> all{
        {"fullCanvasRepaint", "full canvas repaint (ref.)", 0},
        {"drag/p", "drag p", 2},
        {"drag/q", "drag q", 2},
        {"drag/topOfEll", "drag top of l", 2},
        {"drag/topOfM", "drag top of m", 2},
        {"dragMeasured/topOfEll", "drag top of l, readout shown", 2},
        {"dragMeasured/p", "drag p, readout shown", 2},
        {"drag/copy", "drag copy of m", 2},
        {"memoSegment/3", "memo segment, width 3", 0.25},
        {"memoSegment/20", "memo segment, width 20", 0.25},
        {"rubberBand", "rubber-band line move", 2},
        {"figureModeNothingHeld", "figure mode, nothing held", 2},
        {"enterFullScreenWithWriting", "full screen, 10,000 segments", 150},
    };
    return all;
}

// The medians against their targets, in a table.
class Summary : public MedianSummary
{
public:
    bool printTable() const override
    {
        const Median *ref = find("fullCanvasRepaint");
        const double refMs = ref ? ref->ms : 0;
        bool allMet = true;
        double worstMove = 0;
        std::printf("\nFull screen on 3840 x 2160 (scale %.3f). Medians over the repetitions; "
                    "each move is\nhandled and painted.\n\n",
                    Presentation::fittingScale({3840, 2160}));
        std::printf("%-32s %10s %8s  %-12s %s\n", "figure", "ms", "x full", "target", "");
        for (const Figure &f : figures()) {
            const Median *m = find(f.name);
            if (!m) {
                if (f.maxMs > 0) {
                    std::printf("%-32s %10s %8s  <= %-9.2f MISSING\n", f.what, "-", "-", f.maxMs);
                    allMet = false;
                }
                continue;
            }
            const double ms = m->ms;
            const bool met = f.maxMs == 0 || ms <= f.maxMs;
            if (f.maxMs == 2)
                worstMove = std::max(worstMove, ms);
            allMet = allMet && met;
            char target[32] = "";
            if (f.maxMs > 0)
                std::snprintf(target, sizeof target, "<= %.2f ms", f.maxMs);
            std::printf("%-32s %10.4f %8.3f  %-12s %s\n", f.what, ms, refMs > 0 ? ms / refMs : 0,
                        target, f.maxMs > 0 ? (met ? "ok" : "MISSED") : "");
        }
        std::printf("%-32s %10.4f %8.3f  %-12s %s\n", "worst pointer move", worstMove,
                    refMs > 0 ? worstMove / refMs : 0, "<= 2.00 ms",
                    worstMove <= 2 ? "ok" : "MISSED");
        return allMet && worstMove <= 2;
    }
};

// The offscreen platform says on every change of the window's fixed size
// that it keeps no size hints; the figures are what is wanted here.
QtMessageHandler otherMessages = nullptr;

void withoutSizeHintNotes(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.contains(QLatin1String("propagateSizeHints")))
        return;
    if (otherMessages)
        otherMessages(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

} // namespace

int main(int argc, char *argv[])
{
    otherMessages = qInstallMessageHandler(withoutSizeHintNotes);
    // One screen of 3840 x 2160 on Qt's offscreen platform.
    usePlatformUnlessSet("offscreen:configfile=" BOARD_BENCH_SCREEN);
    QApplication app(argc, argv);
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    if (screen != QSize(3840, 2160))
        std::fprintf(stderr, "the screen is %d x %d, not 3840 x 2160\n", screen.width(),
                     screen.height());

    if (!initializeBenchmarks(argc, argv))
        return 2;

    Summary summary;
    return runBenchmarks(summary) ? 0 : 1;
}
