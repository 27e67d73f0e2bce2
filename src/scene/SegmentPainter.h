#pragma once

#include "model/MemoSegment.h"
#include "RoundDots.h"

#include <QPen>

class QPainter;

// Draws memo segments onto a picture of the writing at a resolution (device
// pixels per canvas pixel), each as a flat-ended line with round dots for
// its ends, in the colour its ink shows in now.
class SegmentPainter
{
public:
    SegmentPainter();

    // Sets the painter to draw in device pixels, smoothed.
    static void begin(QPainter &painter, qreal resolution);
    // `previous` is the segment written just before, if any: a stroke that
    // goes on from it needs no dot where they meet.
    void draw(QPainter &painter, const MemoSegment &segment, const MemoSegment *previous,
              qreal resolution);
    // The dots are kept for one resolution.
    void forgetDots() { dots_.clear(); }

private:
    QPen pen_; // kept from segment to segment: a stroke is many of them
    RoundDots dots_;
};
