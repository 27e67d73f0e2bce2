#pragma once

#include <QPointF>
#include <Qt>

// One step of the pointer on the canvas, in canvas pixels: where it is, and
// for a press the button that went down. A finger and a pen's tip press as
// the left button; so does a pen's eraser end, with `eraser` set.
struct PointerStep
{
    QPointF position;
    Qt::MouseButton button = Qt::NoButton;
    bool eraser = false;

    // Whether the press is the one that works a tool; the other buttons'
    // presses only move the pointer.
    bool works() const { return button == Qt::LeftButton; }
};
