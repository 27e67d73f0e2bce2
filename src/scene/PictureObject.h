#pragma once

#include <QColor>
#include <QGraphicsObject>
#include <QImage>
#include <QPainterPath>
#include <QTransform>

// A picture object on the canvas: a fixed drawing of a given size, an
// outline filled in one colour on an opaque background. The drawing is kept
// as vector outlines and painted at the screen's own resolution, so it stays
// sharp on high-density screens and projectors. It takes every press; a left
// press released over it is a click.
class PictureObject : public QGraphicsObject
{
    Q_OBJECT

public:
    PictureObject(const QSizeF &size, const QPainterPath &drawing, const QColor &ink,
                  const QColor &background, QGraphicsItem *parent = nullptr);

    void setLeft(double left) { setPos(left, y()); }
    void setTop(double top) { setPos(x(), top); }
    double left() const { return x(); }
    double top() const { return y(); }
    QSizeF size() const { return size_; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;

signals:
    void clicked();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void paintBackgroundAndOutline(QPainter *painter) const;
    void copyOntoDevice(QPainter *painter, const QRect &pixels, const QTransform &inPixels);

    QSizeF size_;
    QPainterPath drawing_;
    QColor ink_;
    QColor background_;
    // The picture as last painted on the device, and where within its pixels
    // and at what scale: a picture moved by whole device pixels, as one that
    // follows a transversal is, is copied, not filled again from its outline.
    QImage painted_;
    QTransform paintedAt_;
};
