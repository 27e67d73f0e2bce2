#pragma once

#include <QColor>
#include <QGraphicsView>
#include <QImage>
#include <QPen>

class QGraphicsScene;

// The board: a fixed 806 x 630 pixel canvas whose scene coordinates are its
// pixels. Beneath every object lies the drawing layer, a persistent raster
// image that only segments are drawn on and only clear() wipes.
//
// Pointer events that belong to the canvas are passed on as pressed, moved
// and released, with real-number positions in canvas pixels. A press over a
// label or picture belongs to that object: it, and everything up to the
// release, never reaches these signals. From a press on the canvas until the
// last button is up, every event belongs to the canvas, wherever the pointer is.
class Canvas : public QGraphicsView
{
    Q_OBJECT

public:
    static constexpr int width = 806;
    static constexpr int height = 630;

    explicit Canvas(QWidget *parent = nullptr);

    void setDrawingWidth(double width);
    double drawingWidth() const { return drawingWidth_; }
    void clear();
    void drawSegment(QPointF from, QPointF to, const QColor &color);
    // What has been written; board colour all over before the first segment.
    const QImage &drawingLayer() const;

signals:
    void pressed(Qt::MouseButton button, QPointF position);
    void moved(QPointF position);
    void released(QPointF position);

protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPointF toCanvas(QPointF viewportPosition) const;
    bool anObjectHoldsThePointer() const;
    void matchLayerToScreen(qreal ratio) const;
    void layerChanged(const QRectF &area);

    mutable QImage layer_; // null while nothing has been written since the last clear
    double drawingWidth_ = 1;
    QPen segmentPen_; // kept from segment to segment: a stroke is many of them
    bool canvasHoldsPointer_ = false;
};
