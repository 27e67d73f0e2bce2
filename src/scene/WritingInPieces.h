#pragma once

#include "model/MemoSegment.h"
#include "SegmentPainter.h"

#include <QColor>
#include <QImage>
#include <QSize>

#include <chrono>
#include <vector>

// A picture of the writing drawn afresh, oldest segment first, a piece at a
// time: a lesson's hundred thousand segments take longer than the board may
// leave its events waiting, so they are drawn between them. Drawn in one go
// or in pieces, the picture has the same pixels.
class WritingInPieces
{
public:
    // `pixels` is the picture's size in device pixels; `colors`, if any, is
    // what the picture records of the colours its inks show in.
    WritingInPieces(QSize pixels, qreal resolution, const QColor &blank, const QString &colors);

    // Draws the segments not drawn yet, in order, until all of them are or
    // the time is up; true once all are. The segments given are the writing
    // as it is now: more may have been written since the last piece.
    bool drawFor(const std::vector<MemoSegment> &segments, std::chrono::milliseconds time);
    bool drawAll(const std::vector<MemoSegment> &segments);
    // The share of the segments drawn so far, from 0 to 1.
    double drawnShare(std::size_t segments) const;
    std::size_t drawn() const { return drawn_; }

    const QImage &picture() const { return picture_; }
    QImage take() { return std::move(picture_); }

private:
    QImage picture_;
    qreal resolution_;
    std::size_t drawn_ = 0;
    SegmentPainter painter_;
};
