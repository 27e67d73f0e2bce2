#include "History.h"

#include "BoardStep.h"

#include <QSignalBlocker>
#include <QtGlobal>

#include <algorithm>

History::History(HistoryBoard &board, QObject *parent)
    : QObject(parent), board_(board), settled_(board.state())
{
    connect(&stack_, &QUndoStack::indexChanged, this, &History::availabilityChanged);
    connect(&stack_, &QUndoStack::indexChanged, this, &History::stepped);
    connect(&stack_, &QUndoStack::cleanChanged, this, &History::keptChanged);
}

void History::markKept()
{
    stack_.setClean();
}

History::~History() = default;

void History::holdBegan()
{
    if (holding_)
        return;
    holding_ = true;
    if (!open_)
        open(board_.state(), false);
    emit availabilityChanged();
    emit keptChanged();
}

void History::holdEnded()
{
    if (!holding_)
        return;
    holding_ = false;
    close();
    emit availabilityChanged();
    emit keptChanged();
}

void History::act(const std::function<void()> &change)
{
    if (open_ || restoring_) {
        change();
        return;
    }
    open(board_.state(), false);
    change();
    close();
}

// In the middle of a hold, what the hold did so far is a step, and the reset
// with the rest of the hold another: one undo gives back the board it wiped.
void History::wipe(const std::function<void()> &reset)
{
    if (restoring_) {
        reset();
        return;
    }
    BoardState now = board_.state();
    if (open_) {
        leaveOutUnfinishedLine(now, open_->before);
        close(now);
    }
    open(now, true);
    reset();
    if (!holding_)
        close();
}

// A line still following the pointer is not on the board yet: its box is
// clear, and the reset parks it. Given back, it would stand there.
void History::leaveOutUnfinishedLine(BoardState &now, const BoardState &beforeItsPress) const
{
    const std::optional<std::size_t> unfinished = board_.unfinishedLine();
    if (!unfinished)
        return;
    const std::size_t slot = *unfinished;
    now.lines.ends[slot] = beforeItsPress.lines.ends[slot];
    now.lines.colors[slot] = beforeItsPress.lines.colors[slot];
}

void History::open(const BoardState &before, bool wiping)
{
    settle(before);
    OpenStep step;
    step.before = before;
    step.writingCount = board_.writing().size();
    if (wiping) {
        step.wiped = board_.writing();
        step.wipedPicture = board_.writingPicture();
    }
    open_ = std::move(step);
}

void History::close(std::optional<BoardState> board)
{
    if (!open_)
        return;
    OpenStep step = std::move(*open_);
    open_.reset();
    const BoardState after = board ? std::move(*board) : board_.state();
    WritingChange writing = writingSince(step);
    // A release that changes only what the board does not show (it turns the
    // copy of m white outside the canvas) is no step to take back; what it
    // changed goes with the step before it.
    if (writing.empty() && step.before.seen() == after.seen())
        return;
    auto change =
        std::make_shared<BoardChange>(BoardChange::between(step.before, after, std::move(writing)));
    settled_ = after;
    stack_.push(new BoardStep(std::move(change), *this));
    keepWithinBound();
}

// Only a reset wipes writing, and a reset opens a step of its own that keeps
// all of it; any other step only writes more.
WritingChange History::writingSince(OpenStep &step) const
{
    const std::vector<MemoSegment> &writing = board_.writing();
    WritingChange change;
    if (step.wiped) {
        change.removed = std::move(*step.wiped);
        if (!change.removed.empty())
            change.wipedPicture = std::move(step.wipedPicture);
        change.added = writing;
        return change;
    }
    Q_ASSERT(writing.size() >= step.writingCount);
    change.kept = step.writingCount;
    change.added.assign(writing.begin() + static_cast<std::ptrdiff_t>(step.writingCount),
                        writing.end());
    return change;
}

// Two of the board's behaviours change it outside any step: a drag that a
// change of mode left held goes on with the pointer's moves, no button held,
// and entering line mode (or an undo that ends it) chooses a slot. Such
// changes belong to the step before them, so that undo and redo give back
// the board as it stood.
void History::settle(const BoardState &now)
{
    if (now == settled_)
        return;
    if (stack_.index() > 0) {
        stepAt(stack_.index() - 1)->change()->amend(settled_, now);
        keepWithinBound();
    }
    settled_ = now;
}

