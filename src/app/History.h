#pragma once

#include "HistoryBoard.h"

#include "scene/DrawingLayer.h"

#include <QObject>
#include <QUndoStack>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

struct BoardChange;
struct WritingChange;
class BoardStep;

// The board's steps, on Qt's undo stack. A step is one finished action that
// changes the board: everything from a press on the canvas until its last
// button is up (a stroke, a line, a drag), a click on a control that changes
// the board (a box, the grid, an extension), and a reset, which is a step of
// its own even in the middle of a hold. Changes of mode and of pen or colour
// are not steps. While a hold lasts, undo and redo do nothing.
//
// The history keeps at most bound() bytes; the oldest steps go first, each
// whole. A reset also keeps the picture of the writing it wiped, for an undo
// at once, while those pictures take no more than a quarter of the bound.
class History : public QObject
{
    Q_OBJECT

public:
    enum class Direction { back, forward };
    static constexpr std::size_t defaultBound = 64'000'000;

    explicit History(HistoryBoard &board, QObject *parent = nullptr);
    ~History() override;

    // The routing tells when a press on the canvas starts a hold and when
    // its last button is up.
    void holdBegan();
    void holdEnded();
    // A change made with a control. Outside a hold it is a step of its own;
    // within one, part of the hold's step. A box's tick changed by code is
    // part of the step whose code changed it. (A box shows its new tick
    // before its handler runs; the board takes it only in the handler.)
    void act(const std::function<void()> &change);
    // A reset: one step, which undo turns back whole.
    void wipe(const std::function<void()> &reset);

    void undo();
    void redo();
    bool canUndo() const;
    bool canRedo() const;
    // A hold lasts: a drag, a stroke or a rubber band.
    bool holding() const { return holding_; }

    // Whether the board is as it was last kept (as it opened, saved, or a
    // lesson opened): then ending it loses nothing. An undo back to that
    // board is kept again; a hold under way is not kept.
    bool isKept() const { return !open_ && stack_.isClean(); }
    // The board as it stands is kept now.
    void markKept();

    // Run after every undo and redo, for what the board's modes ask of the
    // state given back.
    void setAfterRestore(std::function<void()> afterRestore);

    std::size_t bytes() const;
    // Steps let go of to keep within the bound, since the start.
    std::size_t droppedSteps() const { return dropped_; }
    std::size_t bound() const { return bound_; }
    void setBound(std::size_t bound);
    const QUndoStack &stack() const { return stack_; }

    // Applies a step's state; BoardStep's undo and redo call it.
    void apply(const BoardChange &change, Direction direction);

signals:
    // canUndo(), canRedo() or holding() may have changed.
    void availabilityChanged();
    // isKept() may have changed.
    void keptChanged();
    // A step was taken, undone or redone: the board may differ.
    void stepped();

private:
    struct OpenStep
    {
        BoardState before;
        std::size_t writingCount = 0;
        std::optional<std::vector<MemoSegment>> wiped;
        QImage wipedPicture;
    };

    void open(const BoardState &before, bool wiping);
    // Ends the open step with the board as it is, or as given.
    void close(std::optional<BoardState> board = std::nullopt);
    void leaveOutUnfinishedLine(BoardState &now, const BoardState &beforeItsPress) const;
    WritingChange writingSince(OpenStep &step) const;
    void settle(const BoardState &now);
    void restore(const std::function<void()> &move);
    void keepWithinBound();
    void keepOnly(int first, int last);
    const BoardStep *stepAt(int index) const;

    HistoryBoard &board_;
    QUndoStack stack_;
    std::optional<OpenStep> open_;
    BoardState settled_; // the board as the steps on the stack left it
    std::function<void()> afterRestore_;
    std::size_t bound_ = defaultBound;
    std::size_t dropped_ = 0;
    bool holding_ = false;
    bool restoring_ = false;
    bool rebuilding_ = false;
};
