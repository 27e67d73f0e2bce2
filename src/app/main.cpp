#include "BoardApplication.h"
#include "BoardWindow.h"
#include "LaunchOptions.h"
#include "Lesson.h"

#include "../platform/Platform.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    // The board's own arguments are read here; Qt is given none of them.
    const auto options = parseLaunchOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr, "%s\n", launchUsage());
        return 2;
    }
    // A lesson file that cannot be opened is refused before any window shows.
    const ReadLesson lesson = readLaunchLesson(*options);
    if (!lesson.failure.isEmpty()) {
        std::fprintf(stderr, "%s\n", lesson.failure.toUtf8().constData());
        return 2;
    }
    BoardApplication app(argv[0]);
    Platform::loadFonts();
    BoardWindow board;
    if (lesson.lesson)
        board.openLesson(*lesson.lesson);
    Platform::showBoard(board, *options);
    // The page opened by a shared link starts from the teacher's figure.
    if (const QString fragment = Platform::openingFragment(); !fragment.isEmpty())
        board.openSharedFigure(fragment);
    return app.exec();
}
