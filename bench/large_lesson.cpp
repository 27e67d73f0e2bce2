// A lesson at the reader's bound, 200,000 segments of writing: how long
// opening it, copying and saving the board, and going full screen on a
// 3840 x 2160 screen take, and the longest time any of them holds the
// board's event loop. Each is timed three times; the figure is the median.

#include "app/BoardPicture.h"
#include "app/BoardWindow.h"
#include "app/LessonFile.h"
#include "app/Presentation.h"
#include "platform/SaveDialogs.h"
#include "scene/Canvas.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The strokes below are built 50 segments at a time, so 200,000 makes 4,000 strokes. Keep it a
// multiple of 50, because the division rounds down while the report prints this number as it
// stands.
constexpr int segments = 200'000;

// Takes the lesson of a fresh board as it is and only adds writing to it. It builds a window, so
// the application object must exist before the call.
QByteArray heavyLessonFile()
{
    BoardWindow board;
    Lesson lesson = board.lesson();
    // The fixed seed gives the same strokes on every run, so that figures from different runs can
    // be compared.
    QRandomGenerator random(7);
    const QColor colors[] = {QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 0, 255)};
    // Strokes of 50 segments at whole and half pixels, as a pointer gives
    // them: within the reader's bound of text.
    for (int stroke = 0; stroke < segments / 50; ++stroke) {
        QPointF at(random.bounded(806) + 0.5, random.bounded(630));
        for (int i = 0; i < 50; ++i) {
            // Each step is a whole number from -60 to 60 both ways, so a stroke begun at x = 10.5
            // stays on half pixels: 10.5 + 25 = 35.5. Nothing holds the points inside the 806 x
            // 630 picture.
            const QPointF to = at + QPointF(random.bounded(121) - 60, random.bounded(121) - 60);
            // Strokes 3, 7, 11 and so on are 20 wide in the same green that fills the picture
            // below; the others are 6 wide and take their colour from the stroke's number modulo
            // 3.
            lesson.writing.push_back({at, to, stroke % 4 == 3 ? 20.0 : 6.0, stroke % 4 == 3 ? QColor(0, 128, 0) : colors[stroke % 3]});
            at = to;
        }
    }
    QImage picture(806, 630, QImage::Format_RGB32);
    picture.fill(QColor(0, 128, 0));
    return LessonFile::picture(picture, lesson);
}

// How long a step takes until it is done (what the teacher waits for), and
// the longest the board's event loop went unanswered on the way (what the
// teacher feels): a timer that fires whenever the loop is free notes the
// gaps between its turns.
struct Timing
{
    double doneMs = 0;
    double longestBlockMs = 0;
};

// Runs start, then turns the event loop until done answers true, for about 60 seconds at most.
// Since done is asked only between turns, the time includes the rest of the turn in which the work
// ended.
Timing timed(const std::function<void()> &start, const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    qint64 lastTurn = 0;
    qint64 longest = 0;
    QTimer turns;
    QObject::connect(&turns, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - lastTurn);
        lastTurn = now;
    });
    // With an interval of 0 the timer fires on each free turn of the loop. It is set going before
    // start, and lastTurn is still 0, so a start that works for 120 ms without returning counts as
    // a gap of at least 120 ms.
    turns.start(0);
    start();
    while (!done() && clock.elapsed() < 60'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    const qint64 end = clock.nsecsElapsed();
    // The stretch after the timer's last turn counts too; otherwise a block that finishes the work
    // would go unseen.
    longest = std::max(longest, end - lastTurn);
    return {double(end) / 1e6, double(longest) / 1e6};
}

// The after step puts the board back between runs and stays outside the timed figure.
Timing median(const std::function<Timing()> &run, const std::function<void()> &after = {})
{
    std::vector<Timing> runs;
    for (int i = 0; i < 3; ++i) {
        runs.push_back(run());
        if (after)
            after();
    }
    std::sort(runs.begin(), runs.end(),
              [](const Timing &a, const Timing &b) { return a.doneMs < b.doneMs; });
    // Runs of 90, 70 and 80 ms give the run of 80. Its longest block comes from that same run and
    // is not a median of its own.
    return runs[1];
}

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Saves where the benchmark says, and notes that the file is written.
struct SavingTo : SaveDialogs
{
    QString path;
    bool saved = false;

