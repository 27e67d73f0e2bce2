#pragma once

#include "FigureState.h"

#include <optional>

// The textbook's proof of the theorem draws, through A, the line parallel to
// m; it meets q at D and r at E, and then AD = A'B' and DE = B'C'. On the
// board that line is the copy of m slid onto A. It is a construction only
// while A' is a point apart from A: where the two are one, the line through
// A parallel to m is m itself.
namespace ProofConstruction {

// A slide that takes the copy this near A, in canvas pixels measured square
// to the copy, puts it through A: nearer than a finger aims, farther than
// the pixel by which a careful hand misses.
inline constexpr double snapDistance = 6;

// The copy's shift at which it passes through A.
double shiftThroughA(const FigureState &figure);

// How far A lies from the copy slid to the shift, square to the copy.
double distanceFromA(const FigureState &figure, double shift);

// Where a slide that takes the copy to the shift puts it: through A within
// the snap distance, where A' stands apart from A; nothing otherwise.
std::optional<double> snappedOntoA(const FigureState &figure, double shift);

// Whether the construction stands: the copy shown, through A, with A' apart.
bool stands(const FigureState &figure);

// The copy of m as a transversal, with its ends where they show.
Transversal copyOfM(const FigureState &figure);

// x of D, the copy's crossing with q, and of E, its crossing with r.
struct Crossings
{
    double xD = 0, xE = 0;
};
Crossings crossings(const FigureState &figure);

// The lengths of AD and DE in canvas pixels.
struct Lengths
{
    double ad = 0, de = 0;
};
Lengths lengths(const FigureState &figure);

} // namespace ProofConstruction
