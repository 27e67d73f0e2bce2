#include "DrawingLayer.h"

#include "ShownColors.h"

#include <QPainter>

#include <cmath>
#include <cstring>

DrawingLayer::DrawingLayer(QSize canvasSize, QColor blank)
    : canvasSize_(canvasSize), blank_(std::move(blank))
{
    pen_.setCapStyle(Qt::FlatCap);
}

QRectF DrawingLayer::add(const MemoSegment &segment)
{
    // The picture first holds what was written before, so that the new
    // segment is drawn on it once, as a picture drawn afresh would have it.
    ensureImage();
    const MemoSegment *previous = segments_.empty() ? nullptr : &segments_.back();
    {
        QPainter painter(&image_);
        inDevicePixels(painter);
        draw(painter, segment, previous);
    }
    segments_.push_back(segment);
    return touched(segment);
}

QRectF DrawingLayer::append(const std::vector<MemoSegment> &segments)
{
    if (segments.empty())
        return {};
    ensureImage();
    QRectF area;
    QPainter painter(&image_);
    inDevicePixels(painter);
    for (const MemoSegment &segment : segments) {
        draw(painter, segment, segments_.empty() ? nullptr : &segments_.back());
        segments_.push_back(segment);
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
// first, each after the segment that really came before it: the same pixels
// there as a picture drawn afresh. They are drawn on a blank picture of the
// whole layer's size and only the area is copied back: smoothed edges come
// out a shade different under a clip, or on a smaller picture that cuts the
// lines short.
void DrawingLayer::redraw(const QRectF &area)
{
    const QRect target =
        QRectF(area.topLeft() * resolution_, area.size() * resolution_).toAlignedRect().intersected(
            image_.rect());
    if (target.isEmpty())
        return;
    QImage scratch(image_.size(), QImage::Format_RGB32);
    scratch.fill(blank_);
    {
        QPainter painter(&scratch);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF reached = QRectF(QPointF(target.topLeft()) / resolution_,
                                      QSizeF(target.size()) / resolution_)
                                   .adjusted(-1, -1, 1, 1);
        for (std::size_t i = 0; i < segments_.size(); ++i)
            if (touched(segments_[i]).intersects(reached))
                draw(painter, segments_[i], before(i));
    }
    const auto bytes = std::size_t(target.width()) * sizeof(QRgb);
    const auto left = std::size_t(target.x()) * sizeof(QRgb);
    for (int y = target.top(); y <= target.bottom(); ++y)
        std::memcpy(image_.scanLine(y) + left, scratch.constScanLine(y) + left, bytes);
}

const MemoSegment *DrawingLayer::before(std::size_t index) const
{
    return index == 0 ? nullptr : &segments_[index - 1];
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
                      picture.size() == pixelSize() &&
                      picture.text(QStringLiteral("colors")) == colorsKey();
    segments_ = std::move(segments);
    image_ = fits ? picture : QImage();
}

void DrawingLayer::showColors()
{
    image_ = QImage();
}

// What a picture of the layer records of the colours it was drawn in.
QString DrawingLayer::colorsKey()
{
    return ShownColors::universal() ? QStringLiteral("universal") : QStringLiteral("as they are");
}

void DrawingLayer::setResolution(qreal resolution)
{
    if (resolution == resolution_)
        return;
    resolution_ = resolution;
    image_ = QImage();
    dots_.clear();
}

// Whole device pixels that cover the canvas, the last one perhaps in part.
QSize DrawingLayer::pixelSize() const
{
    return QSize(static_cast<int>(std::ceil(canvasSize_.width() * resolution_)),
                 static_cast<int>(std::ceil(canvasSize_.height() * resolution_)));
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
    const QColor ink = ShownColors::shown(segment.color);
    if (pen_.color() != ink)
        pen_.setColor(ink);
    if (pen_.widthF() != width)
        pen_.setWidthF(width);
    painter.setPen(pen_);
    painter.drawLine(from, to);
    dots_.stamp(painter, to, width / 2, ink);
    const bool goesOn = previous && previous->to == segment.from &&
                        previous->width == segment.width && previous->color == segment.color;
    if (!goesOn)
        dots_.stamp(painter, from, width / 2, ink);
}

// Draws every segment kept onto a blank image of the current resolution.
void DrawingLayer::ensureImage() const
{
    if (!image_.isNull())
        return;
    QImage fresh(pixelSize(), QImage::Format_RGB32);
    fresh.setDevicePixelRatio(resolution_);
    fresh.setText(QStringLiteral("colors"), colorsKey());
    fresh.fill(blank_);
    if (!segments_.empty()) {
        QPainter painter(&fresh);
        inDevicePixels(painter);
        for (std::size_t i = 0; i < segments_.size(); ++i)
            draw(painter, segments_[i], before(i));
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
