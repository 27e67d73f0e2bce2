#include "SegmentPainter.h"

#include "ShownColors.h"

#include <QPainter>
#include <QTransform>

SegmentPainter::SegmentPainter()
{
    pen_.setCapStyle(Qt::FlatCap);
}

// The painter enlarges by the picture's device pixel ratio only where that
// is above 1; below it (a page smaller than the board) it applies none.
// Whatever it applies is undone.
void SegmentPainter::begin(QPainter &painter, qreal)
{
    painter.setWorldTransform(painter.deviceTransform().inverted());
    painter.setRenderHint(QPainter::Antialiasing);
}

// A flat-ended line with a round dot on its end, and on its start unless it
// goes on from the segment before with the same pen, whose end dot is there:
// a stroke with round ends and round joins, at a fraction of the cost of a
// round-capped line.
void SegmentPainter::draw(QPainter &painter, const MemoSegment &segment,
                          const MemoSegment *previous, qreal resolution)
{
    const QPointF from = segment.from * resolution;
    const QPointF to = segment.to * resolution;
    const qreal width = segment.width * resolution;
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
