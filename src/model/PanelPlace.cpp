#include "PanelPlace.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Places are tried this many canvas pixels apart.
constexpr double searchStep = 5;
// A pixel of the board's green between the panel and what it keeps clear of.
constexpr double clearance = 2;
// A place a pixel further from home costs as much as this much more line
// covered: a little where the panel seeks to cover the least, much where it
// seeks the nearest place.
double distanceWeight(PanelSeeks seeks)
{
    return seeks == PanelSeeks::nearest ? 20 : 0.25;
}

QPointF within(QPointF at, QSizeF size, const QRectF &area)
{
    const double right = std::max(area.left(), area.right() - size.width());
    const double bottom = std::max(area.top(), area.bottom() - size.height());
    return {std::clamp(at.x(), area.left(), right), std::clamp(at.y(), area.top(), bottom)};
}

// How many of the boxes the panel at the place covers, counting no further than `limit`.
int coveredBoxes(const QRectF &panel, const std::vector<QRectF> &boxes, int limit)
{
    const QRectF withClearance = panel.adjusted(-clearance, -clearance, clearance, clearance);
    int covered = 0;
    for (const QRectF &box : boxes)
        if (withClearance.intersects(box) && ++covered > limit)
            break;
    return covered;
}

double coveredLength(const QRectF &panel, const std::vector<QLineF> &lines)
{
    double length = 0;
    for (const QLineF &line : lines)
        length += lengthWithin(line, panel);
    return length;
}

} // namespace

// Liang and Barsky's clipping of the line's parameter to each of the four edges.
double lengthWithin(const QLineF &line, const QRectF &rect)
{
    double from = 0, to = 1;
    const double dx = line.dx(), dy = line.dy();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {line.x1() - rect.left(), rect.right() - line.x1(),
                         line.y1() - rect.top(), rect.bottom() - line.y1()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return 0;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            from = std::max(from, t);
        else
            to = std::min(to, t);
        if (from > to)
            return 0;
    }
    return (to - from) * line.length();
}

QPointF panelPlace(QSizeF size, const QRectF &area, QPointF home, QPointF now,
                   const PanelSurroundings &around, PanelSeeks seeks)
{
    home = within(home, size, area);
    if (coveredBoxes(QRectF(home, size), around.keepClear, 0) == 0)
        return home;
    now = within(now, size, area);
    if (coveredBoxes(QRectF(now, size), around.keepClear, 0) == 0)
        return now;

    QPointF best = home;
    int fewest = std::numeric_limits<int>::max();
    double leastCost = std::numeric_limits<double>::infinity();
    const double right = std::max(area.left(), area.right() - size.width());
    const double bottom = std::max(area.top(), area.bottom() - size.height());
    const double weight = distanceWeight(seeks);
    const auto consider = [&](QPointF at) {
        const QRectF panel(at, size);
        const int covered = coveredBoxes(panel, around.keepClear, fewest);
        if (covered > fewest)
            return;
        const QPointF away = at - home;
        const double cost = coveredLength(panel, around.lines) +
                            weight * std::hypot(away.x(), away.y());
        if (covered < fewest || cost < leastCost) {
            fewest = covered;
            leastCost = cost;
            best = at;
        }
    };
    // Every step across the area, and its far edges.
    for (double y = area.top();; y = std::min(y + searchStep, bottom)) {
        for (double x = area.left();; x = std::min(x + searchStep, right)) {
            consider({x, y});
            if (x >= right)
                break;
        }
        if (y >= bottom)
            break;
    }
    return best;
}
