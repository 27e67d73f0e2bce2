#include "Platform.h"

#include "../app/LaunchOptions.h"

#include <QCoreApplication>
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

} // namespace Platform
