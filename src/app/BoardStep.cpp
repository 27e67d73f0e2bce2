#include "BoardStep.h"

#include "History.h"

namespace {

// What a general-purpose allocator keeps beside each block it hands out.
constexpr std::size_t allocation = 16;
// QUndoCommand's private data and the stack's entry for the command.
constexpr std::size_t commandBookkeeping = 96;
// A shared pointer's counts, made in one block with what it holds.
constexpr std::size_t sharedCounts = 16;

template <typename T>
std::unique_ptr<Change<T>> changeOf(const T &before, const T &after)
{
    if (before == after)
        return nullptr;
    return std::make_unique<Change<T>>(Change<T>{before, after});
}

template <typename T>
void amendPart(std::unique_ptr<Change<T>> &change, const T &settled, const T &now)
{
    if (settled == now)
        return;
    if (change)
        change->after = now;
    else
        change = changeOf(settled, now);
    if (change && change->before == change->after)
        change.reset();
}

std::size_t segmentBytes(const std::vector<MemoSegment> &segments)
{
    return segments.capacity() == 0 ? 0 : segments.capacity() * sizeof(MemoSegment) + allocation;
}

} // namespace

BoardChange BoardChange::between(const BoardState &before, const BoardState &after,
                                 WritingChange writing)
{
    BoardChange change;
    change.figure = changeOf(before.figure, after.figure);
    change.lines = changeOf(before.lines, after.lines);
    if (before.gridOn != after.gridOn)
        change.gridOn = Change<bool>{before.gridOn, after.gridOn};
    writing.removed.shrink_to_fit();
    writing.added.shrink_to_fit();
    change.writing = std::move(writing);
    return change;
}

bool BoardChange::empty() const
{
    return !figure && !lines && !gridOn && writing.empty();
}

void BoardChange::amend(const BoardState &settled, const BoardState &now)
{
    amendPart(figure, settled.figure, now.figure);
    amendPart(lines, settled.lines, now.lines);
    if (settled.gridOn != now.gridOn) {
        if (gridOn)
            gridOn->after = now.gridOn;
        else
            gridOn = Change<bool>{settled.gridOn, now.gridOn};
        if (gridOn->before == gridOn->after)
            gridOn.reset();
    }
}

std::size_t BoardChange::bytes() const
{
    std::size_t total = sizeof(BoardChange) + sharedCounts + allocation;
    if (figure)
        total += sizeof(*figure) + allocation;
    if (lines)
        total += sizeof(*lines) + allocation;
    return total + segmentBytes(writing.removed) + segmentBytes(writing.added) + pictureBytes();
}

std::size_t BoardChange::pictureBytes() const
{
    const QImage &picture = writing.wipedPicture;
    return picture.isNull() ? 0 : std::size_t(picture.sizeInBytes()) + sizeof(QImage) + allocation;
}

BoardStep::BoardStep(std::shared_ptr<BoardChange> change, History &history)
    : change_(std::move(change)), history_(history)
{
}

void BoardStep::undo()
{
    history_.apply(*change_, History::Direction::back);
}

void BoardStep::redo()
{
    if (taken_) {
        taken_ = false;
        return;
    }
    history_.apply(*change_, History::Direction::forward);
}

std::size_t BoardStep::bytes() const
{
    return sizeof(BoardStep) + allocation + commandBookkeeping + change_->bytes();
}
