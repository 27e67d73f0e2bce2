#include "CanvasLine.h"

#include "DevicePixels.h"
#include "ShownColors.h"

#include <QBrush>
#include <QGraphicsScene>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPen>

#include <algorithm>
#include <cmath>

CanvasLine::CanvasLine(QGraphicsItem *parent) : QGraphicsLineItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
    applyPen(Qt::black);
}

void CanvasLine::setEnds(double x1, double y1, double x2, double y2)
{
    setLineExactly({x1, y1, x2, y2});
}

namespace {

bool isSlanted(const QLineF &line)
{
    return line.dx() != 0 && line.dy() != 0;
}

} // namespace

// The board reads its lines back, keeps them and gives them back after an
// undo, so a line takes exactly the ends it is given (QLineF's == has a
// tolerance).
void CanvasLine::setLineExactly(const QLineF &l)
{
    const QLineF now = line_;
    if (now.x1() == l.x1() && now.y1() == l.y1() && now.x2() == l.x2() && now.y2() == l.y2())
        return;
    if (isSlanted(now) && isSlanted(l) && scene() && isVisible()) {
        // The scene has no index to tell, and no other item depends on this
        // one's bounds: only what it covered and will cover is repainted.
        Q_ASSERT(scene()->itemIndexMethod() == QGraphicsScene::NoIndex);
        invalidateAlong(now, l);
        line_ = l;
        bounds_.reset();
        return;
    }
    prepareGeometryChange();
    line_ = l;
    bounds_.reset();
    update();
}

// Boxes along the line's old and new places, each around a piece of both no
// longer than a band and grown by half the pen and a pixel for the
// smoothing: together they hold every pixel that the line and its round ends
// painted and will paint. A line that moved a little, as under the pointer,
// is covered by one chain of boxes around both places; one that jumped far,
// by a chain along each.
void CanvasLine::invalidateAlong(const QLineF &was, const QLineF &will) const
{
    constexpr double band = 48; // canvas pixels along the longer axis
    const auto longer = [](const QLineF &l) {
        return std::max(std::abs(l.dx()), std::abs(l.dy()));
    };
    const auto near = [](QPointF a, QPointF b) {
        return std::abs(a.x() - b.x()) <= band && std::abs(a.y() - b.y()) <= band;
    };
    const auto piece = [](const QLineF &l, int i, int pieces) {
        return QRectF(l.pointAt(static_cast<double>(i) / pieces),
                      l.pointAt(static_cast<double>(i + 1) / pieces))
            .normalized();
    };
    const double margin = pen().widthF() / 2 + 1;
    const auto invalidate = [this, margin](const QRectF &box) {
        scene()->update(mapRectToScene(box.adjusted(-margin, -margin, margin, margin)));
    };
    // Each piece of a and the same piece of b in one box.
    const auto chain = [&](const QLineF &a, const QLineF &b) {
        const int pieces =
            std::max(1, static_cast<int>(std::ceil(std::max(longer(a), longer(b)) / band)));
        for (int i = 0; i < pieces; ++i)
            invalidate(piece(a, i, pieces) | piece(b, i, pieces));
    };
    if (near(was.p1(), will.p1()) && near(was.p2(), will.p2())) {
        chain(was, will);
    } else {
        chain(was, was);
        chain(will, will);
    }
}

// Every point of the stroke lies within half the pen of the segment, its
// round ends too. (Qt's line item takes the bounds of its stroked outline,
// which for a line of no length, a dot laid by a click, is the point alone:
// the dot was then repainted only in a small square around it.)
QRectF CanvasLine::boundingRect() const
{
    if (!bounds_) {
        const double half = pen().widthF() / 2;
        bounds_ = QRectF(line_.p1(), line_.p2()).normalized().adjusted(-half, -half, half, half);
    }
    return *bounds_;
}

QPainterPath CanvasLine::shape() const
{
    QPainterPath path;
    if (line_ == QLineF())
        return path;
    path.moveTo(line_.p1());
    path.lineTo(line_.p2());
    const QPen outline = pen();
    if (outline == Qt::NoPen)
        return path;
    QPainterPathStroker stroker;
    stroker.setCapStyle(outline.capStyle());
    // A zero width would give the stroker's default of one.
    stroker.setWidth(outline.widthF() <= 0.0 ? 0.00000001 : outline.widthF());
    stroker.setJoinStyle(outline.joinStyle());
    stroker.setMiterLimit(outline.miterLimit());
    QPainterPath stroke = stroker.createStroke(path);
    stroke.addPath(path);
    return stroke;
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
    if (color != color_)
        applyPen(color);
}

