#include "BoardApplication.h"
#include "BoardWindow.h"

#include "../platform/Platform.h"

int main(int, char *argv[])
{
    BoardApplication app(argv[0]);
    Platform::loadFonts();
    BoardWindow board;
    Platform::showBoard(board);
    return app.exec();
}
