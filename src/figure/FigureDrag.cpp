#include "FigureDrag.h"

#include "Figure.h"

#include <cmath>

FigureDrag::FigureDrag(Figure &figure) : figure_(figure) {}

// Left of the parallels (x = 50 included) only p and q can be grabbed; where
// their zones overlap, q wins. Right of it m wins over ℓ, and the copy over
// both. Taking hold of one zone changes nothing that a later test reads, so
// the zones can all be found before any is taken hold of.
FigureDrag::ZoneHits FigureDrag::zonesAt(double x, double y) const
{
    const FigureState &s = figure_.state();
    ZoneHits hits;
    const auto hit = [&hits](Held zone) { hits.zones[hits.count++] = zone; };
    if (x <= 50) {
        if (s.pY - 50 < y && y < s.pY + 50)
            hit(Held::parallelP);
        if (s.qY - 50 < y && y < s.qY + 50)
            hit(Held::parallelQ);
        return hits;
    }
    if (std::abs(s.ell.topX - x) < 30 && std::abs(s.ell.topY - y) < 50)
        hit(Held::topOfEll);
    if (std::abs(s.m.topX - x) < 30 && std::abs(s.m.topY - y) < 50)
        hit(Held::topOfM);
    if (std::abs(s.copyHandleX() - x) < 50 && std::abs(s.qY - y) < 50)
        hit(Held::copyOfM);
    return hits;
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
    switch (zone) {
    case Held::parallelP:
        figure_.holdParallel(0);
        break;
    case Held::parallelQ:
        figure_.holdParallel(1);
        break;
    case Held::topOfEll:
        figure_.holdTopEnd(Figure::Side::ell);
        break;
    case Held::topOfM:
        figure_.holdTopEnd(Figure::Side::m);
        break;
    case Held::copyOfM:
        figure_.holdCopy();
        break;
    case Held::nothing:
        break;
    }
}

void FigureDrag::moveBy(double dx, float dy)
{
    switch (dragMode_) {
    case Held::parallelP:
        figure_.moveParallel(0, dy);
        break;
    case Held::parallelQ:
        figure_.moveParallel(1, dy);
        break;
    case Held::topOfEll:
        figure_.swing(Figure::Side::ell, dx);
        break;
    case Held::topOfM:
        figure_.swing(Figure::Side::m, dx);
        break;
    case Held::copyOfM:
        // The copy moves no crossing and no label.
        figure_.slideCopy(dx);
        return;
    case Held::nothing:
        break;
    }
    figure_.placePointLabels();
}

void FigureDrag::release()
{
    dragMode_ = Held::nothing;
    figure_.letGo();
}
