#include "Grid.h"

#include "../ui/CanvasLine.h"
#include "../ui/Captions.h"
#include "../ui/Stacking.h"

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

Grid::Grid(QGraphicsScene &board, QPushButton *command4) : command4_(command4)
{
    for (std::size_t j = 0; j < Line5.size(); ++j) {
        const double y = 25.0 * static_cast<double>(j);
        Line5[j] = addGridLine(board, static_cast<int>(j), 0, y, 800, y);
    }
    for (std::size_t j = 0; j < Line6.size(); ++j) {
        const double x = 25.0 * static_cast<double>(j);
        Line6[j] = addGridLine(board, static_cast<int>(j), x, 0, x, 625);
    }
}

void Grid::toggle()
{
    const bool show = gridOn == 0;
    setShown(show);
    setBoldCaption(command4_, show);
    gridOn = show ? 1 : 0;
}

void Grid::hide()
{
    setShown(false);
}

void Grid::setShown(bool shown)
{
    for (CanvasLine *line : Line5)
        line->setVisible(shown);
    for (CanvasLine *line : Line6)
        line->setVisible(shown);
}
