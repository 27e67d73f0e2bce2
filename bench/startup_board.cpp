// The board as main() starts it, ended at its first painted frame.
#include "FirstFrame.h"

#include "app/Form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Form1 board;
    return showUntilFirstFrame(board);
}
