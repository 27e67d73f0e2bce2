/*
 * Gathers consecutive segments into a path in one pass and paints it as soon as a segment does not
 * go on from the one before. Strokes are painted in the order written, which lets an eraser's
 * stroke cover only what came earlier.
 */
#include "PaperWriting.h"

#include "PrintColors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace {

bool goesOn(const MemoSegment &previous, const MemoSegment &next)
{
    return previous.to == next.from && previous.width == next.width &&
           previous.color == next.color;
}

// A stroke of no length, a dot laid by a tap, is a disc: a path of one point
// has no ends to round.
void paintStroke(QPainter &painter, const QPainterPath &stroke, const MemoSegment &pen)
{
    const QColor ink = PrintColors::printed(pen.color);
    // A level stroke has bounds of no height but some width, so isNull, unlike isEmpty, leaves it
    // to be drawn as a line.
    if (stroke.boundingRect().isNull() && stroke.elementCount() > 0) {
        const double radius = pen.width / 2;
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawEllipse(stroke.elementAt(0), radius, radius);
        return;
    }
    painter.setPen(QPen(ink, pen.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(stroke);
}

} // namespace

void paintWritingOnPaper(QPainter &painter, const std::vector<MemoSegment> &writing)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath stroke;
    const MemoSegment *first = nullptr;
    for (std::size_t i = 0; i < writing.size(); ++i) {
        const MemoSegment &segment = writing[i];
        // At i = 0 first is still null, so writing[i - 1] is not read.
        if (!first || !goesOn(writing[i - 1], segment)) {
            if (first)
                paintStroke(painter, stroke, *first);
            stroke = QPainterPath(segment.from);
            first = &segment;
        }
        stroke.lineTo(segment.to);
    }
    // The loop paints a stroke only when another begins, so the last one is still waiting here;
    // with no segments there is none.
    if (first)
        paintStroke(painter, stroke, *first);
    painter.restore();
}
