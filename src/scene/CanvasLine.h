#pragma once

#include "LinePainting.h"

#include <QColor>
#include <QGraphicsItem>
#include <QLineF>
#include <QPen>

#include <optional>

// A line object on the canvas: two end points, a colour, a width in canvas pixels and a solid or dotted style.
// It starts as the toolkit's default line: black, 1 pixel, solid, shown.
// Lines take no pointer events: a press over one reaches the canvas.
//
// The item keeps its own ends, compared number by number, and its own
// repaint: a slanted line that moves repaints a chain of small boxes along
// its old and new places instead of their bounding boxes, which for a
// transversal cover a quarter of the canvas. How it is painted is
// LinePainting's.
class CanvasLine : public QGraphicsItem
{
public:
    using Style = LineLook::Style;

    explicit CanvasLine(QGraphicsItem *parent = nullptr);

    void setEnds(double x1, double y1, double x2, double y2);
    QLineF line() const { return look_.ends; }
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
    int width() const { return look_.width; }
    void setStyle(Style style);
    Style style() const { return look_.style; }
    // The pen it is stroked with, in the colour its ink shows in.
    const QPen &pen() const { return look_.pen; }
    // The colour it prints in whatever its ink, such as black for a part of
    // the figure; unset, its ink prints as PrintColors says.
    void setPrintInk(const QColor &ink) { printInk_ = ink; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;

private:
    void moveTo(const QLineF &ends);
    void invalidateAlong(const QLineF &was, const QLineF &will) const;
    void applyPen(const QColor &color);

    LineLook look_;
    QColor color_ = Qt::black;
    QColor printInk_;
    // The stroked outline's bounds, asked for by every repaint of the canvas,
    // found again only after the line or its pen changed.
    mutable std::optional<QRectF> bounds_;
};
