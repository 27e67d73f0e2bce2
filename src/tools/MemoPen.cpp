#include "MemoPen.h"

#include "model/BoardModel.h"
#include "model/Pens.h"

#include <QtGlobal>

MemoPen::MemoPen(BoardModel &board) : board_(board) {}

void MemoPen::selectPen(int i)
{
    Q_ASSERT(i >= 0 && i < int(Pens::all.size()));
    board_.setPen(Pens::all[static_cast<std::size_t>(i)]);
}

void MemoPen::enter(const PointerStep &step)
{
    remember(step);
    selectPen(Pens::thinRed);
}

// A stroke still in progress ends with the mode, so that the next entry
// does not draw after the pointer with no button held.
void MemoPen::leave()
{
    endStroke();
}

void MemoPen::reset()
{
    endStroke();
}

void MemoPen::press(const PointerStep &step)
{
    if (step.works()) {
        penDown_ = true;
        nib_ = step.eraser ? Nib::wideEraser : Nib::chosenPen;
    }
    remember(step);
}

void MemoPen::move(const PointerStep &step)
{
    if (penDown_) {
        const QPointF from = lastPointer().position();
        const WritingPen &eraser = Pens::all[Pens::wideEraser];
        const WritingPen &pen = board_.pen();
        if (nib_ == Nib::wideEraser)
            board_.write({from, step.position, eraser.width, eraser.color});
        else
            board_.write({from, step.position, pen.width, pen.color});
    }
    remember(step);
}

void MemoPen::release(const PointerStep &)
{
    endStroke();
}

void MemoPen::cancel()
{
    endStroke();
}

void MemoPen::endStroke()
{
    penDown_ = false;
    nib_ = Nib::chosenPen;
}

Qt::CursorShape MemoPen::cursorAt(QPointF) const
{
    return Qt::CrossCursor;
}

Qt::CursorShape MemoPen::heldCursor() const
{
    return Qt::CrossCursor;
}
