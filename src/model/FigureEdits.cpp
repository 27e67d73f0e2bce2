/*
 * Builds the figure's value and carries out the steps of a drag on it. A hold step colours what is
 * grabbed and, for a transversal's top end, fixes the pivot; the move steps then change positions,
 * and letGo() only resets colours. Steps that move a parallel or a transversal end in
 * findCrossings(), since the crossings are stored beside the lines rather than worked out when
 * read.
 */
#include "FigureEdits.h"

#include "Palette.h"

#include <QtGlobal>

namespace FigureEdits {

namespace {

// The reset stands m's name picture 25 pixels further right than ℓ's; a
// drag stands both without the shift.
constexpr double mNameShift = 25;

Transversal &transversal(FigureState &s, Side side)
{
    return side == Side::ell ? s.ell : s.m;
}

double &nameLeft(FigurePlacement &placement, Side side)
{
    return side == Side::ell ? placement.ellNameLeft : placement.mNameLeft;
}

} // namespace

// ℓ and m both cross p, at height 275, at x = 300, a third of the way down, so the board opens
// with A' on A.
FigureState initialNumbers()
{
    FigureState s;
    s.pY = 275;
    s.qY = 350;
    s.rY = 500;
    s.ell = {.topX = 400, .topY = 125, .bottomX = 100, .bottomY = 575, .extensionShown = false};
    s.m = {.topX = 250, .topY = 125, .bottomX = 400, .bottomY = 575, .extensionShown = false};
    return s;
}

void findCrossings(FigureState &s)
{
    s.xA = s.ell.crossingAt(s.pY);
    s.xB = s.ell.crossingAt(s.qY);
    s.xC = s.ell.crossingAt(s.rY);
    s.xAd = s.m.crossingAt(s.pY);
    s.xBd = s.m.crossingAt(s.qY);
    s.xCd = s.m.crossingAt(s.rY);
}

FigureSnapshot setUp(const FigureState &numbers)
{
    FigureSnapshot figure;
    FigureState &s = figure.state;
    s.pY = numbers.pY;
    s.qY = numbers.qY;
    s.rY = numbers.rY;
    s.ell = {numbers.ell.topX, numbers.ell.topY, numbers.ell.bottomX, numbers.ell.bottomY};
    s.m = {numbers.m.topX, numbers.m.topY, numbers.m.bottomX, numbers.m.bottomY};
    findCrossings(s);
    s.ellPivotX = s.xB;
    s.mPivotX = s.xBd;
    figure.placement.ellNameLeft = s.ell.namePictureLeft(0);
    figure.placement.mNameLeft = s.m.namePictureLeft(mNameShift);
    figure.placement.grabbableColors.fill(BoardColors::white);
    figure.placement.grabbableColors[Grabbable::copyOfM] = BoardColors::red;
    return figure;
}

void setUp(FigureSnapshot &figure, const FigureState &numbers)
{
    const std::array<QColor, 7> held = figure.placement.grabbableColors;
    figure = setUp(numbers);
    figure.placement.grabbableColors = held;
    // Restoring the held colours also brings back the copy's old one, white after a release, so
    // its red has to be set last.
    figure.placement.grabbableColors[Grabbable::copyOfM] = BoardColors::red;
}

void toggleExtension(FigureSnapshot &figure, Side side)
{
    Transversal &t = transversal(figure.state, side);
    t.extensionShown = !t.extensionShown;
}

void holdParallel(FigureSnapshot &figure, int i)
{
    Q_ASSERT(i >= 0 && i < 2);
    figure.placement.grabbableColors[i == 0 ? Grabbable::p : Grabbable::q] = BoardColors::red;
}

void holdTopEnd(FigureSnapshot &figure, Side side)
{
    const bool ell = side == Side::ell;
    auto &colors = figure.placement.grabbableColors;
    colors[ell ? Grabbable::ell : Grabbable::m] = BoardColors::red;
    colors[ell ? Grabbable::ellExtension : Grabbable::mExtension] = BoardColors::red;
    // swingTo() turns about this stored point, since a crossing measured in mid-swing would mix
    // the new top end with the old bottom end. Moving q leaves the pivot as it was, so a swing
    // after that needs a new hold first.
    FigureState &s = figure.state;
    (ell ? s.ellPivotX : s.mPivotX) = transversal(s, side).crossingAt(s.qY);
}

void holdCopy(FigureSnapshot &figure)
{
    figure.state.copy.shown = true;
    figure.placement.grabbableColors[Grabbable::copyOfM] = BoardColors::red;
}

void letGo(FigureSnapshot &figure)
{
    figure.placement.grabbableColors.fill(BoardColors::white);
}

void moveParallelTo(FigureSnapshot &figure, int i, double y)
{
    Q_ASSERT(i >= 0 && i < 2);
    (i == 0 ? figure.state.pY : figure.state.qY) = y;
    findCrossings(figure.state);
}

void swingTo(FigureSnapshot &figure, Side side, double topX)
{
    FigureState &s = figure.state;
    Transversal &t = transversal(s, side);
    t.topX = topX;
    // The picture follows the top end before the bottom end has turned.
    nameLeft(figure.placement, side) = t.namePictureLeft(0);
    // With ℓ's top end swung from 400 to 300 about B at x = 250, height 350, the line reaches the
    // bottom height 575 at x = 200.
    t.bottomX = t.bottomAfterTurnAbout(side == Side::ell ? s.ellPivotX : s.mPivotX, s.qY);
    findCrossings(s);
}

void slideCopyTo(FigureSnapshot &figure, double shift)
{
    // The six stored crossings lie on ℓ and m, not on the copy, so they stay valid here.
    figure.state.copy.shift = shift;
}

} // namespace FigureEdits

FigureSnapshot FigureSnapshot::seen() const
{
    FigureSnapshot seen = *this;
    seen.state.ellPivotX = 0;
    seen.state.mPivotX = 0;
    // A copy still waiting is red after a reset and white after a release; blanking its colour
    // lets two such figures compare equal.
    if (!state.copy.shown)
        seen.placement.grabbableColors[Grabbable::copyOfM] = QColor();
    return seen;
}
