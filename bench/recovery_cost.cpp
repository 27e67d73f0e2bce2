// Keeping the recovery copy of a board heavy with writing: the board drawn
// at its own size, encoded as a lesson file and written whole to the user's
// state folder (QSaveFile, synced to the disk). It runs once the board has
// been still for a moment, never on the path of a move, so its figure is
// how long a press that comes at that very moment may wait.

#include "BenchMain.h"
#include "BoardDriver.h"
#include "MedianSummary.h"

#include "app/BoardPicture.h"
#include "app/BoardWindow.h"
#include "app/Controls.h"
#include "app/LessonFile.h"
#include "app/RecoveryCopy.h"
#include "platform/DesktopRecoveryStore.h"
#include "scene/Canvas.h"
#include "widgets/OptionButton.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr int strokes = 334;
constexpr int segmentsPerStroke = 30; // 10,020 segments in all

struct Board
{
    BoardWindow form;
    BoardDriver driver{form};
    QTemporaryDir folder;
    std::unique_ptr<RecoveryCopy> copy;

    Board()
    {
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            std::fprintf(stderr, "the board's window was never exposed\n");
        copy = std::make_unique<RecoveryCopy>(form, std::make_unique<DesktopRecoveryStore>(folder.path()));
        const Controls &c = form.controls();
        c.memoButton->click();
        for (int i = 0; i < strokes; ++i) {
            c.penButtons[std::size_t(i % 7)]->click();
            const double y = 20 + (i * 37) % 590;
            const double x = 430 + (i * 53) % 150;
            driver.press({x, y});
            for (int s = 1; s <= segmentsPerStroke; ++s)
                driver.move({x + 7.0 * s, y + 12 * std::sin(s * 0.4 + i)});
            driver.release({x + 7.0 * segmentsPerStroke, y});
        }
        QCoreApplication::sendPostedEvents();
    }
};

Board *board = nullptr;

// The part that the board's own thread spends before the file's write.
void lessonFile(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(LessonFile::picture(
            boardPicture(*board->form.controls().canvas, 1), board->form.lesson()));
}

void keep(benchmark::State &state)
{
    for (auto _ : state)
        board->copy->keepNow();
}

BENCHMARK(lessonFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(keep)->Unit(benchmark::kMillisecond)->UseRealTime();

class Summary : public MedianSummary
{
public:
    bool printTable() const override
    {
        std::printf("\nMedians over the repetitions, a board with %zu segments of writing.\n\n"
                    "%-40s %10s   %s\n",
                    board->form.controls().canvas->writing().size(), "figure", "ms", "target");
        bool met = true;
        if (const Median *m = find("lessonFile"))
            std::printf("%-40s %10.2f\n", "the lesson file drawn and encoded", m->ms);
        if (const Median *m = find("keep")) {
            met = m->ms <= 100;
            std::printf("%-40s %10.2f   <= 100 ms %s\n", "the recovery copy kept, written whole",
                        m->ms, met ? "ok" : "MISSED");
        }
        return met;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    usePlatformUnlessSet();
    QApplication app(argc, argv);
    if (!initializeBenchmarks(argc, argv))
        return 2;
    Board heavy;
    board = &heavy;
    Summary summary;
    return runBenchmarks(summary) ? 0 : 1;
}
