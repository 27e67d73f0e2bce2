/*
 * Settles the shape by the first question that answers: a press the canvas already holds, an
 * object under the pointer, the tool mode, and last the figure's grab zones.
 */
#include "CanvasCursor.h"

#include "../figure/FigureDrag.h"
#include "../ui/Canvas.h"

namespace {

Qt::CursorShape grabCursor(FigureDrag::Held held)
{
    switch (held) {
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

} // namespace

Qt::CursorShape canvasCursor(Mode mode, const FigureDrag &drag, const Canvas &canvas,
                             QPointF position)
{
    const bool tool = mode == Mode::memo || mode == Mode::lines;
    // During a hold the position is not consulted, so a closed hand stays closed even when it
    // passes over a label.
    if (canvas.holdsPointer()) {
        if (tool)
            return Qt::CrossCursor;
        return drag.dragMode() == FigureDrag::Held::nothing ? Qt::ArrowCursor
                                                            : Qt::ClosedHandCursor;
    }
    // Asked before the tool test, so the arrow wins here in memo and lines mode too.
    if (canvas.objectTakesPressAt(position))
        return Qt::ArrowCursor;
    if (tool)
        return Qt::CrossCursor;
    return grabCursor(drag.heldAt(position.x(), position.y()));
}
