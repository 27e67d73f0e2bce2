#include "BoardApplication.h"
#include "Form1.h"

#include "../platform/Platform.h"

int main(int, char *argv[])
{
    BoardApplication app(argv[0]);
    Platform::loadFonts();
    Form1 board;
    Platform::showBoard(board);
    return app.exec();
}
