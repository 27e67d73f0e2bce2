#pragma once

#include "HistoryBoard.h"

class BoardModel;
class Canvas;
class StraightLines;

// The board as the history reads and gives it back: the board's value, the
// line still following the pointer, and the writing that the canvas's
// drawing layer keeps.
class BoardParts final : public HistoryBoard
{
public:
    BoardParts(BoardModel &board, const StraightLines &lines, Canvas &canvas);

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
    BoardModel &board_;
    const StraightLines &lines_;
    Canvas &canvas_;
};
