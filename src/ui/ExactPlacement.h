#pragma once

#include <QGraphicsItem>
#include <QPointF>

// Qt's items ignore a new position that is nearly the one they have: QPointF
// compares with a tolerance. The board reads its objects' places back, keeps
// them and gives them back after an undo, so an object takes exactly the
// numbers it is given.
inline void setPosExactly(QGraphicsItem &item, QPointF pos)
{
    const QPointF now = item.pos();
    if (now.x() == pos.x() && now.y() == pos.y())
        return;
    if (now == pos)
        item.setPos(pos + QPointF(1, 1));
    item.setPos(pos);
}
