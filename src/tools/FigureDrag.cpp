#include "FigureDrag.h"

#include "model/BoardModel.h"
#include "model/FigureEdits.h"
#include "model/ProofConstruction.h"

#include <cmath>

namespace {

// The grid's square, as "方眼" draws it.
constexpr double gridSquare = 25;

// Left of it (x = 50 included) only the parallels are grabbed.
constexpr double parallelsMargin = 50;
// A top end is grabbed within these distances of it, across and up or down.
constexpr double topEndReachX = 30;
constexpr double topEndReachY = 50;

double nearestGridLine(double coordinate)
{
    return std::round(coordinate / gridSquare) * gridSquare;
}

} // namespace

FigureDrag::FigureDrag(BoardModel &board) : board_(board) {}

bool FigureDrag::onGrid() const
{
    return board_.figureOnGrid();
}

// Left of the parallels (x = 50 included) only p and q can be grabbed; where
// their zones overlap, q wins. Right of it m wins over ℓ, and the copy over
// both. Taking hold of one zone changes nothing that a later test reads, so
// the zones can all be found before any is taken hold of.
FigureDrag::ZoneHits FigureDrag::zonesAt(double x, double y) const
{
    const FigureState &s = board_.figure().state;
    ZoneHits hits;
    const auto hit = [&hits](Held zone) { hits.zones[hits.count++] = zone; };
    if (x <= parallelsMargin) {
        if (s.pY - 50 < y && y < s.pY + 50)
            hit(Held::parallelP);
        if (s.qY - 50 < y && y < s.qY + 50)
            hit(Held::parallelQ);
        return hits;
    }
    if (std::abs(s.ell.topX - x) < topEndReachX && std::abs(s.ell.topY - y) < topEndReachY)
        hit(Held::topOfEll);
    if (std::abs(s.m.topX - x) < topEndReachX && std::abs(s.m.topY - y) < topEndReachY)
        hit(Held::topOfM);
    if (std::abs(s.copyHandleX() - x) < 50 && std::abs(s.qY - y) < 50)
        hit(Held::copyOfM);
    return hits;
}

bool FigureDrag::topEndWithinReach(double x, double y, double canvasWidth, double canvasHeight)
{
    return x + topEndReachX > parallelsMargin && x - topEndReachX < canvasWidth
           && y + topEndReachY > 0 && y - topEndReachY < canvasHeight;
}

// Every zone hit is taken hold of in turn: the lines of an overridden hit
// stay red until the release, and a crossing it measured stays stored.
void FigureDrag::press(double x, double y)
{
    dragMode_ = Held::nothing;
    const ZoneHits hits = zonesAt(x, y);
    for (std::size_t i = 0; i < hits.count; ++i)
        hold(hits.zones[i]);
}

void FigureDrag::hold(Held zone)
{
    dragMode_ = zone;
    const FigureState &s = board_.figure().state;
    switch (zone) {
    case Held::parallelP:
        board_.editFigure([](FigureSnapshot &f) { FigureEdits::holdParallel(f, 0); });
        followed_ = s.pY;
        break;
    case Held::parallelQ:
        board_.editFigure([](FigureSnapshot &f) { FigureEdits::holdParallel(f, 1); });
        followed_ = s.qY;
        break;
    case Held::topOfEll:
        board_.editFigure([](FigureSnapshot &f) { FigureEdits::holdTopEnd(f, FigureEdits::Side::ell); });
        followed_ = s.ell.topX;
        break;
    case Held::topOfM:
        board_.editFigure([](FigureSnapshot &f) { FigureEdits::holdTopEnd(f, FigureEdits::Side::m); });
        followed_ = s.m.topX;
        break;
    case Held::copyOfM:
        board_.editFigure(FigureEdits::holdCopy);
        followed_ = s.copy.shift;
        break;
    case Held::nothing:
        break;
    }
}

// Off the grid from where the object stands, as the board always moved it,
// so that the grid turned on in the middle of a drag goes on from there.
double FigureDrag::followed(double standing, double displacement)
{
    followed_ = (onGrid() ? followed_ : standing) + displacement;
    return followed_;
}

double FigureDrag::onGridIfAsked(double coordinate) const
{
    return onGrid() ? nearestGridLine(coordinate) : coordinate;
}

void FigureDrag::moveBy(double dx, float dy)
{
    const FigureState &s = board_.figure().state;
    switch (dragMode_) {
    case Held::parallelP:
        moveParallelTo(0, onGridIfAsked(followed(s.pY, dy)));
        break;
    case Held::parallelQ:
        moveParallelTo(1, onGridIfAsked(followed(s.qY, dy)));
        break;
    case Held::topOfEll:
        swingTo(FigureEdits::Side::ell, onGridIfAsked(followed(s.ell.topX, dx)));
        break;
    case Held::topOfM:
        swingTo(FigureEdits::Side::m, onGridIfAsked(followed(s.m.topX, dx)));
        break;
    case Held::copyOfM:
        slideCopyBy(dx);
        break;
    case Held::nothing:
        break;
    }
}

void FigureDrag::moveParallelTo(int i, double y)
{
    board_.editFigure([i, y](FigureSnapshot &f) { FigureEdits::moveParallelTo(f, i, y); });
}

void FigureDrag::swingTo(FigureEdits::Side side, double topX)
{
    board_.editFigure([side, topX](FigureSnapshot &f) { FigureEdits::swingTo(f, side, topX); });
}

void FigureDrag::slideCopyTo(double shift)
{
    board_.editFigure([shift](FigureSnapshot &f) { FigureEdits::slideCopyTo(f, shift); });
}

// Within the snap distance of A the copy goes through A, off the grid: A
// seldom lies on a grid point, and the construction is what the slide is
// for. Beyond it, its top end stands on the grid, wherever m's stands. Both
// go by where the pointer alone takes the copy, so that the snap lets go
// as the pointer leaves, and the grid's squares do not jump over A.
void FigureDrag::slideCopyBy(double dx)
{
    const FigureState &s = board_.figure().state;
    // Held through A, the copy stands where the pointer did not take it.
    const bool snapped = ProofConstruction::stands(s);
    followed_ = (onGrid() || snapped ? followed_ : s.copy.shift) + dx;
    const double pointer = followed_;
    if (const auto throughA = ProofConstruction::snappedOntoA(s, pointer))
        slideCopyTo(*throughA);
    else
        slideCopyTo(onGrid() ? nearestGridLine(s.m.topX + pointer) - s.m.topX : pointer);
}

void FigureDrag::release()
{
    dragMode_ = Held::nothing;
    board_.editFigure(FigureEdits::letGo);
}
