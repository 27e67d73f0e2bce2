#pragma once

#include "Tool.h"

#include "model/StraightLinesState.h"


#include <array>
#include <cstddef>

class BoardModel;

// Up to five rubber-band straight lines over the figure, in the board's five
// slots: a left press starts a line there, the moves pull its free end, and
// the release lays it in the chosen slot and ticks its box.
class StraightLines : public Tool
{
public:
    explicit StraightLines(BoardModel &board);

    // Chooses the lowest slot whose box is clear; false when all five are used.
    bool findFreeSlot();
    // Entering line mode starts with white, whatever was chosen before.
    void enter(const PointerStep &step) override;
    // Leaving it keeps the lines; a line still being dragged is dropped.
    void leave() override;
    // Every box clear, every line parked, no slot chosen.
    void reset();

    // Chooses the colour of the lines laid next, by its button (LineColors).
    void chooseColor(int i);
    // The box of slot i ticked or cleared by the teacher: a cleared box
    // removes its line.
    void setTicked(int i, bool ticked);

    void press(const PointerStep &step) override;
    void move(const PointerStep &step) override;
    // Lays the line being dragged, and chooses the slot of the next one.
    void release(const PointerStep &step) override;
    // A line being dragged is dropped, its slot left free.
    void cancel() override;
    // Line mode goes on while a slot is free for the next line; with none
    // chosen (the last one used, or none given back by undo), it looks for one.
    bool canGoOn() override;

    // A cross, wherever a line would start or its end is pulled.
    Qt::CursorShape cursorAt(QPointF position) const override;
    Qt::CursorShape heldCursor() const override;

    bool lineDrawing() const { return lineDrawing_; }

private:
    void dropLine();
    std::size_t slotIndex() const;
    void pullEnd(QPointF end);

    BoardModel &board_;
    bool lineDrawing_ = false;
};
