#pragma once

#include "LastPointer.h"
#include "PointerStep.h"

#include <Qt>

// What the pointer does on the canvas while one mode is on: drag the figure,
// write, lay a line. The router hands each step to the tool of the mode and
// to no other. Each tool keeps where it last stored the pointer, and a mode
// that begins takes over where the last one left it, so that a move always
// measures from where the pointer was last seen.
class Tool
{
public:
    virtual ~Tool() = default;

    // The mode begins, the pointer last stored at the step.
    virtual void enter(const PointerStep &step) = 0;
    // The mode ends.
    virtual void leave() = 0;
    virtual void press(const PointerStep &step) = 0;
    virtual void move(const PointerStep &step) = 0;
    // A release stores no position.
    virtual void release(const PointerStep &step) = 0;
    // A gesture still in progress ends where it is, with no release.
    virtual void cancel() = 0;

    // Asked after each release, and when the board is given back: a tool that
    // can do nothing more (no slot left for a line) ends its mode, and the
    // board goes back to its first one. It may look for what it needs here.
    virtual bool canGoOn() { return true; }

    // What the pointer shows at the position: what a press there would do.
    virtual Qt::CursorShape cursorAt(QPointF position) const = 0;
    // What it shows while the canvas holds the pointer, wherever it is.
    virtual Qt::CursorShape heldCursor() const = 0;

    const LastPointer &lastPointer() const { return last_; }
    PointerStep lastStep() const { return {last_.position()}; }

protected:
    void remember(const PointerStep &step) { last_.store(step.position); }

private:
    LastPointer last_;
};
