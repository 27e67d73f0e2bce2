#include "DrawingLayer.h"

#include <QPainter>

#include <cmath>

DrawingLayer::DrawingLayer(QSize canvasSize, QColor blank)
    : canvasSize_(canvasSize), blank_(std::move(blank))
{
    pen_.setCapStyle(Qt::FlatCap);
}

QRectF DrawingLayer::add(const MemoSegment &segment)
{
    // The picture first, of the segments kept so far: a picture made after
    // the new one is kept would show it already, and it would be drawn twice.
    ensureImage();
    const MemoSegment *previous = segments_.empty() ? nullptr : &segments_.back();
    {
        QPainter painter(&image_);
        inDevicePixels(painter);
        draw(painter, segment, previous);
    }
    segments_.push_back(segment);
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
    dots_.clear();
}

void DrawingLayer::inDevicePixels(QPainter &painter) const
{
    painter.setWorldTransform(QTransform::fromScale(1 / resolution_, 1 / resolution_));
    painter.setRenderHint(QPainter::Antialiasing);
}

// A flat-ended line with a round dot on its end, and on its start unless it
// goes on from the segment before with the same pen, whose end dot is there:
// a stroke with round ends and round joins, at a fraction of the cost of a
// round-capped line.
void DrawingLayer::draw(QPainter &painter, const MemoSegment &segment,
                        const MemoSegment *previous) const
{
    const QPointF from = segment.from * resolution_;
    const QPointF to = segment.to * resolution_;
    const qreal width = segment.width * resolution_;
    if (pen_.color() != segment.color)
        pen_.setColor(segment.color);
    if (pen_.widthF() != width)
        pen_.setWidthF(width);
    painter.setPen(pen_);
    painter.drawLine(from, to);
    dots_.stamp(painter, to, width / 2, segment.color);
    const bool goesOn = previous && previous->to == segment.from &&
                        previous->width == segment.width && previous->color == segment.color;
    if (!goesOn)
        dots_.stamp(painter, from, width / 2, segment.color);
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
        inDevicePixels(painter);
        const MemoSegment *previous = nullptr;
        for (const MemoSegment &segment : segments_) {
            draw(painter, segment, previous);
            previous = &segment;
        }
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
