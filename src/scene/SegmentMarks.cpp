#include "SegmentMarks.h"

#include "model/ProofConstruction.h"

#include "CanvasLine.h"
#include "model/Palette.h"
#include "Stacking.h"

#include <QGraphicsScene>
#include <QLineF>
#include <QPointF>

namespace {

// Each stripe covers 1.5 to 5.5 pixels out from the line's middle: the edge
// of the 4-pixel transversal and 3.5 beyond it, leaving 3 pixels of the
// line's own white between the two, at least one whole pixel across at any
// slant.
constexpr int stripeWidth = 4;
constexpr double stripeOffset = 3.5;

CanvasLine *addStripe(QGraphicsScene &board, const QColor &color)
{
    auto *stripe = new CanvasLine;
    stripe->setColor(color);
    stripe->setWidth(stripeWidth);
    stripe->setZValue(Stacking::measuredSegments);
    stripe->hide();
    board.addItem(stripe);
    return stripe;
}

// The way to the right of the line on the screen, one pixel long; none for a
// line of no length.
QPointF rightward(const Transversal &line)
{
    const QLineF along(line.topX, line.topY, line.bottomX, line.bottomY);
    if (along.length() == 0)
        return {};
    const QLineF unit = along.unitVector();
    QPointF normal(-unit.dy(), unit.dx());
    if (normal.x() < 0 || (normal.x() == 0 && normal.y() < 0))
        normal = -normal;
    return normal;
}

void setStripe(CanvasLine &stripe, QPointF from, QPointF to, QPointF offset)
{
    stripe.setEnds(from.x() + offset.x(), from.y() + offset.y(), to.x() + offset.x(),
                   to.y() + offset.y());
}

} // namespace

SegmentMarks::SegmentMarks(QGraphicsScene &board)
{
    for (std::size_t i = 0; i < marks_.size(); ++i) {
        const QColor &color = i % 2 == 0 ? BoardColors::firstSegments : BoardColors::secondSegments;
        marks_[i].left = addStripe(board, color);
        marks_[i].right = addStripe(board, color);
    }
}

void SegmentMarks::place(const FigureState &s)
{
    placeOnTransversal(s.ell, s.xA, s.xB, s.xC, s, marks_[0], marks_[1]);
    placeOnTransversal(s.m, s.xAd, s.xBd, s.xCd, s, marks_[2], marks_[3]);
    if (!ProofConstruction::stands(s)) {
        hide(marks_[4]);
        hide(marks_[5]);
        return;
    }
    const Transversal copy = ProofConstruction::copyOfM(s);
    const ProofConstruction::Crossings at = ProofConstruction::crossings(s);
    placeOnTransversal(copy, copy.crossingAt(s.pY), at.xD, at.xE, s, marks_[4], marks_[5]);
}

void SegmentMarks::hide(Stripes &stripes) const
{
    stripes.leftUsed = false;
    stripes.rightUsed = false;
    showUsed(stripes);
}

void SegmentMarks::setShown(bool shown)
{
    shown_ = shown;
    for (const Stripes &stripes : marks_)
        showUsed(stripes);
}

std::vector<QGraphicsItem *> SegmentMarks::items() const
{
    std::vector<QGraphicsItem *> stripes;
    for (const Stripes &mark : marks_) {
        stripes.push_back(mark.left);
        stripes.push_back(mark.right);
    }
    return stripes;
}

// From p to q the first segment, from q to r the second. They lie over one
// another exactly when p and r are on the same side of q; the first then
// keeps the left side of the line and the second the right.
void SegmentMarks::placeOnTransversal(const Transversal &line, double xFirst, double xMiddle,
                                      double xLast, const FigureState &s, Stripes &first,
                                      Stripes &second)
{
    const QPointF a(xFirst, s.pY), b(xMiddle, s.qY), c(xLast, s.rY);
    const QPointF right = rightward(line) * stripeOffset;
    setStripe(*first.left, a, b, -right);
    setStripe(*first.right, a, b, right);
    setStripe(*second.left, b, c, -right);
    setStripe(*second.right, b, c, right);
    const bool overlapping = (s.pY - s.qY) * (s.rY - s.qY) > 0;
    first.rightUsed = !overlapping;
    second.leftUsed = !overlapping;
    showUsed(first);
    showUsed(second);
}

void SegmentMarks::showUsed(const Stripes &stripes) const
{
    stripes.left->setVisible(shown_ && stripes.leftUsed);
    stripes.right->setVisible(shown_ && stripes.rightUsed);
}
