// Undo, redo and copy on the real window, and the history's memory. A step
// undone or redone is measured with the repaint it causes, on one board that
// carries a lesson's writing: what undo draws afresh, and what copy draws at
// twice the size, grows with it.
//
// The history's memory is what it counts for itself, set beside the heap that
// the same steps took (glibc's mallinfo2, where there is one), and against
// its bound.

#include "BenchMain.h"
#include "BoardDriver.h"
#include "MedianSummary.h"

#include "app/BoardPicture.h"
#include "app/BoardWindow.h"
#include "app/Controls.h"
#include "app/History.h"
#include "scene/Canvas.h"
#include "widgets/OptionButton.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// A board full of writing: strokes of 30 segments in the pens' widths, an
// eraser stroke now and then.
constexpr int lessonStrokes = 200;
constexpr int segmentsPerStroke = 30;

struct Board
{
    BoardWindow form;
    BoardDriver driver{form};

    Board()
    {
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            std::fprintf(stderr, "the board's window was never exposed\n");
        settle();
    }

    static void settle() { QCoreApplication::sendPostedEvents(); }

    // Right of the point labels and ℓ's name picture, which would take the press.
    void stroke(int i)
    {
        const double y = 20 + (i * 37) % 590;
        const double x = 430 + (i * 53) % 150;
        driver.press({x, y});
        for (int s = 1; s <= segmentsPerStroke; ++s)
            driver.move({x + 7.0 * s, y + 12 * std::sin(s * 0.4 + i)});
        driver.release({x + 7.0 * segmentsPerStroke, y});
    }

    void writeStrokes(int count, int first = 0)
    {
        const Controls &c = form.controls();
        if (form.mode() != Mode::memo)
            c.memoButton->click();
        for (int i = first; i < first + count; ++i) {
            c.penButtons[std::size_t(i % 11 == 10 ? 7 : i % 7)]->click();
            stroke(i);
        }
    }

    // Writing, lines, the grid and a swung transversal.
    void lesson()
    {
        writeStrokes(lessonStrokes);
        const Controls &c = form.controls();
        c.linesButton->click();
        driver.drag({450, 20}, {750, 40});
        driver.drag({100, 600}, {700, 560});
        c.linesButton->click();
        c.gridButton->click();
        driver.move({400, 125});
        driver.drag({400, 125}, {440, 125});
        settle();
    }
};

// Each iteration undoes (or redoes) the step, repainted; going the other way
// again is not measured.
void measure(benchmark::State &state, Board &board, bool undo)
{
    History &history = board.form.history();
    if (!undo) {
        history.undo();
        Board::settle();
    }
    for (auto _ : state) {
        if (undo)
            history.undo();
        else
            history.redo();
        Board::settle();
        state.PauseTiming();
        if (undo)
            history.redo();
        else
            history.undo();
        Board::settle();
        state.ResumeTiming();
    }
    if (!history.canUndo() && !history.canRedo())
        state.SkipWithError("the history holds no step");
}

// Built once: the benchmarks share it and leave it as they found it, with
// the last stroke of the lesson on top of the history.
Board *lessonBoard = nullptr;

void stroke(benchmark::State &state)
{
    measure(state, *lessonBoard, state.range(0) == 0);
}

// 0: undo, 1: redo, 2: undo once the history has let go of the picture of
// the writing that the reset wiped, so that undo draws it afresh.
void reset(benchmark::State &state)
{
    Board &board = *lessonBoard;
    History &history = board.form.history();
    board.form.controls().resetButton->click();
    if (state.range(0) == 2)
        history.setBound(history.bytes() - 1);
    Board::settle();
    measure(state, board, state.range(0) != 1);
    history.undo();
    history.setBound(History::defaultBound);
    Board::settle();
}

void copy(benchmark::State &state)
{
    for (auto _ : state) {
        QGuiApplication::clipboard()->setImage(boardPicture(*lessonBoard->form.controls().canvas));
        Board::settle();
    }
}

BENCHMARK(stroke)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(reset)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(copy)->Unit(benchmark::kMillisecond)->UseRealTime();

struct Target
{
    const char *name;
    const char *what;
    double maxMs;
};

const std::vector<Target> targets{
    {"stroke/0", "undo of a stroke", 16},
    {"stroke/1", "redo of a stroke", 16},
    {"reset/0", "undo of a reset", 16},
    {"reset/1", "redo of a reset", 16},
    {"reset/2", "undo of a reset, drawn afresh", 0},
    {"copy", "copy, 1612 x 1260", 100},
};

// The medians against their targets, in a table.
class Summary : public MedianSummary
{
public:
    bool printTable() const override
    {
        std::printf("\nMedians over the repetitions, each with the repaint it causes, on a board "
                    "with %d strokes of %d segments,\ntwo straight lines, the grid and a swung "
                    "transversal.\n\n%-28s %10s   %s\n",
                    lessonStrokes + 1, segmentsPerStroke, "figure", "ms", "target");
        bool allMet = true;
        for (const Target &t : targets) {
            const Median *m = find(t.name);
            if (!m)
                continue;
            if (t.maxMs == 0) {
                std::printf("%-28s %10.2f\n", t.what, m->ms);
                continue;
            }
            const bool met = m->ms <= t.maxMs;
            allMet = allMet && met;
            std::printf("%-28s %10.2f   <= %.0f ms %s\n", t.what, m->ms, t.maxMs,
                        met ? "ok" : "MISSED");
        }
        return allMet;
    }
};

std::size_t heapInUse()
{
#if defined(__GLIBC__)
    return mallinfo2().uordblks;
#else
    return 0;
#endif
}

// 50 rounds of 20 strokes and a reset: 1,000 strokes and 50 resets.
bool printMemory()
{
    Board board;
    History &history = board.form.history();
    const std::size_t heapBefore = heapInUse();
    for (int round = 0; round < 50; ++round) {
        board.writeStrokes(20, round * 20);
        board.form.controls().resetButton->click();
    }
    Board::settle();
    const std::size_t heap = heapInUse() - heapBefore;
    const double mb = 1e-6;
    const bool met = history.bytes() <= history.bound() && history.droppedSteps() == 0;
    std::printf("\nHistory after 1,000 strokes of %d segments and 50 resets: %d steps, %.2f MB "
                "counted",
                segmentsPerStroke, history.stack().count(), double(history.bytes()) * mb);
    if (heap > 0)
        std::printf(" (the heap grew by %.2f MB meanwhile)", double(heap) * mb);
    std::printf(", none dropped: %s; bound %.0f MB %s\n", history.droppedSteps() == 0 ? "yes" : "no",
                double(history.bound()) * mb, met ? "ok" : "MISSED");
    return met;
}

} // namespace

int main(int argc, char *argv[])
{
    usePlatformUnlessSet();
    QApplication app(argc, argv);

    if (!initializeBenchmarks(argc, argv))
        return 2;

    Board lesson;
    lesson.lesson();
    lesson.writeStrokes(1, lessonStrokes);
    lessonBoard = &lesson;

    Summary summary;
    bool met = runBenchmarks(summary);
    met = printMemory() && met;
    return met ? 0 : 1;
}
