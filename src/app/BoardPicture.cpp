#include "BoardPicture.h"

#include "ui/Canvas.h"
#include "ui/DrawingLayer.h"
#include "ui/Palette.h"

#include <QGraphicsScene>
#include <QPainter>

QImage boardPicture(const Canvas &canvas, int pictureRatio)
{
    const QSize size(Canvas::width, Canvas::height);
    const QRectF whole(QPointF(0, 0), QSizeF(size));
    QImage picture(size * pictureRatio, QImage::Format_RGB32);
    // Painted in canvas pixels; lines, letters and writing are drawn at the
    // picture's own resolution, as on a screen of that density.
    picture.setDevicePixelRatio(pictureRatio);

    DrawingLayer writing(size, BoardColors::board);
    writing.setResolution(pictureRatio);
    writing.setSegments(canvas.writing());
    {
        QPainter painter(&picture);
        painter.setRenderHints(canvas.renderHints());
        writing.paint(&painter, whole);
        canvas.scene()->render(&painter, whole, whole);
    }
    picture.setDevicePixelRatio(1);
    return picture;
}
