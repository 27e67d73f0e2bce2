#include "BoardState.h"

#include "ui/Parking.h"

namespace {

bool parked(double x1, double x2)
{
    return x1 == parkedX && x2 == parkedX;
}

// What of the state cannot be seen: a parked line's colour and heights, and
// the points that ℓ and m turn about, which every grab of a top end finds again.
BoardState withoutWhatIsParked(BoardState state)
{
    state.figure.state.ellPivotX = 0;
    state.figure.state.mPivotX = 0;
    if (!state.figure.state.copy.shown)
        state.figure.placement.grabbableColors.back() = QColor();
    for (std::size_t i = 0; i < state.lines.ends.size(); ++i) {
        QLineF &ends = state.lines.ends[i];
        if (parked(ends.x1(), ends.x2())) {
            ends = QLineF(parkedX, 0, parkedX, 0);
            state.lines.colors[i] = QColor();
        }
    }
    return state;
}

} // namespace

bool looksTheSame(const BoardState &a, const BoardState &b)
{
    return withoutWhatIsParked(a) == withoutWhatIsParked(b);
}
