/*
 * Places what belongs to a transversal by handing its own two ends to Formulas, which divides by
 * bottomY - topY, so the ends must differ in height.
 */
#include "FigureState.h"

#include "Formulas.h"

#include <cmath>

double Transversal::crossingAt(double y) const
{
    return Formulas::crossingX(topX, topY, bottomX, bottomY, y);
}

double Transversal::namePictureLeft(double shift) const
{
    return Formulas::namePictureLeft(topX, topY, bottomX, bottomY, shift);
}

double Transversal::pointLabelLeft(double crossing) const
{
    return Formulas::pointLabelLeft(crossing, topX, topY, bottomX, bottomY);
}

double Transversal::pointLabelRightOnLeftSide(double crossing) const
{
    return Formulas::pointLabelRightOnLeftSide(crossing, topX, topY, bottomX, bottomY);
}

double Transversal::extensionEndX() const
{
    return Formulas::extensionEndX(topX, topY, bottomX, bottomY);
}

// Carries the line from the top end through the pivot on to bottomY: top (100, 0), pivot (150, 50)
// and bottomY 200 give 300.
double Transversal::bottomAfterTurnAbout(double pivotX, double pivotY) const
{
    // Equal heights would make the divisor in crossingX zero.
    if (topY == pivotY)
        return bottomX;
    return Formulas::crossingX(topX, topY, pivotX, pivotY, bottomY);
}

// A canvas pixel apart or more: closer, the two are one point on the board.
bool FigureState::aPrimeApart() const
{
    return std::abs(xA - xAd) >= 1;
}
