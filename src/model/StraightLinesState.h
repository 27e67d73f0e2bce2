#pragma once

#include <QColor>
#include <QLineF>

#include <array>

// The five slots as a value: each line's ends and colour (a parked line keeps
// its old y ends and colour), each box's tick, and the slot of the next line.
struct StraightLinesState
{
    std::array<QLineF, 5> ends{};
    std::array<QColor, 5> colors{};
    std::array<bool, 5> ticked{};
    int lineSlot = 0; // 1 to 5, the slot the next line goes to; 0 for none

    // A new board's: every line parked outside the canvas, red, no box
    // ticked, no slot chosen.
    static StraightLinesState newBoard();

    // The same but for the heights and colours of the lines parked outside
    // the canvas, which the board does not show.
    StraightLinesState seen() const;

    // To the last bit; QLineF's own comparison has a tolerance.
    bool operator==(const StraightLinesState &other) const;
};
