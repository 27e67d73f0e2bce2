// The board as main() starts it, ended at its first painted frame.
#include "FirstFrame.h"

#include "app/BoardApplication.h"
#include "app/BoardWindow.h"

int main(int, char *argv[])
{
    BoardApplication app(argv[0]);
    BoardWindow board;
    return showUntilFirstFrame(board);
}
