// A lesson at the reader's bound, 200,000 segments of writing: how long
// opening it, copying and saving the board, and going full screen on a
// 3840 x 2160 screen take, and the longest time any of them holds the
// board's event loop. Each is timed three times; the figure is the median.

#include "app/BoardPicture.h"
#include "app/BoardWindow.h"
#include "app/LessonFile.h"
#include "app/Presentation.h"
#include "ui/Canvas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int segments = 200'000;

QByteArray heavyLessonFile()
{
    BoardWindow board;
    Lesson lesson = board.lesson();
    QRandomGenerator random(7);
    const QColor colors[] = {QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 0, 255)};
    // Strokes of 50 segments at whole and half pixels, as a pointer gives
    // them: within the reader's bound of text.
    for (int stroke = 0; stroke < segments / 50; ++stroke) {
        QPointF at(random.bounded(806) + 0.5, random.bounded(630));
        for (int i = 0; i < 50; ++i) {
            const QPointF to = at + QPointF(random.bounded(121) - 60, random.bounded(121) - 60);
            lesson.writing.push_back({at, to, stroke % 4 == 3 ? 20.0 : 6.0, stroke % 4 == 3 ? QColor(0, 128, 0) : colors[stroke % 3]});
            at = to;
        }
    }
    QImage picture(806, 630, QImage::Format_RGB32);
    picture.fill(QColor(0, 128, 0));
    return LessonFile::picture(picture, lesson);
}

double medianMs(const std::function<void()> &step, const std::function<void()> &after = {})
{
    std::vector<double> ms;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer timer;
        timer.start();
        step();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (after)
            after();
    }
    std::sort(ms.begin(), ms.end());
    return ms[1];
}

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" BOARD_BENCH_SCREEN);
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QString path = folder.filePath("heavy.png");
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(heavyLessonFile());
    }
    BoardWindow board;
    board.show();
    if (!QTest::qWaitForWindowExposed(&board))
        return 2;
    settle();

    const double read = medianMs([&] { LessonFile::readFile(path); });
    const double open = medianMs([&] { board.openLessonFile(path); settle(); });
    const double copy = medianMs([&] { boardPicture(*board.controls().canvas); });
    const double save = medianMs([&] {
        LessonFile::picture(boardPicture(*board.controls().canvas), board.lesson());
    });
    const double fullScreen = medianMs(
        [&] {
            board.presentation().enterFullScreen();
            settle();
            board.repaint();
        },
        [&] {
            board.presentation().leaveFullScreen();
            settle();
        });
    const double longest = std::max({open, copy, save, fullScreen});
    std::printf("A lesson of %d segments of writing (%lld bytes), medians of 3, in ms:\n\n", segments,
                static_cast<long long>(QFile(path).size()));
    std::printf("%-40s %10.1f\n", "read from the file", read);
    std::printf("%-40s %10.1f\n", "opened on the board, painted", open);
    std::printf("%-40s %10.1f\n", "copy: the picture drawn", copy);
    std::printf("%-40s %10.1f\n", "save: the picture drawn and encoded", save);
    std::printf("%-40s %10.1f\n", "full screen on 3840 x 2160, painted", fullScreen);
    std::printf("%-40s %10.1f   target <= 500 ms: %s\n", "the longest the board holds its loop",
                longest, longest <= 500 ? "ok" : "MISSED");
    return longest <= 500 ? 0 : 1;
}
