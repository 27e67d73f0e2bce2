/*
 * Creates the grid's lines once, in the constructor, and afterwards only shows or hides them
 * together. The scene owns the lines from addItem on; the arrays merely point at them, so show
 * must not be called once the scene is gone.
 */
#include "GridView.h"

#include "CanvasLine.h"
#include "Stacking.h"

#include <QGraphicsScene>

namespace {

CanvasLine *addGridLine(QGraphicsScene &board, int j, double x1, double y1, double x2, double y2)
{
    auto *line = new CanvasLine;
    line->hide();
    // Odd j is dotted: j = 3 lies at 75, while j = 4 lies at 100 and is solid.
    line->setStyle(j % 2 == 1 ? CanvasLine::Style::Dotted : CanvasLine::Style::Solid);
    line->setEnds(x1, y1, x2, y2);
    line->setZValue(Stacking::grid);
    board.addItem(line);
    return line;
}

} // namespace

GridView::GridView(QGraphicsScene &board)
{
    // The last line, j = 25, falls on y = 625, where the vertical lines end.
    for (std::size_t j = 0; j < horizontal_.size(); ++j) {
        const double y = 25.0 * static_cast<double>(j);
        horizontal_[j] = addGridLine(board, static_cast<int>(j), 0, y, 800, y);
    }
    for (std::size_t j = 0; j < vertical_.size(); ++j) {
        const double x = 25.0 * static_cast<double>(j);
        vertical_[j] = addGridLine(board, static_cast<int>(j), x, 0, x, 625);
    }
}

void GridView::show(bool gridOn)
{
    for (CanvasLine *line : horizontal_)
        line->setVisible(gridOn);
    for (CanvasLine *line : vertical_)
        line->setVisible(gridOn);
}
