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
    setLineExactly({x1, y1, x2, y2});
}

// Qt's line item ignores a line that is nearly the one it has (QLineF
// compares with a tolerance); the board reads its lines back, keeps them and
// gives them back after an undo, so a line takes exactly the ends it is given.
void CanvasLine::setLineExactly(const QLineF &l)
{
    const QLineF now = line();
    if (now.x1() == l.x1() && now.y1() == l.y1() && now.x2() == l.x2() && now.y2() == l.y2())
        return;
    if (now == l)
        setLine(l.translated(1, 1));
    setLine(l);
}

void CanvasLine::setX1(double x)
{
    QLineF l = line();
    l.setP1({x, l.y1()});
    setLineExactly(l);
}

void CanvasLine::setY1(double y)
{
    QLineF l = line();
    l.setP1({l.x1(), y});
    setLineExactly(l);
}

void CanvasLine::setX2(double x)
{
    QLineF l = line();
    l.setP2({x, l.y2()});
    setLineExactly(l);
}

void CanvasLine::setY2(double y)
{
    QLineF l = line();
    l.setP2({l.x2(), y});
    setLineExactly(l);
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
    flatPen_ = pen;
    flatPen_.setCapStyle(Qt::FlatCap);
}

bool CanvasLine::hasRoundEnds() const
{
    return width_ > 1 && style_ == Style::Solid;
}

void CanvasLine::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    // Wide lines are smoothed so that slanted transversals show no steps on a
    // projector; hairlines stay on whole pixels so that the grid is sharp.
    painter->setRenderHint(QPainter::Antialiasing, width_ > 1);
    if (hasRoundEnds())
        paintWithRoundEnds(painter);
    else if (width_ > 1)
        QGraphicsLineItem::paint(painter, option, widget);
    else
        paintOnWholePixels(painter, option, widget);
}

// A smoothed round-capped stroke takes the raster engine's slow general
// path, which made a drag cost more than repainting the whole canvas. A
// flat-capped line with a round dot on each end looks the same at a fraction
// of the cost. The item's own pen keeps its round caps, so that its bounds
// cover the dots.
void CanvasLine::paintWithRoundEnds(QPainter *painter) const
{
    painter->setPen(flatPen_);
    painter->drawLine(line());
    painter->setPen(Qt::NoPen);
    painter->setBrush(flatPen_.color());
    const double radius = width_ / 2.0;
    painter->drawEllipse(line().p1(), radius, radius);
    painter->drawEllipse(line().p2(), radius, radius);
}

// An unsmoothed line fills the device pixels whose centres lie within half
// its width of it, so at a ratio of 2 a hairline on y = 25 would fill device
// rows 49 and 50, half a canvas pixel above where it lies at a ratio of 1.
// Moving it to the centre of its canvas pixel's first device pixel fills
// exactly that canvas pixel at any whole ratio, and moves it nowhere at a
// ratio of 1. Only across the line, so that the dots of a dotted line keep
// their places along it.
void CanvasLine::paintOnWholePixels(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                    QWidget *widget)
{
    const qreal ratio = painter->device()->devicePixelRatio();
    const qreal shift = 0.5 - 0.5 / ratio;
    painter->save();
    painter->translate(line().dx() != 0 && line().dy() == 0 ? 0 : shift,
                       line().dy() != 0 && line().dx() == 0 ? 0 : shift);
    QGraphicsLineItem::paint(painter, option, widget);
    painter->restore();
}
