/*
 * Finds where the labels of a line's crossings may stand beside it. labelsSideBySide settles the
 * left edges of two labels at one height; pointLabelPlaces starts from one such edge and lists
 * four places, the preferred one first.
 */
#include "PointLabelPlaces.h"

LabelLefts labelsSideBySide(const Transversal &ell, double crossingOfEll, double ellLabelWidth,
                            const Transversal &m, double crossingOfM, double mLabelWidth)
{
    const LabelLefts right{ell.pointLabelLeft(crossingOfEll), m.pointLabelLeft(crossingOfM)};
    const bool cover = right.onEll < right.onM + mLabelWidth &&
                       right.onM < right.onEll + ellLabelWidth;
    if (!cover)
        return right;
    // The label of the crossing further left changes sides, ℓ's on a tie: vertical lines at 100
    // and 110 with labels 30 wide give 70 and 110.
    if (crossingOfEll <= crossingOfM)
        return {ell.pointLabelRightOnLeftSide(crossingOfEll) - ellLabelWidth, right.onM};
    return {right.onEll, m.pointLabelRightOnLeftSide(crossingOfM) - mLabelWidth};
}

namespace {

// How far the line runs sideways over a label's height, 31 pixels down.
double runOverLabel(const Transversal &t)
{
    return 31 * (t.bottomX - t.topX) / (t.bottomY - t.topY);
}

} // namespace

NamePlaces pointLabelPlaces(const Transversal &t, double crossing, double y, double left,
                            QSizeF size)
{
    const double above = y - 31;
    const double below = y + 2;
    const double run = runOverLabel(t);
    // Below the parallel the line leans the other way from the crossing.
    const double rightBelow = run > 0 ? crossing + run : crossing;
    // With run 10, crossing 100 and width 30, the left edges below are 110 on the right and 70 on
    // the left.
    const double leftBelow = (run < 0 ? crossing + run : crossing) - size.width();
    // Compared exactly, so left must come from the same formula with the same numbers; any other
    // value is taken to mean the left side.
    const bool onTheRight = left == t.pointLabelLeft(crossing);
    const double otherAbove = onTheRight ? t.pointLabelRightOnLeftSide(crossing) - size.width()
                                         : t.pointLabelLeft(crossing);
    const double sameBelow = onTheRight ? rightBelow : leftBelow;
    const double otherBelow = onTheRight ? leftBelow : rightBelow;
    return {QRectF(QPointF(left, above), size), QRectF(QPointF(otherAbove, above), size),
            QRectF(QPointF(sameBelow, below), size), QRectF(QPointF(otherBelow, below), size)};
}
