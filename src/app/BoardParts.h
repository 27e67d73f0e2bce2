#pragma once

#include "BoardModel.h"

class Canvas;
class Figure;
class Grid;
class StraightLines;

// The board's model as its parts hold it: the figure, the straight lines,
// the grid and the canvas's writing, each keeping its own value and showing it.
class BoardParts final : public BoardModel
{
public:
    BoardParts(Figure &figure, StraightLines &lines, Grid &grid, Canvas &canvas);

    BoardState state() const override;
    std::optional<std::size_t> unfinishedLine() const override;
    const std::vector<MemoSegment> &writing() const override;
    QImage writingPicture() const override;

    void setFigure(const FigureSnapshot &figure) override;
    void setLines(const StraightLinesState &lines) override;
    void setGridOn(bool gridOn) override;
    void setWriting(std::size_t kept, const std::vector<MemoSegment> &added,
                    const QImage &pictureOfAll) override;

private:
    Figure &figure_;
    StraightLines &lines_;
    Grid &grid_;
    Canvas &canvas_;
};
