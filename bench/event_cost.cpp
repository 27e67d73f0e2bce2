// Event cost and repaint scope: one pointer move on the real window, handled
// by the routing and then painted, for every kind of move a teacher makes.
// Each move is followed at once by the repaint of what it dirtied, so that a
// figure is the whole price of one event. The area of that repaint is read
// from the canvas's own paint events.
//
// A full repaint of the canvas is measured in the same run as the reference:
// machines differ and are noisy, and the ratio carries from one to the next
// where an absolute time does not.

#include "BenchMain.h"
#include "MedianSummary.h"
#include "ShownBoard.h"

#include "scene/Canvas.h"
#include "widgets/OptionButton.h"

#include <QApplication>
#include <QPaintEvent>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double canvasArea = double(Canvas::width) * Canvas::height;

// Adds up the pixels of every paint event that reaches the canvas.
class RepaintMeter : public QObject
{
public:
    explicit RepaintMeter(QWidget *viewport) { viewport->installEventFilter(this); }

    void restart()
    {
        pixels_ = 0;
        paints_ = 0;
    }
    double pixels() const { return pixels_; }
    double paints() const { return paints_; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints_;
            for (const QRect &r : static_cast<QPaintEvent *>(event)->region())
                pixels_ += double(r.width()) * r.height();
        }
        return false;
    }

private:
    double pixels_ = 0;
    double paints_ = 0;
};

// A fresh board as the teacher first sees it, with a meter on its canvas.
struct Board : ShownBoard
{
    QWidget *viewport = c().canvas->viewport();
    RepaintMeter meter{viewport};

    Board() { settle(); }

    // Runs what the last event left queued: the scene's dirty items, then
    // the repaint of the region that they marked.
    static void settle() { QCoreApplication::sendPostedEvents(); }

    // The pointer rests at `at`, then the left button goes down there.
    void pressAt(QPointF at)
    {
        driver.move(at);
        driver.press(at);
        settle();
    }
};

// Moves the pointer back and forth between a and b, one event per iteration.
void measureMoves(benchmark::State &state, Board &board, QPointF a, QPointF b)
{
    board.driver.move(a);
    Board::settle();
    board.meter.restart();
    bool atB = false;
    for (auto _ : state) {
        atB = !atB;
        board.driver.move(atB ? b : a);
        Board::settle();
    }
    using benchmark::Counter;
    state.counters["dirty_px"] = Counter(board.meter.pixels(), Counter::kAvgIterations);
    state.counters["paints"] = Counter(board.meter.paints(), Counter::kAvgIterations);
}

// Grabs at `at` and moves the held object 4 pixels along `direction` and back.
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

// One 10-pixel segment per move: a quick stroke.
const QPointF memoFrom{300, 450};
const QPointF memoTo{308, 456};

void memoSegment(benchmark::State &state)
{
    Board board;
    if (!board.enter(Mode::memo))
        state.SkipWithError("memo mode did not start");
    if (state.range(0) == 20)
        board.driver.click(board.c().penButtons[7]); // the thick eraser
    if (board.form.board().pen().width != double(state.range(0)))
        state.SkipWithError("the pen has not the width asked for");
    board.pressAt(memoFrom);
    measureMoves(state, board, memoFrom, memoTo);
}

