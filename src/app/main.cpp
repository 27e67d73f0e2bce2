#include "BoardApplication.h"
#include "BoardWindow.h"
#include "LaunchOptions.h"
#include "Lesson.h"
#include "Notice.h"
#include "Presentation.h"
#include "RecoveryCopy.h"

#include "platform/Platform.h"
#include "platform/PlatformBoard.h"
#include "platform/RecoveryStore.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// The board, launched with its options, as the platform layer asks for it.
class LaunchedBoard final : public PlatformBoard
{
public:
    LaunchedBoard(BoardWindow &board, const LaunchOptions &options)
        : board_(board), options_(options)
    {
    }

    QWidget &window() override { return board_; }
    void openAsLaunched() override { openBoard(board_, options_); }
    void stayFullScreen() override { board_.presentation().stayFullScreen(); }
    void showNotice(const QString &title, const QString &text) override
    {
        ::showNotice(board_, title, text);
    }

private:
    BoardWindow &board_;
    const LaunchOptions &options_;
};

} // namespace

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
    Platform::prepareProcess();
    Platform::loadQtTranslations();
    Platform::loadFonts();
    BoardWindow board;
    if (lesson.lesson)
        board.openLesson(*lesson.lesson);
    std::unique_ptr<RecoveryCopy> recovery;
    if (options->recoveryCopy)
        recovery = std::make_unique<RecoveryCopy>(board, Platform::makeRecoveryStore());
    LaunchedBoard launched(board, *options);
    Platform::showBoard(launched);
    // The page opened by a shared link starts from the teacher's figure.
    if (const QString fragment = Platform::openingFragment(); !fragment.isEmpty())
        board.openSharedFigure(fragment);
    // A second link opened in the same tab changes the address's fragment alone.
    Platform::onFragmentChanged([&board](const QString &fragment) {
        board.openSharedFigure(fragment, BoardWindow::LinkCame::toTheOpenBoard);
    });
    // What building and showing the board queued runs before the event loop
    // starts, as the desktop's loop would run it first anyway. The page paints
    // its first frame in an animation frame, ahead of the loop: run after that
    // frame, the queued events had the whole board painted a second time.
    QCoreApplication::sendPostedEvents();
    // Once the board shows, so that its start is as quick as ever.
    if (recovery)
        QTimer::singleShot(0, recovery.get(), &RecoveryCopy::offerLeftCopy);
    return app.exec();
}
