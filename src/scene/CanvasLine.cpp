#include "CanvasLine.h"

#include "PrintColors.h"
#include "model/SameEnds.h"
#include "ShownColors.h"

#include <QGraphicsScene>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>

CanvasLine::CanvasLine(QGraphicsItem *parent) : QGraphicsItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
    applyPen(Qt::black);
}

void CanvasLine::setEnds(double x1, double y1, double x2, double y2)
{
    moveTo({x1, y1, x2, y2});
}

namespace {

bool isSlanted(const QLineF &line)
{
    return line.dx() != 0 && line.dy() != 0;
}

} // namespace

void CanvasLine::moveTo(const QLineF &ends)
{
    const QLineF now = look_.ends;
    if (sameEnds(now, ends))
        return;
    if (isSlanted(now) && isSlanted(ends) && scene() && isVisible()) {
        // The scene has no index to tell, and no other item depends on this
        // one's bounds: only what it covered and will cover is repainted.
        Q_ASSERT(scene()->itemIndexMethod() == QGraphicsScene::NoIndex);
        invalidateAlong(now, ends);
        look_.ends = ends;
        bounds_.reset();
        return;
    }
    prepareGeometryChange();
    look_.ends = ends;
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
        const QLineF &l = look_.ends;
        bounds_ = QRectF(l.p1(), l.p2()).normalized().adjusted(-half, -half, half, half);
    }
    return *bounds_;
}

// The stroked outline, as Qt's line item gives it.
QPainterPath CanvasLine::shape() const
{
    QPainterPath path;
    const QLineF &l = look_.ends;
    if (l == QLineF())
        return path;
    path.moveTo(l.p1());
    path.lineTo(l.p2());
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

void CanvasLine::setColor(const QColor &color)
{
    if (color != color_)
        applyPen(color);
}

void CanvasLine::showColor()
{
    applyPen(color_);
}

void CanvasLine::setWidth(int width)
{
    look_.width = width;
    applyPen(color_);
}

void CanvasLine::setStyle(Style style)
{
    look_.style = style;
    applyPen(color_);
}

// A pen that strokes no differently changes nothing on the canvas.
void CanvasLine::applyPen(const QColor &color)
{
    color_ = color;
    const QPen pen = linePen(ShownColors::shown(color), look_.width, look_.style);
    if (pen == look_.pen)
        return;
    prepareGeometryChange();
    look_.pen = pen;
    look_.flatPen = pen;
    look_.flatPen.setCapStyle(Qt::FlatCap);
    bounds_.reset();
    update();
}

void CanvasLine::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (PrintColors::printing())
        paintLineOnPaper(*painter, look_,
                         printInk_.isValid() ? printInk_ : PrintColors::printed(color_));
    else
        paintLine(*painter, look_);
}