void CanvasLine::showColor()
{
    if (ShownColors::shown(color_) != pen().color()) {
        applyPen(color_);
        update();
    }
}

void CanvasLine::setWidth(int width)
{
    width_ = width;
    applyPen(color_);
}

void CanvasLine::setStyle(Style style)
{
    style_ = style;
    applyPen(color_);
}

void CanvasLine::applyPen(const QColor &color)
{
    color_ = color;
    QPen pen(ShownColors::shown(color), width_);
    if (style_ == Style::Dotted) {
        // Every other pixel, as a dotted hairline is on a board of squares.
        pen.setDashPattern({1.0, 1.0});
        pen.setCapStyle(Qt::FlatCap);
    } else {
        // Wide lines meet at the crossings with round ends, like a chalk line.
        pen.setCapStyle(width_ > 1 ? Qt::RoundCap : Qt::FlatCap);
    }
    setPen(pen);
    bounds_.reset();
    flatPen_ = pen;
    flatPen_.setCapStyle(Qt::FlatCap);
}

bool CanvasLine::hasRoundEnds() const
{
    return width_ > 1 && style_ == Style::Solid;
}

bool CanvasLine::isAxisAligned() const
{
    return (line().dx() == 0) != (line().dy() == 0);
}

// One canvas pixel to one device pixel, a wide line keeps the smoothed edges
// that the board has always drawn it with, also between whole pixels.
bool CanvasLine::wholePixelsWanted(const QTransform &toDevice) const
{
    if (toDevice.type() > QTransform::TxScale)
        return false;
    return width_ == 1 || toDevice.type() == QTransform::TxScale;
}

void CanvasLine::paintPlain(QPainter *painter) const
{
    painter->setPen(pen());
    painter->drawLine(line_);
}

void CanvasLine::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // Wide lines are smoothed so that slanted transversals show no steps on a
    // projector; lines along the axes, the grid and the parallels among
    // them, lie on whole device pixels so that they are sharp at any scale.
    painter->setRenderHint(QPainter::Antialiasing, width_ > 1);
    if (isAxisAligned() && wholePixelsWanted(painter->deviceTransform()))
        paintOnWholePixels(painter);
    else if (hasRoundEnds())
        paintWithRoundEnds(painter);
    else
        paintPlain(painter);
}

// A smoothed round-capped stroke takes the raster engine's slow general
// path, which made a drag cost more than repainting the whole canvas. A
// flat-capped line with a round dot on each end looks the same at a fraction
// of the cost. The item's own pen keeps its round caps, so that its bounds
// cover the dots. A repaint of several rectangles is stroked only across
// those near the line.
void CanvasLine::paintWithRoundEnds(QPainter *painter) const
{
    const QRegion repainted = painter->paintEngine()->systemClip();
    if (repainted.rectCount() <= 1) {
        strokeWithRoundEnds(painter, std::nullopt);
        return;
    }
    const QRect reach = repaintedNear(repainted, painter->deviceTransform());
    if (reach.isEmpty())
        return;
    painter->save();
    if (reach != repainted.boundingRect()) {
        const QTransform world = painter->worldTransform();
        paintInDevicePixels(*painter);
        painter->setClipRect(reach, Qt::IntersectClip);
        painter->setWorldTransform(world);
    }
    strokeWithRoundEnds(painter, reach);
    painter->restore();
}

// The line and the dots at its ends, but for a dot wholly outside the device
// pixels that the repaint reaches, if it is limited to some.
void CanvasLine::strokeWithRoundEnds(QPainter *painter, const std::optional<QRect> &reach) const
{
    painter->setPen(flatPen_);
    painter->drawLine(line_);
    painter->setPen(Qt::NoPen);
    painter->setBrush(flatPen_.color());
    const double radius = width_ / 2.0;
    for (const QPointF end : {line_.p1(), line_.p2()}) {
        const QRectF dot(end.x() - radius, end.y() - radius, 2 * radius, 2 * radius);
        if (!reach || painter->deviceTransform().mapRect(dot).intersects(*reach))
            painter->drawEllipse(dot);
    }
}

