#include "LinePainting.h"

#include "DevicePixels.h"

#include <QBrush>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <optional>

QPen linePen(const QColor &shown, int width, LineLook::Style style)
{
    QPen pen(shown, width);
    if (style == LineLook::Style::Dotted) {
        // Every other pixel, as a dotted hairline is on a board of squares.
        pen.setDashPattern({1.0, 1.0});
        pen.setCapStyle(Qt::FlatCap);
    } else {
        // Wide lines meet at the crossings with round ends, like a chalk line.
        pen.setCapStyle(width > 1 ? Qt::RoundCap : Qt::FlatCap);
    }
    return pen;
}

namespace {

bool isAxisAligned(const QLineF &line)
{
    return (line.dx() == 0) != (line.dy() == 0);
}

// One canvas pixel to one device pixel, a wide line keeps the smoothed edges
// that the board has always drawn it with, also between whole pixels.
bool wholePixelsWanted(const LineLook &look, const QTransform &toDevice)
{
    if (toDevice.type() > QTransform::TxScale)
        return false;
    return look.width == 1 || toDevice.type() == QTransform::TxScale;
}

void paintPlain(QPainter &painter, const LineLook &look)
{
    painter.setPen(look.pen);
    painter.drawLine(look.ends);
}

// The line and the dots at its ends, but for a dot wholly outside the device
// pixels that the repaint reaches, if it is limited to some.
void strokeWithRoundEnds(QPainter &painter, const LineLook &look,
                         const std::optional<QRect> &reach)
{
    painter.setPen(look.flatPen);
    painter.drawLine(look.ends);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.flatPen.color());
    const double radius = look.width / 2.0;
    for (const QPointF end : {look.ends.p1(), look.ends.p2()}) {
        const QRectF dot(end.x() - radius, end.y() - radius, 2 * radius, 2 * radius);
        if (!reach || painter.deviceTransform().mapRect(dot).intersects(*reach))
            painter.drawEllipse(dot);
    }
}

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

// The device pixels of a repaint of several rectangles that the line may
// touch: those that it passes through or near, together. A transversal's
// move repaints a chain of small boxes along it, whose bounds span the other
// transversal's whole height; stroked through those bounds, every row of it
// was rasterized only for the repaint's clip to throw most of them away.
QRect repaintedNear(const LineLook &look, const QRegion &repainted, const QTransform &toDevice)
{
    const QLineF onDevice = toDevice.map(look.ends);
    // The stroke and its end dots lie within half the width of the segment;
    // two pixels more for the smoothed edges.
    const double margin = look.width * std::sqrt(std::abs(toDevice.determinant())) / 2 + 2;
    QRect reach;
    for (const QRect &rect : repainted) {
        if (passesThrough(onDevice, QRectF(rect).adjusted(-margin, -margin, margin, margin)))
            reach |= rect;
    }
    return reach;
}

// A smoothed round-capped stroke takes the raster engine's slow general
// path, which made a drag cost more than repainting the whole canvas. A
// flat-capped line with a round dot on each end looks the same at a fraction
// of the cost. The item's own pen keeps its round caps, so that its bounds
// cover the dots. A repaint of several rectangles is stroked only across
// those near the line.
void paintWithRoundEnds(QPainter &painter, const LineLook &look)
{
    const QRegion repainted = painter.paintEngine()->systemClip();
    if (repainted.rectCount() <= 1) {
        strokeWithRoundEnds(painter, look, std::nullopt);
        return;
    }
    const QRect reach = repaintedNear(look, repainted, painter.deviceTransform());
    if (reach.isEmpty())
        return;
    painter.save();
    if (reach != repainted.boundingRect()) {
        const QTransform world = painter.worldTransform();
        paintInDevicePixels(painter);
        painter.setClipRect(reach, Qt::IntersectClip);
        painter.setWorldTransform(world);
    }
    strokeWithRoundEnds(painter, look, reach);
    painter.restore();
}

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

// At a scale of s canvas pixels to the device pixel, a line straight across
// a fractional number of device pixels would be drawn one or two pixels
// thick depending on where it lies, and smoothed into a blur. Along the axes
// it is drawn on whole device pixels instead, its thickness its width times
// the scale rounded (at least one pixel), so that every grid line is as
// thick as the next and the parallels keep their width as they move. A
// hairline fills the device pixels of the canvas pixel right of or below its
// coordinate, as it does at a scale of 1; a wide line is centred on it. The
// dots of a dotted line are as long as the line is thick, with gaps as long.
void paintOnWholePixels(QPainter &painter, const LineLook &look)
{
    const QTransform toDevice = painter.deviceTransform();
    const QLineF onDevice = toDevice.map(look.ends);
    const bool horizontal = look.ends.dy() == 0;
    const double scale = horizontal ? toDevice.m22() : toDevice.m11();
    const int thickness = std::max(1, qRound(look.width * std::abs(scale)));
    const double centre = horizontal ? onDevice.y1() : onDevice.x1();
    const int first = look.width == 1 ? qRound(centre) : qRound(centre - thickness / 2.0);
    const double from = horizontal ? std::min(onDevice.x1(), onDevice.x2())
                                   : std::min(onDevice.y1(), onDevice.y2());
    const double to = horizontal ? std::max(onDevice.x1(), onDevice.x2())
                                 : std::max(onDevice.y1(), onDevice.y2());
    const auto across = [horizontal](double a, double b, double p, double q) {
        return horizontal ? QRectF(a, p, b - a, q - p) : QRectF(p, a, q - p, b - a);
    };

    painter.save();
    paintInDevicePixels(painter);
    const QColor ink = look.pen.color();
    if (look.width == 1) {
        const QRect pixels =
            across(qRound(from), qRound(to), first, first + thickness).toRect();
        if (look.style == LineLook::Style::Dotted) {
            painter.setBrushOrigin(pixels.topLeft());
            painter.fillRect(pixels, dottedBrush(ink, thickness, horizontal));
        } else {
            painter.fillRect(pixels, ink);
        }
    } else {
        painter.fillRect(across(from, to, first, first + thickness), ink);
        if (look.hasRoundEnds()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(ink);
            const double radius = thickness / 2.0;
            const double middle = first + radius;
            painter.drawEllipse(horizontal ? QPointF(from, middle) : QPointF(middle, from),
                                radius, radius);
            painter.drawEllipse(horizontal ? QPointF(to, middle) : QPointF(middle, to), radius,
                                radius);
        }
    }
    painter.restore();
}

} // namespace

void paintLine(QPainter &painter, const LineLook &look)
{
    // Wide lines are smoothed so that slanted transversals show no steps on a
    // projector; lines along the axes, the grid and the parallels among
    // them, lie on whole device pixels so that they are sharp at any scale.
    painter.setRenderHint(QPainter::Antialiasing, look.width > 1);
    if (isAxisAligned(look.ends) && wholePixelsWanted(look, painter.deviceTransform()))
        paintOnWholePixels(painter, look);
    else if (look.hasRoundEnds())
        paintWithRoundEnds(painter, look);
    else
        paintPlain(painter, look);
}

void paintLineOnPaper(QPainter &painter, const LineLook &look, const QColor &ink)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(linePen(ink, look.width, look.style));
    painter.drawLine(look.ends);
}
