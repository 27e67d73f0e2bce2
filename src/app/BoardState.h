#pragma once

#include "figure/Figure.h"
#include "tools/StraightLines.h"

// The board as a value, but for its writing: a step keeps only the segments
// that it wrote or wiped, never a copy of all of them.
struct BoardState
{
    FigureSnapshot figure;
    StraightLinesState lines;
    bool gridOn = false;

    bool operator==(const BoardState &) const = default;
};

// The same but for the colours and heights of lines parked outside the canvas.
bool looksTheSame(const BoardState &a, const BoardState &b);