    QString chooseFile(const QString &) override { return path; }
    bool confirmReplace(const QString &) override { return true; }
    void showFailure(const QString &) override {}
    // Sets the flag that the wait for the save looks at, and answers true with the same
    // assignment.
    bool written(const QString &) override { return saved = true; }
};

// Finds the command by its exact text in the menu. If that text changes, the program ends with
// status 2 rather than timing nothing.
QAction *command(BoardWindow &board, const QString &text)
{
    for (QAction *action : board.findChildren<QAction *>())
        if (action->text() == text)
            return action;
    std::fprintf(stderr, "no command %s\n", qPrintable(text));
    std::exit(2);
}

} // namespace

int main(int argc, char *argv[])
{
    // Qt reads the platform when the application object is built, so this must come first. A
    // platform already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" BOARD_BENCH_SCREEN);
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QString path = folder.filePath("heavy.png");
    {
        // The inner scope closes the file, and so flushes it, before anything reads it by its
        // path.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(heavyLessonFile());
    }
    BoardWindow board;
    board.show();
    if (!QTest::qWaitForWindowExposed(&board))
        return 2;
    settle();

    const Canvas &canvas = *board.controls().canvas;
    bool whole = true;
    // A share below 1 turns the flag off again, so a partly drawn board never counts as finished.
    QObject::connect(&canvas, &Canvas::writingDrawnAfresh, [&](double share) { whole = share >= 1; });
    const auto wholeAgain = [&] { return whole && !canvas.writingPicture().isNull(); };

    QElapsedTimer readClock;
    readClock.start();
    // Read once and the result dropped, so this row is no median and has no figure for a block.
    LessonFile::readFile(path);
    const double read = double(readClock.nsecsElapsed()) / 1e6;
    const Timing open = median([&] {
        return timed(
            [&] {
                // Cleared before the lesson is opened; left true from an earlier drawing, it would
                // end the wait at once.
                whole = false;
                board.openLessonFile(path);
            },
            wholeAgain);
    });
    bool copied = false;
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, [&] { copied = true; });
    const Timing copy = median([&] {
        return timed(
            [&] {
                // Cleared before the trigger, so the wait works whether the clipboard changes
                // during the trigger or later.
                copied = false;
                command(board, QStringLiteral("コピー"))->trigger();
            },
            [&] { return copied; });
    });
    auto dialogs = std::make_unique<SavingTo>();
    // The reference is taken before ownership moves to the board. Moving the pointer leaves the
    // object where it is, so the flag can still be read through it.
    SavingTo &saving = *dialogs;
    saving.path = folder.filePath("saved.png");
    board.setSaveDialogs(std::move(dialogs));
    const Timing save = median([&] {
        return timed(
            [&] {
                saving.saved = false;
                command(board, QStringLiteral("画像を保存…"))->trigger();
            },
            [&] { return saving.saved; });
    });
    const Timing fullScreen = median(
        [&] {
            return timed(
                [&] {
                    whole = false;
                    board.presentation().enterFullScreen();
                },
                wholeAgain);
        },
        [&] {
            board.presentation().leaveFullScreen();
            settle();
            // Times nothing of use: it only waits for the writing to be whole again at the
            // window's size, so that drawing left over does not run into the next run.
            timed([] {}, wholeAgain);
        });
    const double longest = std::max({open.longestBlockMs, copy.longestBlockMs,
                                     save.longestBlockMs, fullScreen.longestBlockMs});
    std::printf("A lesson of %d segments of writing (%lld bytes), medians of 3, in ms:\n\n", segments,
                static_cast<long long>(QFile(path).size()));
    std::printf("%-44s %10s %14s\n", "", "done", "longest block");
    std::printf("%-44s %10.1f\n", "read from the file", read);
    const auto row = [](const char *what, const Timing &timing) {
        std::printf("%-44s %10.1f %14.1f\n", what, timing.doneMs, timing.longestBlockMs);
    };
    row("opened, its writing drawn", open);
    row("copy: the picture drawn, on the clipboard", copy);
    row("save: the picture drawn, encoded, written", save);
    row("full screen on 3840 x 2160, writing drawn", fullScreen);
    std::printf("%-44s %10.1f   target <= 500 ms: %s\n", "the longest the board left events waiting",
                longest, longest <= 500 ? "ok" : "MISSED");
    // The same limit as in the line printed above; change both together. Exactly 500 ms still
    // passes.
    return longest <= 500 ? 0 : 1;
}
