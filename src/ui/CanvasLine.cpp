#include "CanvasLine.h"

#include <QPainter>
#include <QPen>

CanvasLine::CanvasLine(QGraphicsItem *parent) : QGraphicsLineItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
    applyPen(Qt::black);
}

void CanvasLine::setEnds(double x1, double y1, double x2, double y2)
{
    setLine(x1, y1, x2, y2);
}

void CanvasLine::setX1(double x)
{
    QLineF l = line();
    l.setP1({x, l.y1()});
    setLine(l);
}

void CanvasLine::setY1(double y)
{
    QLineF l = line();
    l.setP1({l.x1(), y});
    setLine(l);
}

void CanvasLine::setX2(double x)
{
    QLineF l = line();
    l.setP2({x, l.y2()});
    setLine(l);
}

void CanvasLine::setY2(double y)
{
    QLineF l = line();
    l.setP2({l.x2(), y});
    setLine(l);
}

void CanvasLine::setColor(const QColor &color)
{
    if (color != pen().color())
        applyPen(color);
}

void CanvasLine::setWidth(int width)
{
    width_ = width;
    applyPen(pen().color());
}

void CanvasLine::setStyle(Style style)
{
    style_ = style;
    applyPen(pen().color());
}

void CanvasLine::applyPen(const QColor &color)
{
    QPen pen(color, width_);
    if (style_ == Style::Dotted) {
        // Every other pixel, as a dotted hairline is on a board of squares.
        pen.setDashPattern({1.0, 1.0});
        pen.setCapStyle(Qt::FlatCap);
    } else {
        // Wide lines meet at the crossings with round ends, like a chalk line.
        pen.setCapStyle(width_ > 1 ? Qt::RoundCap : Qt::FlatCap);
    }
    setPen(pen);
}

void CanvasLine::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    // Hairlines stay on whole pixels so that the grid is sharp; wide lines are
    // smoothed so that slanted transversals do not show steps on a projector.
    const bool smooth = width_ > 1;
    painter->setRenderHint(QPainter::Antialiasing, smooth);
    if (smooth) {
        QGraphicsLineItem::paint(painter, option, widget);
        return;
    }
    // An unsmoothed line fills the device pixels whose centres lie within
    // half its width of it, so at a ratio of 2 a hairline on y = 25 would
    // fill device rows 49 and 50, half a canvas pixel above where it lies at
    // a ratio of 1. Moving it to the centre of its canvas pixel's first
    // device pixel fills exactly that canvas pixel at any whole ratio, and
    // moves it nowhere at a ratio of 1. Only across the line, so that the
    // dots of a dotted line keep their places along it.
    const qreal ratio = painter->device()->devicePixelRatio();
    const qreal shift = 0.5 - 0.5 / ratio;
    painter->save();
    painter->translate(line().dx() != 0 && line().dy() == 0 ? 0 : shift,
                       line().dy() != 0 && line().dx() == 0 ? 0 : shift);
    QGraphicsLineItem::paint(painter, option, widget);
    painter->restore();
}
