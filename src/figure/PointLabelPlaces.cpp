#include "PointLabelPlaces.h"

LabelLefts labelsSideBySide(const Transversal &ell, double crossingOfEll, double ellLabelWidth,
                            const Transversal &m, double crossingOfM, double mLabelWidth)
{
    const LabelLefts right{ell.pointLabelLeft(crossingOfEll), m.pointLabelLeft(crossingOfM)};
    const bool cover = right.onEll < right.onM + mLabelWidth &&
                       right.onM < right.onEll + ellLabelWidth;
    if (!cover)
        return right;
    if (crossingOfEll <= crossingOfM)
        return {ell.pointLabelRightOnLeftSide(crossingOfEll) - ellLabelWidth, right.onM};
    return {right.onEll, m.pointLabelRightOnLeftSide(crossingOfM) - mLabelWidth};
}
