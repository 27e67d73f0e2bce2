/*
 * Makes, reduces and compares the values of the five line slots, so that two boards can be
 * compared exactly or, through seen(), by what they show.
 */
#include "StraightLinesState.h"

#include "Palette.h"
#include "Parking.h"
#include "SameEnds.h"

#include <algorithm>

StraightLinesState StraightLinesState::newBoard()
{
    StraightLinesState board;
    board.ends.fill(QLineF(parkedX, 0, parkedX, 0));
    board.colors.fill(BoardColors::red);
    return board;
}

StraightLinesState StraightLinesState::seen() const
{
    StraightLinesState seen = *this;
    for (std::size_t i = 0; i < seen.ends.size(); ++i) {
        QLineF &line = seen.ends[i];
        // Parked lines all get one position and an invalid colour, so boards that differ only
        // there compare equal.
        if (isParked(line)) {
            line = QLineF(parkedX, 0, parkedX, 0);
            seen.colors[i] = QColor();
        }
    }
    return seen;
}

bool StraightLinesState::operator==(const StraightLinesState &other) const
{
    return std::equal(ends.begin(), ends.end(), other.ends.begin(), sameEnds) &&
           colors == other.colors && ticked == other.ticked && lineSlot == other.lineSlot;
}
