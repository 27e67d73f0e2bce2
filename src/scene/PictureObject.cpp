#include "PictureObject.h"

#include "DevicePixels.h"
#include "PrintColors.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

PictureObject::PictureObject(const QSizeF &size, const QPainterPath &drawing, const QColor &ink,
                             const QColor &background, QGraphicsItem *parent)
    : QGraphicsObject(parent), size_(size), drawing_(drawing), ink_(ink), background_(background)
{
}

QRectF PictureObject::boundingRect() const
{
    return QRectF(QPointF(0, 0), size_);
}

void PictureObject::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // A smoothed background or one painted at an opacity of its own differs
    // from the copy of an opaque picture, and a turned or mirrored device has
    // no whole pixels to copy it to. Paper takes the outline itself.
    const QTransform toDevice = painter->deviceTransform();
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() <= 0 || toDevice.m22() <= 0 ||
        painter->testRenderHint(QPainter::Antialiasing) || painter->opacity() != 1 ||
        PrintColors::printing()) {
        paintBackgroundAndOutline(painter);
        return;
    }
    // The device pixels that the background fills, rounded as the raster
    // engine rounds an unsmoothed rectangle, and the picture's own corner
    // within them.
    const QRectF onDevice = toDevice.mapRect(boundingRect());
    const QRect pixels(QPoint(qRound(onDevice.left()), qRound(onDevice.top())),
                       QPoint(qRound(onDevice.right()) - 1, qRound(onDevice.bottom()) - 1));
    if (pixels.isEmpty())
        return;
    const QPointF corner = onDevice.topLeft() - QPointF(pixels.topLeft());
    copyOntoDevice(painter, pixels,
                   QTransform(toDevice.m11(), 0, 0, toDevice.m22(), corner.x(), corner.y()));
}

void PictureObject::paintBackgroundAndOutline(QPainter *painter) const
{
    painter->fillRect(boundingRect(), PrintColors::painted(background_));
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(drawing_, PrintColors::painted(ink_));
}

// The same pixels as filling the background and the outline on the device
// itself: the outline is filled at the same fraction of a pixel from the
// image's corner as from the device's pixels.
void PictureObject::copyOntoDevice(QPainter *painter, const QRect &pixels,
                                   const QTransform &inPixels)
{
    if (painted_.size() != pixels.size() || paintedAt_ != inPixels) {
        painted_ = QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
        painted_.fill(background_);
        QPainter picture(&painted_);
        picture.setRenderHint(QPainter::Antialiasing);
        picture.setTransform(inPixels);
        picture.fillPath(drawing_, ink_);
        paintedAt_ = inPixels;
    }
    painter->save();
    paintInDevicePixels(*painter);
    painter->drawImage(pixels.topLeft(), painted_);
    painter->restore();
}

void PictureObject::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
}

void PictureObject::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && boundingRect().contains(event->pos()))
        emit clicked();
}
