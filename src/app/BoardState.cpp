#include "BoardState.h"

#include "../tools/Grid.h"

BoardState captureBoard(const BoardParts &parts)
{
    return {parts.figure.snapshot(), parts.lines.state(), parts.grid.gridOn()};
}
