#pragma once

#include "FigureState.h"

#include <QString>

// What the theorem compares, measured on the figure as it lies: the
// segments AB and BC on ℓ and A'B' and B'C' on m, between the crossings
// with p, q and r.
namespace Measurements {

// Canvas pixels to a grid square.
inline constexpr double pixelsPerSquare = 25;

struct SegmentLengths
{
    // In grid squares, unrounded.
    double ab = 0, bc = 0, aPrimeBPrime = 0, bPrimeCPrime = 0;
};

SegmentLengths segmentLengths(const FigureState &state);

// A length in grid squares to one decimal: "3.0"; "—" for one longer than
// 10,000 squares, where no drag of a lesson takes a figure, or not a number.
QString lengthText(double squares);

// The ratio a : b. In lowest terms where it lies within 0.5 % of a ratio of
// whole numbers up to 20 ("1 : 2", "4 : 5"), else as "1 : 1.27"; "—" where
// either length shows as 0.0 or as "—", or the ratio as 1 : 0.00.
QString ratioText(double a, double b);

// Whether a : b and c : d are both defined and agree within 0.5 %.
bool ratiosAgree(double a, double b, double c, double d);

} // namespace Measurements
