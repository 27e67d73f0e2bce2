#pragma once

#include <QColor>
#include <QPointF>

// One straight piece of a memo stroke, in canvas pixels, with the width and
// colour of the pen that drew it (an eraser's colour is the board's).
struct MemoSegment
{
    QPointF from;
    QPointF to;
    double width = 1;
    QColor color;

    bool operator==(const MemoSegment &) const = default;
};
