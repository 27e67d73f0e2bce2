#pragma once

#include <QPointF>

// Where a tool last stored the pointer. Moves measure their displacement
// from it; y is kept in single precision, as the board's arithmetic has
// always kept it (test_figure_drag pins the rounding).
struct LastPointer
{
    double lastX = 0;
    float lastY = 0;

    void store(QPointF position)
    {
        lastX = position.x();
        lastY = static_cast<float>(position.y());
    }
    QPointF position() const { return {lastX, lastY}; }
};
