/*
 * Draws a path in one ink on a plain rectangle and emits clicked() for a left click on it.
 * Accepting the press makes the scene send the matching release here too, and the release decides.
 */
#include "PictureObject.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

PictureObject::PictureObject(const QSizeF &size, const QPainterPath &drawing, const QColor &ink,
                             const QColor &background, QGraphicsItem *parent)
    : QGraphicsObject(parent), size_(size), drawing_(drawing), ink_(ink), background_(background)
{
}

QRectF PictureObject::boundingRect() const
{
    return QRectF(QPointF(0, 0), size_);
}

void PictureObject::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->fillRect(boundingRect(), background_);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(drawing_, ink_);
}

void PictureObject::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
}

void PictureObject::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // After a press the item holds the mouse, so a release may come from outside its rectangle;
    // that one emits nothing.
    if (event->button() == Qt::LeftButton && boundingRect().contains(event->pos()))
        emit clicked();
}