bool History::canUndo() const
{
    return !holding_ && !open_ && stack_.canUndo();
}

bool History::canRedo() const
{
    return !holding_ && !open_ && stack_.canRedo();
}

void History::undo()
{
    if (canUndo())
        restore([this] { stack_.undo(); });
}

void History::redo()
{
    if (canRedo())
        restore([this] { stack_.redo(); });
}

void History::restore(const std::function<void()> &move)
{
    settle(board_.state());
    restoring_ = true;
    move();
    if (afterRestore_)
        afterRestore_();
    restoring_ = false;
    settled_ = board_.state();
}

void History::setAfterRestore(std::function<void()> afterRestore)
{
    afterRestore_ = std::move(afterRestore);
}

void History::apply(const BoardChange &change, Direction direction)
{
    if (rebuilding_)
        return;
    const bool back = direction == Direction::back;
    if (change.figure)
        board_.setFigure(back ? change.figure->before : change.figure->after);
    if (change.lines)
        board_.setLines(back ? change.lines->before : change.lines->after);
    if (change.gridOn)
        board_.setGridOn(back ? change.gridOn->before : change.gridOn->after);
    const WritingChange &writing = change.writing;
    if (!writing.empty())
        board_.setWriting(writing.kept, back ? writing.removed : writing.added,
                          back ? writing.wipedPicture : QImage());
}

const BoardStep *History::stepAt(int index) const
{
    return static_cast<const BoardStep *>(stack_.command(index));
}

std::size_t History::bytes() const
{
    std::size_t total = 0;
    for (int i = 0; i < stack_.count(); ++i)
        total += stepAt(i)->bytes();
    return total;
}

void History::setBound(std::size_t bound)
{
    bound_ = bound;
    keepWithinBound();
}

// The pictures kept for speed take at most a quarter of the bound, the
// newest kept; short of memory they go first. Then the oldest steps that
// were taken go; should that not do, the steps furthest from being redone.
void History::keepWithinBound()
{
    std::size_t pictures = 0;
    for (int i = stack_.count() - 1; i >= 0; --i) {
        BoardChange &change = *stepAt(i)->change();
        pictures += change.pictureBytes();
        if (pictures > bound_ / 4) {
            pictures -= change.pictureBytes();
            change.writing.wipedPicture = QImage();
        }
    }
    std::size_t total = bytes();
    for (int i = 0; i < stack_.count() && total > bound_; ++i) {
        BoardChange &change = *stepAt(i)->change();
        total -= change.pictureBytes();
        change.writing.wipedPicture = QImage();
    }
    if (total <= bound_)
        return;
    int first = 0;
    int last = stack_.count();
    while (total > bound_ && first < stack_.index())
        total -= stepAt(first++)->bytes();
    while (total > bound_ && last > first)
        total -= stepAt(--last)->bytes();
    keepOnly(first, last);
}

// Qt's stack drops its oldest commands only by a count fixed while it is
// empty, so the steps kept are pushed again onto an emptied stack; pushing
// and moving the index apply nothing.
void History::keepOnly(int first, int last)
{
    std::vector<std::shared_ptr<BoardChange>> kept;
    for (int i = first; i < last; ++i)
        kept.push_back(stepAt(i)->change());
    const int index = std::clamp(stack_.index(), first, last) - first;
    // The kept board stays kept while its step is still on the stack.
    const int clean = stack_.cleanIndex();
    const bool cleanKept = clean >= first && clean <= last;
    const bool wasKept = isKept();
    dropped_ += static_cast<std::size_t>(stack_.count() - (last - first));
    {
        const QSignalBlocker quiet(&stack_);
        rebuilding_ = true;
        stack_.clear();
        for (auto &change : kept)
            stack_.push(new BoardStep(std::move(change), *this));
        if (cleanKept) {
            stack_.setIndex(clean - first);
            stack_.setClean();
        } else {
            stack_.resetClean();
        }
        stack_.setIndex(index);
        rebuilding_ = false;
    }
    emit availabilityChanged();
    if (isKept() != wasKept)
        emit keptChanged();
}
