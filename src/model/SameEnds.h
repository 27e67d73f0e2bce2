#pragma once

#include <QLineF>

// Whether two lines have the same ends to the last bit: QLineF's == has a
// tolerance, and the board keeps and shows exactly the ends it is given.
inline bool sameEnds(const QLineF &a, const QLineF &b)
{
    return a.x1() == b.x1() && a.y1() == b.y1() && a.x2() == b.x2() && a.y2() == b.y2();
}
