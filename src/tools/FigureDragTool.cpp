#include "FigureDragTool.h"

#include "FigureDrag.h"

FigureDragTool::FigureDragTool(FigureDrag &drag) : drag_(drag) {}

void FigureDragTool::enter(const PointerStep &step)
{
    remember(step);
}

void FigureDragTool::leave() {}

void FigureDragTool::press(const PointerStep &step)
{
    if (step.works()) {
        drag_.press(step.position.x(), step.position.y());
        return;
    }
    remember(step);
}

void FigureDragTool::move(const PointerStep &step)
{
    const LastPointer &last = lastPointer();
    const double dx = step.position.x() - last.lastX;
    const float dy = static_cast<float>(step.position.y()) - last.lastY;
    drag_.moveBy(dx, dy);
    remember(step);
}

void FigureDragTool::release(const PointerStep &)
{
    drag_.release();
}

void FigureDragTool::cancel()
{
    drag_.reset();
}

Qt::CursorShape FigureDragTool::cursorAt(QPointF position) const
{
    switch (drag_.heldAt(position.x(), position.y())) {
    case FigureDrag::Held::parallelP:
    case FigureDrag::Held::parallelQ:
        return Qt::SizeVerCursor;
    case FigureDrag::Held::topOfEll:
    case FigureDrag::Held::topOfM:
    case FigureDrag::Held::copyOfM:
        return Qt::OpenHandCursor;
    case FigureDrag::Held::nothing:
        break;
    }
    return Qt::ArrowCursor;
}

Qt::CursorShape FigureDragTool::heldCursor() const
{
    return drag_.dragMode() == FigureDrag::Held::nothing ? Qt::ArrowCursor : Qt::ClosedHandCursor;
}
