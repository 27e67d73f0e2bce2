#include "Platform.h"

#include "DesktopSaveDialogs.h"

#include "../app/LaunchOptions.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>

namespace Platform {

// Debian's IPA P fonts (and, where they are installed, the layout's own fonts)
// come through fontconfig.
void loadFonts() {}

void showBoard(BoardWindow &board, const LaunchOptions &options)
{
    openBoard(board, options);
}

void endBoard(QWidget &board)
{
    board.close();
    QCoreApplication::quit();
}

std::unique_ptr<SaveDialogs> makeSaveDialogs(QWidget &board)
{
    return std::make_unique<DesktopSaveDialogs>(&board);
}

void copyPicture(const QImage &picture, QWidget &)
{
    QGuiApplication::clipboard()->setImage(picture);
}

} // namespace Platform
