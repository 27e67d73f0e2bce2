#include "ToolRouter.h"

#include "tools/Tool.h"
#include "scene/Canvas.h"

#include <QCursor>
#include <QtGlobal>

ToolRouter::ToolRouter(Canvas &canvas) : canvas_(canvas) {}

void ToolRouter::add(Mode mode, Tool &tool)
{
    Q_ASSERT(tools_.count(mode) == 0);
    tools_[mode] = &tool;
    if (mode == mode_)
        active_ = &tool;
}

void ToolRouter::setMode(Mode mode)
{
    const PointerStep seen = active().lastStep();
    active().leave();
    mode_ = mode;
    active_ = tools_.at(mode);
    active().enter(seen);
    if (modeChanged_)
        modeChanged_(mode_);
}

// A tool runs out of what it needs only when a gesture ends or the board is
// given back, so only then is it asked whether it can go on.
void ToolRouter::press(const PointerStep &step)
{
    active().press(step);
    showCursorFor(step.position);
}

void ToolRouter::move(const PointerStep &step)
{
    active().move(step);
    showCursorFor(step.position);
}

void ToolRouter::release(const PointerStep &step)
{
    active().release(step);
    endModeIfDone();
    showCursorFor(step.position);
}

void ToolRouter::boardGivenBack()
{
    for (const auto &registered : tools_)
        registered.second->cancel();
    endModeIfDone();
}

void ToolRouter::endModeIfDone()
{
    if (mode_ != home && !active().canGoOn())
        setMode(home);
}

void ToolRouter::showCursorFor(QPointF position)
{
    QWidget *viewport = canvas_.viewport();
    const Qt::CursorShape shape = cursorFor(position);
    if (viewport->cursor().shape() != shape)
        viewport->setCursor(shape);
}

// The labels and pictures take a press for themselves, whatever the mode;
// while the canvas holds the pointer, no press can reach them.
Qt::CursorShape ToolRouter::cursorFor(QPointF position) const
{
    if (canvas_.holdsPointer())
        return active().heldCursor();
    if (canvas_.objectTakesPressAt(position))
        return Qt::ArrowCursor;
    return active().cursorAt(position);
}
