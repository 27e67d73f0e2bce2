#pragma once

#include "model/BoardState.h"
#include "model/MemoSegment.h"

#include <QImage>

#include <cstddef>
#include <optional>
#include <vector>

// The board's state as values, as the history reads, keeps and gives it
// back: the figure, the straight lines, the grid and the writing. Each
// value has one owner, which shows it; given a value here, the scene
// follows.
class HistoryBoard
{
public:
    virtual ~HistoryBoard() = default;

    virtual BoardState state() const = 0;
    // The slot of a line still following the pointer, which is not on the
    // board yet; none while no line is.
    virtual std::optional<std::size_t> unfinishedLine() const = 0;
    // What has been written, as its segments, oldest first.
    virtual const std::vector<MemoSegment> &writing() const = 0;
    // The picture of the writing as it is, drawing nothing; null when there is none.
    virtual QImage writingPicture() const = 0;

    virtual void setFigure(const FigureSnapshot &figure) = 0;
    virtual void setLines(const StraightLinesState &lines) = 0;
    virtual void setGridOn(bool gridOn) = 0;
    // Keeps the first `kept` segments and writes `added` after them. All of
    // the writing given back at once can come with the picture drawn of it.
    virtual void setWriting(std::size_t kept, const std::vector<MemoSegment> &added,
                            const QImage &pictureOfAll) = 0;
};
