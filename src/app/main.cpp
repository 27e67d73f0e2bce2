#include "BoardApplication.h"
#include "Form1.h"

int main(int, char *argv[])
{
    BoardApplication app(argv[0]);
    Form1 board;
    board.show();
    return app.exec();
}
