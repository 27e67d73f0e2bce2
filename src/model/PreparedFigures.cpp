#include "PreparedFigures.h"

#include "FigureEdits.h"

namespace {

// ℓ and m from their top ends at y = 125 to their bottom ends at y = 575,
// where the reset puts them.
FigureState numbers(double p, double q, double r, double ellTop, double ellBottom, double mTop,
                    double mBottom)
{
    FigureState s;
    s.pY = p;
    s.qY = q;
    s.rY = r;
    s.ell = {ellTop, 125, ellBottom, 575};
    s.m = {mTop, 125, mBottom, 575};
    return s;
}

} // namespace

const std::array<PreparedFigure, 4> &preparedFigures()
{
    static const std::array<PreparedFigure, 4> figures{{
        // The board as it opens: ℓ and m meet on p, the triangle's apex A.
        {QStringLiteral("ピラミッド型（初期の図）"), FigureEdits::initialNumbers()},
        // ℓ and m spread downwards and would meet 157 pixels above the canvas.
        {QStringLiteral("台形型"), numbers(275, 350, 500, 330, 130, 470, 670)},
        // ℓ and m cross at y = 327.5, between p and q.
        {QStringLiteral("砂時計型"), numbers(225, 400, 525, 250, 550, 520, 220)},
        // p, q and r 3 and 5 grid squares apart, on transversals of different
        // slopes, their ends on grid points: AB : BC = 3 : 5 exactly.
        {QStringLiteral("間隔の違う平行線"), numbers(200, 275, 400, 375, 150, 475, 650)},
    }};
    return figures;
}
