/*
 * Paints a list of segments into a picture over several calls, each limited in time. The count of
 * segments drawn carries over between calls, so each call resumes where the last stopped; the list
 * must therefore keep its earlier segments unchanged and grow only at its end.
 */
#include "WritingInPieces.h"

#include <QElapsedTimer>
#include <QPainter>

#include <algorithm>

namespace {

// Segments drawn between looks at the clock: a few milliseconds' worth.
constexpr std::size_t betweenLooks = 512;

} // namespace

WritingInPieces::WritingInPieces(QSize pixels, qreal resolution, const QColor &blank,
                                 const QString &colors)
    : picture_(pixels, QImage::Format_RGB32), resolution_(resolution)
{
    picture_.setDevicePixelRatio(resolution);
    if (!colors.isEmpty())
        picture_.setText(QStringLiteral("colors"), colors);
    picture_.fill(blank);
}

bool WritingInPieces::drawFor(const std::vector<MemoSegment> &segments,
                              std::chrono::milliseconds time)
{
    if (drawn_ >= segments.size())
        return true;
    QElapsedTimer clock;
    clock.start();
    QPainter painter(&picture_);
    SegmentPainter::begin(painter, resolution_);
    while (drawn_ < segments.size()) {
        const std::size_t last = std::min(segments.size(), drawn_ + betweenLooks);
        for (; drawn_ < last; ++drawn_)
            painter_.draw(painter, segments[drawn_], drawn_ == 0 ? nullptr : &segments[drawn_ - 1],
                          resolution_);
        // Looked at only after a batch, so even a time of zero makes progress: 1300 segments stop
        // at 512, 1024 and 1300.
        if (clock.elapsed() >= time.count())
            break;
    }
    return drawn_ >= segments.size();
}

bool WritingInPieces::drawAll(const std::vector<MemoSegment> &segments)
{
    // A limit the clock never reaches, so the loop ends only with the list.
    return drawFor(segments, std::chrono::milliseconds::max());
}

double WritingInPieces::drawnShare(std::size_t segments) const
{
    // Nothing to draw counts as finished, which also avoids dividing by zero.
    return segments == 0 ? 1.0 : std::min(1.0, double(drawn_) / double(segments));
}
