#include "StraightLines.h"

#include "model/BoardModel.h"
#include "model/LineColors.h"
#include "model/Parking.h"

#include <QtGlobal>

#include <algorithm>

namespace {

// Out of sight right of the canvas, its heights and colour kept.
void park(StraightLinesState &lines, std::size_t i)
{
    QLineF &ends = lines.ends[i];
    ends = {parkedX, ends.y1(), parkedX, ends.y2()};
}

} // namespace

StraightLines::StraightLines(BoardModel &board) : board_(board) {}

bool StraightLines::findFreeSlot()
{
    bool found = false;
    board_.editLines([&found](StraightLinesState &lines) {
        const auto free = std::find(lines.ticked.begin(), lines.ticked.end(), false);
        lines.lineSlot =
            free == lines.ticked.end() ? 0 : static_cast<int>(free - lines.ticked.begin()) + 1;
        found = lines.lineSlot != 0;
    });
    return found;
}

void StraightLines::enter(const PointerStep &step)
{
    Q_ASSERT(board_.lines().lineSlot >= 1 && board_.lines().lineSlot <= 5);
    remember(step);
    chooseColor(LineColors::white);
}

// A line still following the pointer is dropped, its slot left free: kept,
// it would stand on the board with its box clear once the next entry
// chooses another slot, and would follow the pointer with no button held.
void StraightLines::leave()
{
    dropLine();
}

// A reset in the middle of a rubber band ends it, so that no line follows
// the pointer later with no button held.
void StraightLines::reset()
{
    lineDrawing_ = false;
    // Box by box, as the teacher would clear them, then every line parked.
    for (int i = 0; i < 5; ++i)
        if (board_.lines().ticked[static_cast<std::size_t>(i)])
            setTicked(i, false);
    board_.editLines([](StraightLinesState &lines) {
        lines.lineSlot = 0;
        for (std::size_t i = 0; i < lines.ends.size(); ++i)
            park(lines, i);
    });
}

void StraightLines::dropLine()
{
    if (!lineDrawing_)
        return;
    lineDrawing_ = false;
    board_.editLines([i = slotIndex()](StraightLinesState &lines) { park(lines, i); });
}

void StraightLines::chooseColor(int i)
{
    Q_ASSERT(i >= 0 && i < int(LineColors::all.size()));
    board_.setLineColor(LineColors::all[static_cast<std::size_t>(i)]);
}

void StraightLines::setTicked(int i, bool ticked)
{
    Q_ASSERT(i >= 0 && i < 5);
    board_.editLines([i = static_cast<std::size_t>(i), ticked](StraightLinesState &lines) {
        lines.ticked[i] = ticked;
        if (!ticked)
            park(lines, i);
    });
}

std::size_t StraightLines::slotIndex() const
{
    const int slot = board_.lines().lineSlot;
    Q_ASSERT(slot >= 1 && slot <= 5);
    return static_cast<std::size_t>(slot - 1);
}

void StraightLines::pullEnd(QPointF end)
{
    board_.editLines([i = slotIndex(), end](StraightLinesState &lines) {
        lines.ends[i].setP2(end);
    });
}

void StraightLines::press(const PointerStep &step)
{
    if (step.works()) {
        const QPointF at = step.position;
        lineDrawing_ = true;
        board_.editLines([this, i = slotIndex(), at](StraightLinesState &lines) {
            lines.colors[i] = board_.lineColor();
            lines.ends[i] = QLineF(at, at);
        });
    }
    remember(step);
}

void StraightLines::move(const PointerStep &step)
{
    if (lineDrawing_)
        pullEnd(step.position);
    remember(step);
}

void StraightLines::release(const PointerStep &step)
{
    if (!lineDrawing_)
        return;
    lineDrawing_ = false;
    board_.editLines([i = slotIndex(), end = step.position](StraightLinesState &lines) {
        lines.ends[i].setP2(end);
        lines.ticked[i] = true;
    });
    findFreeSlot();
}

void StraightLines::cancel()
{
    dropLine();
}

bool StraightLines::canGoOn()
{
    return board_.lines().lineSlot != 0 || findFreeSlot();
}

Qt::CursorShape StraightLines::cursorAt(QPointF) const
{
    return Qt::CrossCursor;
}

Qt::CursorShape StraightLines::heldCursor() const
{
    return Qt::CrossCursor;
}
