#include "FigureDrag.h"

#include "Figure.h"

#include <cmath>

FigureDrag::FigureDrag(Figure &figure) : figure_(figure) {}

void FigureDrag::press(double x, double y)
{
    dragMode_ = Held::nothing;
    if (x <= 50)
        grabParallels(y);
    else
        grabNearTopEnds(x, y);
}

// In the margin left of the parallels. Where the zones of p and q overlap,
// q wins, but both lines show red until the release.
void FigureDrag::grabParallels(double y)
{
    const FigureState &s = figure_.state();
    if (s.pY - 50 < y && y < s.pY + 50) {
        dragMode_ = Held::parallelP;
        figure_.holdParallel(0);
    }
    if (s.qY - 50 < y && y < s.qY + 50) {
        dragMode_ = Held::parallelQ;
        figure_.holdParallel(1);
    }
}

// Each later hit overrides the earlier: m over ℓ, the copy over both.
void FigureDrag::grabNearTopEnds(double x, double y)
{
    const FigureState &s = figure_.state();
    if (std::abs(s.ell.topX - x) < 30 && std::abs(s.ell.topY - y) < 50) {
        dragMode_ = Held::topOfEll;
        figure_.holdTopEnd(Figure::Side::ell);
    }
    if (std::abs(s.m.topX - x) < 30 && std::abs(s.m.topY - y) < 50) {
        dragMode_ = Held::topOfM;
        figure_.holdTopEnd(Figure::Side::m);
    }
    if (std::abs(s.copyHandleX - x) < 50 && std::abs(s.qY - y) < 50) {
        dragMode_ = Held::copyOfM;
        figure_.holdCopy();
    }
}

void FigureDrag::move(double x, double y, double lastX, float lastY)
{
    const double dx = x - lastX;
    const float dy = static_cast<float>(y) - lastY;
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
        figure_.slideCopy(dx);
        break;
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
