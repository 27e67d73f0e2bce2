#pragma once

#include "model/BoardState.h"

#include "scene/DrawingLayer.h"

#include <QImage>
#include <QUndoCommand>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

template <typename T>
struct Change
{
    T before;
    T after;
};

// What a step did to the writing: after the first `kept` segments, which it
// left alone, it took `removed` away and wrote `added`.
struct WritingChange
{
    std::size_t kept = 0;
    std::vector<MemoSegment> removed;
    std::vector<MemoSegment> added;
    // The picture of the writing that a reset wiped, so that undo gives it
    // back at once instead of drawing it afresh. Only a speed-up: the first
    // thing let go of when memory runs short.
    QImage wipedPicture;

    bool empty() const { return removed.empty() && added.empty(); }
};

// One step: the parts of the board that it changed, each before and after,
// and nothing of the parts that it left alone.
struct BoardChange
{
    std::unique_ptr<Change<FigureSnapshot>> figure;
    std::unique_ptr<Change<StraightLinesState>> lines;
    std::optional<Change<bool>> gridOn;
    WritingChange writing;

    static BoardChange between(const BoardState &before, const BoardState &after,
                               WritingChange writing);
    bool empty() const;
    // Takes in what changed outside any step since this one: the board
    // before it stays as it was, the board after it becomes `now`. `settled`
    // is the board as this step left it.
    void amend(const BoardState &settled, const BoardState &now);
    // The memory it keeps: its own blocks and what they hold, each with the
    // allocator's bookkeeping.
    std::size_t bytes() const;
    std::size_t pictureBytes() const;
};

class History;

// A step on Qt's undo stack. Pushing it does nothing, since the board has
// already taken the step; undo and redo ask the history to apply it.
class BoardStep : public QUndoCommand
{
public:
    BoardStep(std::shared_ptr<BoardChange> change, History &history);

    void undo() override;
    void redo() override;

    const std::shared_ptr<BoardChange> &change() const { return change_; }
    std::size_t bytes() const;

private:
    std::shared_ptr<BoardChange> change_;
    History &history_;
    bool taken_ = true;
};
