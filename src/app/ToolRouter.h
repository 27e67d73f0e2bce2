#pragma once

#include "Mode.h"

#include "tools/PointerStep.h"

#include <QPointF>

#include <functional>
#include <map>

class Canvas;
class Tool;

// Hands each pointer step on the canvas to the tool of the mode, and then
// shows what the pointer would do next: the tool that took the step chooses
// the cursor, after the step, whatever else listens to the canvas.
//
// A tool is one registration: add() names its mode. Figure mode is the
// board's own, where it starts and where a tool that can go no further
// leaves it.
class ToolRouter
{
public:
    static constexpr Mode home = Mode::figure;

    explicit ToolRouter(Canvas &canvas);

    void add(Mode mode, Tool &tool);

    Mode mode() const { return mode_; }
    const Tool &tool() const { return *active_; }
    // Leaves the tool of the current mode and enters the tool of the new
    // one, which takes over where the pointer was last stored.
    void setMode(Mode mode);
    // Told the mode after every change of mode.
    void setModeChanged(std::function<void(Mode)> changed) { modeChanged_ = std::move(changed); }

    void press(const PointerStep &step);
    void move(const PointerStep &step);
    void release(const PointerStep &step);

    // The board given back by undo or redo: no gesture that a change of mode
    // left behind goes on (a hold of the figure would drag the figure given
    // back with no button held), and a tool that can no longer go on ends
    // its mode.
    void boardGivenBack();

private:
    Tool &active() const { return *active_; }
    void endModeIfDone();
    void showCursorFor(QPointF position);
    Qt::CursorShape cursorFor(QPointF position) const;

    Canvas &canvas_;
    std::map<Mode, Tool *> tools_;
    Mode mode_ = home;
    std::function<void(Mode)> modeChanged_;
    Tool *active_ = nullptr; // the tool of mode_, looked up once at each change of mode
};
