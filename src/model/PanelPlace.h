#pragma once

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <vector>

// What a panel over the figure must leave to be seen: the boxes that it may
// not cover (the figure's names, points and marks), and the lines that it
// had better cover little of.
struct PanelSurroundings
{
    std::vector<QRectF> keepClear;
    std::vector<QLineF> lines;
};

// How a panel that must move on chooses among the places that cover the
// fewest of the boxes: the one that covers the least length of the lines,
// weighed against its distance from home, or the one nearest home.
enum class PanelSeeks { leastCovering, nearest };

// Where a panel of the given size stands within the area: at home (where
// the teacher last put it) while there it covers none of the boxes to keep
// clear; otherwise where it stands now, if that covers none; otherwise at
// the place that covers the fewest, chosen among those as asked. Each place
// lies wholly within the area, where the area holds the panel.
QPointF panelPlace(QSizeF size, const QRectF &area, QPointF home, QPointF now,
                   const PanelSurroundings &around, PanelSeeks seeks = PanelSeeks::leastCovering);

// The length of the line that lies within the rectangle.
double lengthWithin(const QLineF &line, const QRectF &rect);
