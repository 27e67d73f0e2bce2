#include "Platform.h"

#include <QCoreApplication>
#include <QWidget>

namespace Platform {

// Debian's IPA P fonts (and, where they are installed, the layout's own fonts)
// come through fontconfig.
void loadFonts() {}

void showBoard(QWidget &board)
{
    board.show();
}

void endBoard(QWidget &board)
{
    board.close();
    QCoreApplication::quit();
}

} // namespace Platform