namespace {

// Whether the segment passes through the box: Liang and Barsky's clipping,
// side by side.
bool passesThrough(const QLineF &segment, const QRectF &box)
{
    double from = 0;
    double to = 1;
    const auto side = [&from, &to](double towards, double room) {
        if (towards == 0)
            return room >= 0;
        const double t = room / towards;
        if (towards < 0)
            from = std::max(from, t);
        else
            to = std::min(to, t);
        return from <= to;
    };
    return side(-segment.dx(), segment.x1() - box.left()) &&
           side(segment.dx(), box.right() - segment.x1()) &&
           side(-segment.dy(), segment.y1() - box.top()) &&
           side(segment.dy(), box.bottom() - segment.y1());
}

} // namespace

// The device pixels of a repaint of several rectangles that the line may
// touch: those that it passes through or near, together. A transversal's
// move repaints a chain of small boxes along it, whose bounds span the other
// transversal's whole height; stroked through those bounds, every row of it
// was rasterized only for the repaint's clip to throw most of them away.
QRect CanvasLine::repaintedNear(const QRegion &repainted, const QTransform &toDevice) const
{
    const QLineF onDevice = toDevice.map(line_);
    // The stroke and its end dots lie within half the width of the segment;
    // two pixels more for the smoothed edges.
    const double margin = width_ * std::sqrt(std::abs(toDevice.determinant())) / 2 + 2;
    QRect reach;
    for (const QRect &rect : repainted) {
        if (passesThrough(onDevice, QRectF(rect).adjusted(-margin, -margin, margin, margin)))
            reach |= rect;
    }
    return reach;
}

namespace {

// Dots as long as the line is thick with gaps as long, one period of them.
QBrush dottedBrush(const QColor &color, int thickness, bool horizontal)
{
    QImage period(horizontal ? QSize(2 * thickness, 1) : QSize(1, 2 * thickness),
                  QImage::Format_ARGB32_Premultiplied);
    period.fill(Qt::transparent);
    for (int i = 0; i < thickness; ++i)
        period.setPixelColor(horizontal ? QPoint(i, 0) : QPoint(0, i), color);
    return QBrush(period);
}

} // namespace

// At a scale of s canvas pixels to the device pixel, a line straight across
// a fractional number of device pixels would be drawn one or two pixels
// thick depending on where it lies, and smoothed into a blur. Along the axes
// it is drawn on whole device pixels instead, its thickness its width times
// the scale rounded (at least one pixel), so that every grid line is as
// thick as the next and the parallels keep their width as they move. A
// hairline fills the device pixels of the canvas pixel right of or below its
// coordinate, as it does at a scale of 1; a wide line is centred on it. The
// dots of a dotted line are as long as the line is thick, with gaps as long.
void CanvasLine::paintOnWholePixels(QPainter *painter) const
{
    const QTransform toDevice = painter->deviceTransform();
    const QLineF onDevice = toDevice.map(line());
    const bool horizontal = line().dy() == 0;
    const double scale = horizontal ? toDevice.m22() : toDevice.m11();
    const int thickness = std::max(1, qRound(width_ * std::abs(scale)));
    const double centre = horizontal ? onDevice.y1() : onDevice.x1();
    const int first = width_ == 1 ? qRound(centre) : qRound(centre - thickness / 2.0);
    const double from = horizontal ? std::min(onDevice.x1(), onDevice.x2())
                                   : std::min(onDevice.y1(), onDevice.y2());
    const double to = horizontal ? std::max(onDevice.x1(), onDevice.x2())
                                 : std::max(onDevice.y1(), onDevice.y2());
    const auto across = [horizontal](double a, double b, double p, double q) {
        return horizontal ? QRectF(a, p, b - a, q - p) : QRectF(p, a, q - p, b - a);
    };

    painter->save();
    paintInDevicePixels(*painter);
    const QColor ink = pen().color();
    if (width_ == 1) {
        const QRect pixels =
            across(qRound(from), qRound(to), first, first + thickness).toRect();
        if (style_ == Style::Dotted) {
            painter->setBrushOrigin(pixels.topLeft());
            painter->fillRect(pixels, dottedBrush(ink, thickness, horizontal));
        } else {
            painter->fillRect(pixels, ink);
        }
    } else {
        painter->fillRect(across(from, to, first, first + thickness), ink);
        if (hasRoundEnds()) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(ink);
            const double radius = thickness / 2.0;
            const double middle = first + radius;
            painter->drawEllipse(horizontal ? QPointF(from, middle) : QPointF(middle, from),
                                 radius, radius);
            painter->drawEllipse(horizontal ? QPointF(to, middle) : QPointF(middle, to), radius,
                                 radius);
        }
    }
    painter->restore();
}
