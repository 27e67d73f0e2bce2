/*
 * Turns the arguments into options, reads the lesson they name and shows the window. The options
 * come first, since the other two steps work from them. An empty `lessonFile` stands for no file,
 * and reading then gives neither a lesson nor a failure.
 */
#include "LaunchOptions.h"

#include "BoardWindow.h"
#include "FileNames.h"
#include "LessonFile.h"
#include "Presentation.h"


#include <string_view>

std::optional<LaunchOptions> parseLaunchOptions(int argc, const char *const argv[])
{
    LaunchOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        // The first plain argument becomes the file. A second one, an empty one or an unknown
        // option voids the whole result: `a.png b.png` gives nothing.
        if (argument == "--fullscreen")
            options.fullScreen = true;
        else if (argument == "--no-recovery")
            options.recoveryCopy = false;
        else if (argument.empty() || argument.front() == '-' || !options.lessonFile.isEmpty())
            return std::nullopt;
        else
            options.lessonFile = QByteArray(argv[i]);
    }
    return options;
}

const char *launchUsage()
{
    return "usage: heikousen [--fullscreen] [--no-recovery] [FILE.png]";
}

ReadLesson readLaunchLesson(const LaunchOptions &options)
{
    if (options.lessonFile.isEmpty())
        return {};
    ReadLesson read = LessonFile::readNamedFile(options.lessonFile);
    if (!read.lesson)
        read.failure = QStringLiteral("heikousen: %1: %2")
                           .arg(oneLineFileName(options.lessonFile), read.failure.simplified());
    return read;
}

void openBoard(BoardWindow &board, const LaunchOptions &options)
{
    if (options.fullScreen)
        board.presentation().enterFullScreen();
    else
        board.show();
}
