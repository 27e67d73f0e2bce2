/*
 * Passes the history's reads and changes on to the board's model, the line tool and the canvas,
 * and keeps no state of its own. The three are held by reference, so they must outlive it.
 */
#include "BoardParts.h"

#include "model/BoardModel.h"
#include "scene/Canvas.h"
#include "tools/StraightLines.h"

BoardParts::BoardParts(BoardModel &board, const StraightLines &lines, Canvas &canvas)
    : board_(board), lines_(lines), canvas_(canvas)
{
}

BoardState BoardParts::state() const
{
    return board_.state();
}

std::optional<std::size_t> BoardParts::unfinishedLine() const
{
    const int slot = board_.lines().lineSlot;
    if (!lines_.lineDrawing() || slot < 1)
        return std::nullopt;
    // Slots count from 1 and the result from 0: slot 3 gives index 2.
    return static_cast<std::size_t>(slot - 1);
}

const std::vector<MemoSegment> &BoardParts::writing() const
{
    return board_.writing();
}

QImage BoardParts::writingPicture() const
{
    return canvas_.writingPicture();
}

void BoardParts::setFigure(const FigureSnapshot &figure)
{
    board_.setFigure(figure);
}

void BoardParts::setLines(const StraightLinesState &lines)
{
    board_.setLines(lines);
}

void BoardParts::setGridOn(bool gridOn)
{
    board_.setGridOn(gridOn);
}

void BoardParts::setWriting(std::size_t kept, const std::vector<MemoSegment> &added,
                            const QImage &pictureOfAll)
{
    board_.setWriting(kept, added);
    // The picture shows all the writing, so it is handed over only when nothing was kept and the
    // whole was replaced.
    if (kept == 0 && !pictureOfAll.isNull())
        canvas_.showPictureOfWriting(pictureOfAll);
}
