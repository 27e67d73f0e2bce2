#pragma once

#include "Tool.h"

class FigureDrag;

// Figure mode: the left press takes hold of the figure where it is, and the
// moves reshape it by the pointer's displacement from the last position
// stored. The press itself stores none, so the first move of a drag
// measures from where the pointer was last seen before it.
class FigureDragTool : public Tool
{
public:
    explicit FigureDragTool(FigureDrag &drag);

    void enter(const PointerStep &step) override;
    // Leaving keeps a hold that a button still makes: figure mode entered
    // again while it lasts goes on with it, as the board always has.
    void leave() override;
    void press(const PointerStep &step) override;
    void move(const PointerStep &step) override;
    void release(const PointerStep &step) override;
    // Forgets what the press held, with no release: the lines it held keep
    // their colour.
    void cancel() override;

    // Vertical arrows where p or q would be held, an open hand over the top
    // ends of ℓ and m and the copy of m, the arrow elsewhere; the zone test
    // is the press's own, so the pointer never promises a hold that the
    // press would not make.
    Qt::CursorShape cursorAt(QPointF position) const override;
    // A closed hand while something is held, the arrow while nothing is.
    Qt::CursorShape heldCursor() const override;

private:
    FigureDrag &drag_;
};