void rubberBand(benchmark::State &state)
{
    Board board;
    if (!board.enter(Mode::lines))
        state.SkipWithError("line mode did not start");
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
    board.meter.restart();
    for (auto _ : state)
        board.viewport->repaint();
    using benchmark::Counter;
    state.counters["dirty_px"] = Counter(board.meter.pixels(), Counter::kAvgIterations);
    state.counters["paints"] = Counter(board.meter.paints(), Counter::kAvgIterations);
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
// Below the label "Ｂ'", which would take the press.
BENCHMARK_CAPTURE(drag, copy, QPointF(330, 385), sideways)->Unit(benchmark::kMicrosecond);
BENCHMARK(memoSegment)->Arg(3)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(rubberBand)->Unit(benchmark::kMicrosecond);
BENCHMARK(figureModeNothingHeld)->Unit(benchmark::kMicrosecond);

// What the summary says about each benchmark, and the targets it is held to.
struct Figure
{
    const char *name;
    const char *what;
    double maxMs;      // at most this per event
    double maxDirtyPx; // repaints at most this area per event
    const char *scopeTarget;
};

// A segment's own rectangle: its bounding box grown by half the pen and a
// pixel or two, and by the 2-pixel margin that the view adds for smoothing.
double memoBox(int width)
{
    const double reach = width / 2.0 + 2;
    const QRect box = QRectF(memoFrom, memoTo)
                          .normalized()
                          .adjusted(-reach, -reach, reach, reach)
                          .toAlignedRect()
                          .adjusted(-2, -2, 2, 2);
    return double(box.width()) * box.height();
}

const std::vector<Figure> &figures()
{
    static const std::vector<Figure> all{
        {"fullCanvasRepaint", "full canvas repaint (ref.)", 0, 0, ""},
        {"drag/p", "drag p", 1, canvasArea - 1, "< canvas"},
        {"drag/q", "drag q", 1, canvasArea - 1, "< canvas"},
        {"drag/topOfEll", "drag top of l", 1, canvasArea - 1, "< canvas"},
        {"drag/topOfM", "drag top of m", 1, canvasArea - 1, "< canvas"},
        {"dragMeasured/topOfEll", "drag top of l, readout shown", 1, canvasArea - 1, "< canvas"},
        {"dragMeasured/p", "drag p, readout shown", 1, canvasArea - 1, "< canvas"},
        {"drag/copy", "drag copy of m", 1, canvasArea - 1, "< canvas"},
        {"memoSegment/3", "memo segment, width 3", 0.25, memoBox(3), "own box"},
        {"memoSegment/20", "memo segment, width 20", 0.25, memoBox(20), "own box"},
        {"rubberBand", "rubber-band line move", 1, canvasArea - 1, "< canvas"},
        {"figureModeNothingHeld", "figure mode, nothing held", 1, canvasArea - 1, "< canvas"},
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
        double worstMs = 0;
        std::printf("\nMedians over the repetitions; each event is one pointer move, handled and "
                    "painted.\nCanvas %d x %d = %.0f px.\n\n",
                    Canvas::width, Canvas::height, canvasArea);
        std::printf("%-30s %10s %8s %7s %11s %8s %6s  %-22s %s\n", "figure", "ms/event", "x full",
                    "paints", "dirty px", "canvas", "", "target", "");
        for (const Figure &f : figures()) {
            const Median *m = find(f.name);
            if (!m)
                continue;
            const double dirtyPx = m->counter("dirty_px");
            const double ratio = refMs > 0 ? m->ms / refMs : 0;
            char target[64] = "";
            bool met = true;
            if (f.maxMs > 0) {
                worstMs = std::max(worstMs, m->ms);
                met = m->ms <= f.maxMs && dirtyPx <= f.maxDirtyPx;
                std::snprintf(target, sizeof target, "<= %.2f ms, %s", f.maxMs, f.scopeTarget);
            }
            allMet = allMet && met;
            std::printf("%-30s %10.4f %8.3f %7.2f %11.0f %7.2f%% %6s  %-22s %s\n", f.what, m->ms,
                        ratio, m->counter("paints"), dirtyPx, 100 * dirtyPx / canvasArea, "", target,
                        f.maxMs > 0 ? (met ? "ok" : "MISSED") : "");
        }
        std::printf("%-30s %10.4f %8.3f %7s %11s %8s %6s  %-22s %s\n", "worst event", worstMs,
                    refMs > 0 ? worstMs / refMs : 0, "", "", "", "", "<= 1.00 ms",
                    worstMs <= 1 ? "ok" : "MISSED");
        std::printf("\nown box: a memo segment's bounding box grown by half its width + 2 px and "
                    "by the view's 2-px margin\n(width 3: %.0f px, width 20: %.0f px).\n",
                    memoBox(3), memoBox(20));
        return allMet && worstMs <= 1;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    usePlatformUnlessSet();
    QApplication app(argc, argv);

    if (!initializeBenchmarks(argc, argv))
        return 2;

    Summary summary;
    return runBenchmarks(summary) ? 0 : 1;
}
