#pragma once

#include "FigureSnapshot.h"
#include "StraightLinesState.h"

// The board as the history keeps it, but for its writing: a step keeps only
// the segments that it wrote or wiped, never a copy of all of them.
struct BoardState
{
    FigureSnapshot figure;
    StraightLinesState lines;
    bool gridOn = false;

    // The same but for what the board does not show (FigureSnapshot::seen(),
    // StraightLinesState::seen()).
    BoardState seen() const { return {figure.seen(), lines.seen(), gridOn}; }

    bool operator==(const BoardState &) const = default;
};
