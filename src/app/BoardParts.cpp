#include "BoardParts.h"

#include "figure/Figure.h"
#include "tools/Grid.h"
#include "tools/StraightLines.h"
#include "ui/Canvas.h"

BoardParts::BoardParts(Figure &figure, StraightLines &lines, Grid &grid, Canvas &canvas)
    : figure_(figure), lines_(lines), grid_(grid), canvas_(canvas)
{
}

BoardState BoardParts::state() const
{
    return {figure_.snapshot(), lines_.state(), grid_.gridOn()};
}

std::optional<std::size_t> BoardParts::unfinishedLine() const
{
    if (!lines_.lineDrawing() || lines_.lineSlot() < 1)
        return std::nullopt;
    return static_cast<std::size_t>(lines_.lineSlot() - 1);
}

const std::vector<MemoSegment> &BoardParts::writing() const
{
    return canvas_.writing();
}

QImage BoardParts::writingPicture() const
{
    return canvas_.writingPicture();
}

void BoardParts::setFigure(const FigureSnapshot &figure)
{
    figure_.restore(figure);
}

void BoardParts::setLines(const StraightLinesState &lines)
{
    lines_.restore(lines);
}

void BoardParts::setGridOn(bool gridOn)
{
    grid_.setGridOn(gridOn);
}

void BoardParts::setWriting(std::size_t kept, const std::vector<MemoSegment> &added,
                            const QImage &pictureOfAll)
{
    canvas_.restoreWriting(kept, added, pictureOfAll);
}
