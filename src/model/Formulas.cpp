/*
 * Scales the line's sideways run per pixel of height to the height that each object needs; by must
 * differ from ty, since every quotient divides by their difference.
 */
#include "Formulas.h"

namespace Formulas {

double crossingX(double tx, double ty, double bx, double by, double y)
{
    const double product = (tx - bx) * (by - y);
    return bx + product / (by - ty);
}

double namePictureLeft(double tx, double ty, double bx, double by, double k)
{
    if (tx < bx)
        return tx + k + 35 * (bx - tx) / (by - ty);
    return tx + k;
}

double pointLabelLeft(double c, double tx, double ty, double bx, double by)
{
    // Takes the line's x 31 pixels above the crossing: from (100, 0) to (0, 310), c = 50 gives 60.
    if (tx > bx)
        return c + 31 * (tx - bx) / (by - ty);
    return c;
}

double pointLabelRightOnLeftSide(double c, double tx, double ty, double bx, double by)
{
    if (tx < bx)
        return c - 31 * (bx - tx) / (by - ty);
    return c;
}

double extensionEndX(double tx, double ty, double bx, double by)
{
    const double product = 100 * (tx - bx);
    return tx + product / (by - ty);
}

} // namespace Formulas
