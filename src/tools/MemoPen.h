#pragma once

#include "Tool.h"

class BoardModel;

// Freehand writing in memo mode, with the board's chosen pen: a left press
// puts the pen down, and each move writes a segment from where the pointer
// was last stored.
class MemoPen : public Tool
{
public:
    explicit MemoPen(BoardModel &board);

    // Entering memo mode starts with the thin red pen, whatever was chosen before.
    void enter(const PointerStep &step) override;
    // Leaving it keeps the writing and ends a stroke in progress.
    void leave() override;
    // A stroke in progress ends; the board wipes the writing.
    void reset();

    // Chooses pen i of Pens::all.
    void selectPen(int i);

    // What a stroke draws with: the chosen pen, or (a pen's eraser end) the
    // wide eraser for this stroke only, the chosen pen untouched.
    enum class Nib { chosenPen, wideEraser };

    void press(const PointerStep &step) override;
    void move(const PointerStep &step) override;
    void release(const PointerStep &step) override;
    // The stroke ends; what it drew stays.
    void cancel() override;

    // A cross, wherever a stroke would start or goes on.
    Qt::CursorShape cursorAt(QPointF position) const override;
    Qt::CursorShape heldCursor() const override;

    bool penDown() const { return penDown_; }
    Nib nib() const { return nib_; }

private:
    void endStroke();

    BoardModel &board_;
    bool penDown_ = false;
    Nib nib_ = Nib::chosenPen;
};
