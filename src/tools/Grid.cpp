#include "Grid.h"

#include "ui/CanvasLine.h"
#include "ui/Captions.h"
#include "ui/Stacking.h"

#include <QGraphicsScene>
#include <QPushButton>

namespace {

CanvasLine *addGridLine(QGraphicsScene &board, int j, double x1, double y1, double x2, double y2)
{
    auto *line = new CanvasLine;
    line->hide();
    line->setStyle(j % 2 == 1 ? CanvasLine::Style::Dotted : CanvasLine::Style::Solid);
    line->setEnds(x1, y1, x2, y2);
    line->setZValue(Stacking::grid);
    board.addItem(line);
    return line;
}

} // namespace

Grid::Grid(QGraphicsScene &board, QPushButton *gridButton) : gridButton_(gridButton)
{
    for (std::size_t j = 0; j < horizontal_.size(); ++j) {
        const double y = 25.0 * static_cast<double>(j);
        horizontal_[j] = addGridLine(board, static_cast<int>(j), 0, y, 800, y);
    }
    for (std::size_t j = 0; j < vertical_.size(); ++j) {
        const double x = 25.0 * static_cast<double>(j);
        vertical_[j] = addGridLine(board, static_cast<int>(j), x, 0, x, 625);
    }
}

void Grid::toggle()
{
    setGridOn(!gridOn_);
}

void Grid::reset()
{
    setGridOn(false);
}

void Grid::setGridOn(bool gridOn)
{
    setShown(gridOn);
    setBoldCaption(gridButton_, gridOn);
    gridOn_ = gridOn;
}

void Grid::setShown(bool shown)
{
    for (CanvasLine *line : horizontal_)
        line->setVisible(shown);
    for (CanvasLine *line : vertical_)
        line->setVisible(shown);
}
