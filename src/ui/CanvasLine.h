#pragma once

#include <QColor>
#include <QGraphicsLineItem>
#include <QPen>
#include <QTransform>

#include <optional>

// A line object on the canvas: two end points whose coordinates are set one
// by one, a colour, a width in canvas pixels and a solid or dotted style.
// It starts as the toolkit's default line: black, 1 pixel, solid, shown.
// Lines take no pointer events: a press over one reaches the canvas.
//
// The item keeps its ends itself rather than in Qt's line item, so that a
// slanted line that moves repaints a chain of small boxes along its old and
// new places instead of their bounding boxes, which for a transversal cover
// a quarter of the canvas. Its shape is the line item's.
class CanvasLine : public QGraphicsLineItem
{
public:
    enum class Style { Solid, Dotted };

    explicit CanvasLine(QGraphicsItem *parent = nullptr);

    void setEnds(double x1, double y1, double x2, double y2);
    void setX1(double x);
    void setY1(double y);
    void setX2(double x);
    void setY2(double y);
    QLineF line() const { return line_; }
    double x1() const { return line().x1(); }
    double y1() const { return line().y1(); }
    double x2() const { return line().x2(); }
    double y2() const { return line().y2(); }

    void setColor(const QColor &color);
    // The ink the line is drawn with; it shows as ShownColors paints it.
    QColor color() const { return color_; }
    // Paints the line again in the colour its ink shows in now.
    void showColor();
    void setWidth(int width);
    int width() const { return width_; }
    void setStyle(Style style);
    Style style() const { return style_; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;

private:
    void setLineExactly(const QLineF &line);
    void invalidateAlong(const QLineF &was, const QLineF &will) const;
    void applyPen(const QColor &color);
    bool hasRoundEnds() const;
    bool isAxisAligned() const;
    bool wholePixelsWanted(const QTransform &toDevice) const;
    void paintPlain(QPainter *painter) const;
    void paintWithRoundEnds(QPainter *painter) const;
    void strokeWithRoundEnds(QPainter *painter, const std::optional<QRect> &reach) const;
    QRect repaintedNear(const QRegion &repainted, const QTransform &toDevice) const;
    void paintOnWholePixels(QPainter *painter) const;

    QLineF line_;
    QColor color_ = Qt::black;
    int width_ = 1;
    Style style_ = Style::Solid;
    QPen flatPen_; // what paint() strokes a wide solid line with
    // The stroked outline's bounds, asked for by every repaint of the canvas,
    // found again only after the line or its pen changed.
    mutable std::optional<QRectF> bounds_;
};
