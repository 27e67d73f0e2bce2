#pragma once

#include "DrawingLayer.h"

#include <QColor>
#include <QGraphicsView>
#include <QImage>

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
    // The picture of what has been written, at the screen's resolution;
    // board colour all over before the first segment.
    const QImage &drawingLayer() const;
    // What has been written, as its segments, oldest first.
    const std::vector<MemoSegment> &writing() const { return layer_.segments(); }
    // Keeps the first `kept` segments and writes `added` after them, drawing
    // afresh only where the writing changed. All of the writing given back
    // at once can come with the picture that was drawn of it.
    void restoreWriting(std::size_t kept, const std::vector<MemoSegment> &added,
                        const QImage &pictureOfAll = QImage());
    // The drawing layer's picture as it is, without drawing anything; null
    // when there is none.
    QImage writingPicture() const { return layer_.currentImage(); }
    // True from a press on the canvas until its last button is up.
    bool holdsPointer() const { return canvasHoldsPointer_; }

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
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QPointF toCanvas(QPointF viewportPosition) const;
    bool anObjectHoldsThePointer() const;
    void matchLayerToScreen() const;
    void layerChanged(const QRectF &area);

    mutable DrawingLayer layer_;
    double drawingWidth_ = 1;
    bool canvasHoldsPointer_ = false;
};
