#include "DrawingLayer.h"

#include <QPainter>

DrawingLayer::DrawingLayer(QSize canvasSize, QColor blank)
    : canvasSize_(canvasSize), blank_(std::move(blank))
{
    pen_.setCapStyle(Qt::RoundCap);
    pen_.setJoinStyle(Qt::RoundJoin);
}

QRectF DrawingLayer::add(const MemoSegment &segment)
{
    // The picture first holds what was written before, so that the new
    // segment is drawn on it once, as a picture drawn afresh would have it.
    ensureImage();
    segments_.push_back(segment);
    {
        QPainter painter(&image_);
        draw(painter, segment);
    }
    return touched(segment);
}

QRectF DrawingLayer::append(const std::vector<MemoSegment> &segments)
{
    if (segments.empty())
        return {};
    ensureImage();
    QRectF area;
    QPainter painter(&image_);
    for (const MemoSegment &segment : segments) {
        segments_.push_back(segment);
        draw(painter, segment);
        area |= touched(segment);
    }
    return area;
}

// The segment's box, grown by half the pen and the pixels that smoothing reaches.
QRectF DrawingLayer::touched(const MemoSegment &segment)
{
    const double reach = segment.width / 2 + 2;
    return QRectF(segment.from, segment.to).normalized().adjusted(-reach, -reach, reach, reach);
}

QRectF DrawingLayer::truncate(std::size_t count)
{
    if (count >= segments_.size())
        return {};
    if (count == 0) {
        clear();
        return QRectF(QPointF(0, 0), QSizeF(canvasSize_));
    }
    QRectF area;
    for (auto segment = segments_.begin() + static_cast<std::ptrdiff_t>(count);
         segment != segments_.end(); ++segment)
        area |= touched(*segment);
    segments_.resize(count);
    if (!image_.isNull())
        redraw(area);
    return area;
}

// Blank within the area, then every segment that reaches into it, oldest
// first: the same pixels there as a picture drawn afresh.
void DrawingLayer::redraw(const QRectF &area)
{
    QPainter painter(&image_);
    painter.setClipRect(area);
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(canvasSize_)), blank_);
    const QRectF reached = area.adjusted(-1, -1, 1, 1);
    for (const MemoSegment &segment : segments_)
        if (touched(segment).intersects(reached))
            draw(painter, segment);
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

void DrawingLayer::setSegments(std::vector<MemoSegment> segments, const QImage &picture)
{
    const bool fits = !picture.isNull() && picture.devicePixelRatio() == resolution_ &&
                      picture.size() == canvasSize_ * resolution_;
    segments_ = std::move(segments);
    image_ = fits ? picture : QImage();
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
    QImage fresh(canvasSize_ * resolution_, QImage::Format_RGB32);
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
