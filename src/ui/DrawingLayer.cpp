#include "DrawingLayer.h"

#include <QPainter>

#include <cmath>

DrawingLayer::DrawingLayer(QSize canvasSize, QColor blank)
    : canvasSize_(canvasSize), blank_(std::move(blank))
{
    pen_.setCapStyle(Qt::RoundCap);
    pen_.setJoinStyle(Qt::RoundJoin);
}

QRectF DrawingLayer::add(const MemoSegment &segment)
{
    // The picture first, of the segments kept so far: a picture made after
    // the new one is kept would show it already, and it would be drawn twice.
    ensureImage();
    segments_.push_back(segment);
    {
        QPainter painter(&image_);
        draw(painter, segment);
    }
    const double reach = segment.width / 2 + 2;
    return QRectF(segment.from, segment.to).normalized().adjusted(-reach, -reach, reach, reach);
}

void DrawingLayer::clear()
{
    segments_.clear();
    image_ = QImage();
}

void DrawingLayer::setSegments(std::vector<MemoSegment> segments)
{
    segments_ = std::move(segments);
    image_ = QImage();
}

void DrawingLayer::setResolution(qreal resolution)
{
    if (resolution == resolution_)
        return;
    resolution_ = resolution;
    image_ = QImage();
}

void DrawingLayer::draw(QPainter &painter, const MemoSegment &segment) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    if (pen_.color() != segment.color)
        pen_.setColor(segment.color);
    if (pen_.widthF() != segment.width)
        pen_.setWidthF(segment.width);
    painter.setPen(pen_);
    painter.drawLine(segment.from, segment.to);
}

// Draws every segment kept onto a blank image of the current resolution.
void DrawingLayer::ensureImage() const
{
    if (!image_.isNull())
        return;
    // Whole device pixels that cover the canvas, the last one perhaps in part.
    const QSize pixels(static_cast<int>(std::ceil(canvasSize_.width() * resolution_)),
                       static_cast<int>(std::ceil(canvasSize_.height() * resolution_)));
    QImage fresh(pixels, QImage::Format_RGB32);
    fresh.setDevicePixelRatio(resolution_);
    fresh.fill(blank_);
    if (!segments_.empty()) {
        QPainter painter(&fresh);
        for (const MemoSegment &segment : segments_)
            draw(painter, segment);
    }
    image_ = std::move(fresh);
}

void DrawingLayer::paint(QPainter *painter, const QRectF &exposed) const
{
    const QRectF inside = exposed.intersected(QRectF(QPointF(0, 0), QSizeF(canvasSize_)));
    if (segments_.empty()) {
        painter->fillRect(inside, blank_);
        return;
    }
    ensureImage();
    const QRectF source(inside.topLeft() * resolution_, inside.size() * resolution_);
    painter->drawImage(inside, image_, source);
}

const QImage &DrawingLayer::image() const
{
    ensureImage();
    return image_;
}
