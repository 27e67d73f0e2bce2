#pragma once

#include <QLineF>

// An object that must vanish without being hidden is moved to this x, right
// of the canvas: its y, its colour and its visibility stay as they were.
inline constexpr double parkedX = 1000;

inline bool isParked(const QLineF &line)
{
    return line.x1() == parkedX && line.x2() == parkedX;
}
