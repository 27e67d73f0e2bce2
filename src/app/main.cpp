#include "BoardApplication.h"
#include "BoardWindow.h"

int main(int, char *argv[])
{
    BoardApplication app(argv[0]);
    BoardWindow board;
    board.show();
    return app.exec();
}
