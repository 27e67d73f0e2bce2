#include "DrawingLayer.h"

#include "ShownColors.h"

#include <QPainter>

#include <cmath>
#include <cstring>

namespace {

const std::vector<MemoSegment> noWriting;

} // namespace

DrawingLayer::DrawingLayer(QSize canvasSize, QColor blank)
    : canvasSize_(canvasSize), blank_(std::move(blank)), segments_(&noWriting)
{
}

void DrawingLayer::show(const std::vector<MemoSegment> &segments)
{
    segments_ = &segments;
    drawAfresh(false);
}

QRectF DrawingLayer::added()
{
    Q_ASSERT(!segments_->empty());
    const std::size_t last = segments_->size() - 1;
    const MemoSegment &segment = (*segments_)[last];
    const MemoSegment *previous = before(last);
    if (fresh_) {
        drawOnStandIn(segment, previous);
    } else if (image_.isNull()) {
        // No picture yet: drawn afresh, with the new segment among the rest.
        ensureImage();
    } else {
        QPainter painter(&image_);
        SegmentPainter::begin(painter, resolution_);
        painter_.draw(painter, segment, previous, resolution_);
    }
    return touched(segment);
}

QRectF DrawingLayer::appended(std::size_t from)
{
    const std::vector<MemoSegment> &all = *segments_;
    if (from >= all.size())
        return {};
    QRectF area;
    if (fresh_) {
        for (std::size_t i = from; i < all.size(); ++i) {
            drawOnStandIn(all[i], before(i));
            area |= touched(all[i]);
        }
        return area;
    }
    // Writing put back whole, or much of it at once, is drawn afresh: in
    // pieces where it is large.
    if (image_.isNull() || all.size() - from >= inPiecesFrom) {
        for (std::size_t i = from; i < all.size(); ++i)
            area |= touched(all[i]);
        drawAfresh(true);
        return area;
    }
    QPainter painter(&image_);
    SegmentPainter::begin(painter, resolution_);
    for (std::size_t i = from; i < all.size(); ++i) {
        painter_.draw(painter, all[i], before(i), resolution_);
        area |= touched(all[i]);
    }
    return area;
}

// Written while the fresh picture is drawn: shown at once on the stand-in,
// at the stand-in's own resolution.
void DrawingLayer::drawOnStandIn(const MemoSegment &segment, const MemoSegment *previous)
{
    if (standIn_.isNull()) {
        standIn_ = QImage(pixelSize(), QImage::Format_RGB32);
        standIn_.setDevicePixelRatio(resolution_);
        standIn_.fill(blank_);
        standInPainter_.forgetDots();
    }
    QPainter painter(&standIn_);
    SegmentPainter::begin(painter, standIn_.devicePixelRatio());
    standInPainter_.draw(painter, segment, previous, standIn_.devicePixelRatio());
}

// The segment's box, grown by half the pen and the pixels that smoothing reaches.
QRectF DrawingLayer::touched(const MemoSegment &segment)
{
    const double reach = segment.width / 2 + 2;
    return QRectF(segment.from, segment.to).normalized().adjusted(-reach, -reach, reach, reach);
}

QRectF DrawingLayer::truncating(std::size_t count)
{
    const std::vector<MemoSegment> &all = *segments_;
    if (count >= all.size())
        return {};
    if (count == 0) {
        cleared();
        return QRectF(QPointF(0, 0), QSizeF(canvasSize_));
    }
    // What an undo takes back is wiped from a whole picture: finish it first.
    ensureImage();
    QRectF area;
    for (std::size_t i = count; i < all.size(); ++i)
        area |= touched(all[i]);
    return area;
}

void DrawingLayer::truncated(const QRectF &area)
{
    if (!image_.isNull() && !area.isEmpty())
        redraw(area);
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
        const std::vector<MemoSegment> &all = *segments_;
        for (std::size_t i = 0; i < all.size(); ++i)
            if (touched(all[i]).intersects(reached))
                painter_.draw(painter, all[i], before(i), resolution_);
    }
    const auto bytes = std::size_t(target.width()) * sizeof(QRgb);
    const auto left = std::size_t(target.x()) * sizeof(QRgb);
    for (int y = target.top(); y <= target.bottom(); ++y)
        std::memcpy(image_.scanLine(y) + left, scratch.constScanLine(y) + left, bytes);
}

const MemoSegment *DrawingLayer::before(std::size_t index) const
{
    return index == 0 ? nullptr : &(*segments_)[index - 1];
}

void DrawingLayer::cleared()
{
    image_ = QImage();
    fresh_.reset();
    standIn_ = QImage();
}

void DrawingLayer::replacedWith(const QImage &picture)
{
    const bool fits = !picture.isNull() && picture.devicePixelRatio() == resolution_ &&
                      picture.size() == pixelSize() &&
                      picture.text(QStringLiteral("colors")) == colorsKey();
    if (!fits) {
        drawAfresh(false);
        return;
    }
    image_ = picture;
    fresh_.reset();
    standIn_ = QImage();
}

void DrawingLayer::showColors()
{
    drawAfresh(true);
}

// Small writing is drawn again in one go when next needed. Large writing is
// drawn in pieces; meanwhile the picture on show stands in for it, unless
// it shows other writing.
void DrawingLayer::drawAfresh(bool shownPictureStandsIn)
{
    QImage shown = image_.isNull() ? standIn_ : image_;
    image_ = QImage();
    fresh_.reset();
    standIn_ = QImage();
    if (segments_->size() < inPiecesFrom)
        return;
    if (shownPictureStandsIn)
        standIn_ = std::move(shown);
    standInPainter_.forgetDots();
    fresh_.emplace(pixelSize(), resolution_, blank_, colorsKey());
}

bool DrawingLayer::drawPiece(std::chrono::milliseconds time)
{
    if (!fresh_)
        return true;
    if (!fresh_->drawFor(*segments_, time))
        return false;
    image_ = fresh_->take();
    fresh_.reset();
    standIn_ = QImage();
    return true;
}

double DrawingLayer::drawnShare() const
{
    return fresh_ ? fresh_->drawnShare(segments_->size()) : 1.0;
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
    painter_.forgetDots();
    drawAfresh(true);
}

// Whole device pixels that cover the canvas, the last one perhaps in part.
QSize DrawingLayer::pixelSize() const
{
    return QSize(static_cast<int>(std::ceil(canvasSize_.width() * resolution_)),
                 static_cast<int>(std::ceil(canvasSize_.height() * resolution_)));
}

// Draws every segment kept onto a blank image of the current resolution, or
// finishes the picture being drawn in pieces.
void DrawingLayer::ensureImage() const
{
    if (!image_.isNull())
        return;
    if (!fresh_)
        fresh_.emplace(pixelSize(), resolution_, blank_, colorsKey());
    fresh_->drawAll(*segments_);
    image_ = fresh_->take();
    fresh_.reset();
    standIn_ = QImage();
}

void DrawingLayer::paint(QPainter *painter, const QRectF &exposed) const
{
    const QRectF inside = exposed.intersected(QRectF(QPointF(0, 0), QSizeF(canvasSize_)));
    if (segments_->empty()) {
        painter->fillRect(inside, blank_);
        return;
    }
    if (fresh_) {
        if (standIn_.isNull()) {
            painter->fillRect(inside, blank_);
            return;
        }
        const qreal standInResolution = standIn_.devicePixelRatio();
        const QRectF source(inside.topLeft() * standInResolution, inside.size() * standInResolution);
        painter->drawImage(inside, standIn_, source);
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
