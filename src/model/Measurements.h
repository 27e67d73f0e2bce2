#pragma once

#include "FigureState.h"

#include <QString>

// What the theorem compares, measured on the figure as it lies: the
// segments AB and BC on ℓ and A'B' and B'C' on m, between the crossings
// with p, q and r, and the numbers that the readout shows of them.
namespace Measurements {

// Canvas pixels to a grid square.
inline constexpr double pixelsPerSquare = 25;

struct SegmentLengths
{
    // In canvas pixels, unrounded.
    double ab = 0, bc = 0, aPrimeBPrime = 0, bPrimeCPrime = 0;
};

SegmentLengths segmentLengths(const FigureState &state);

// A measure as a pupil reads it: its number, and whether that number was
// rounded, so that the sign before it says so ("≈") or says it is exact ("=").
struct Shown
{
    QString number; // "3", "3.6", "7 : 4", "1 : 2.9", "—" for none
    bool rounded = false;

    // "= 3", "≈ 3.6", "≈ 7 : 4", "= —".
    QString text() const;
    bool isNumber() const;

    bool operator==(const Shown &) const = default;
};

// A length in grid squares: whole where it lies within half a canvas pixel
// of a whole number of squares ("= 3", "= 0"), else rounded to one decimal
// ("≈ 3.6"); "= —" for one longer than 10,000 squares, where no drag of a
// lesson takes a figure, or not a number.
Shown length(double pixels);

// The ratio a : b of two lengths in canvas pixels. Exact ("= 3 : 5") where
// whole numbers up to 20 give it to within a thousandth of a pixel in each
// length; else the nearest ratio of such numbers within 2 % ("≈ 7 : 4"), or
// the longer length to one decimal of the shorter ("≈ 1 : 2.9", "≈ 2.9 : 1");
// "= —" where either length shows as 0 or as no number.
Shown ratio(double a, double b);

} // namespace Measurements
