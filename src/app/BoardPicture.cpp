#include "BoardPicture.h"

#include "scene/Canvas.h"
#include "model/Palette.h"

#include <QGraphicsScene>
#include <QPainter>

// Painted in canvas pixels; lines, letters and writing are drawn at the
// picture's own resolution, as on a screen of that density.
BoardPictureDrawing::BoardPictureDrawing(const Canvas &canvas, int ratio)
    : canvas_(canvas), ratio_(ratio), segments_(canvas.writing()),
      writing_(QSize(Canvas::width, Canvas::height) * ratio, ratio, BoardColors::board, QString())
{
}

bool BoardPictureDrawing::drawFor(std::chrono::milliseconds time)
{
    return writing_.drawFor(segments_, time);
}

QImage BoardPictureDrawing::finish()
{
    writing_.drawAll(segments_);
    QImage picture = writing_.take();
    const QRectF whole(0, 0, Canvas::width, Canvas::height);
    {
        QPainter painter(&picture);
        painter.setRenderHints(canvas_.renderHints());
        canvas_.scene()->render(&painter, whole, whole);
    }
    picture.setDevicePixelRatio(1);
    return picture;
}

QImage boardPicture(const Canvas &canvas, int ratio)
{
    return BoardPictureDrawing(canvas, ratio).finish();
}
