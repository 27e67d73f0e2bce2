#include "ProofConstruction.h"

#include <cmath>

namespace ProofConstruction {

namespace {

// The copy lies through A to within far less than a pixel once slid there:
// only the rounding of its sums parts the two.
constexpr double throughWithin = 1e-6;

} // namespace

double shiftThroughA(const FigureState &s)
{
    return s.ell.crossingAt(s.pY) - s.m.crossingAt(s.pY);
}

// The copy leans as m does: its sideways distance from A at A's height,
// times the cosine of its lean from upright, is its distance square to it.
double distanceFromA(const FigureState &s, double shift)
{
    const double sideways = shift - shiftThroughA(s);
    const double across = s.m.bottomX - s.m.topX;
    const double down = s.m.bottomY - s.m.topY;
    return std::abs(sideways) * std::abs(down) / std::hypot(across, down);
}

std::optional<double> snappedOntoA(const FigureState &s, double shift)
{
    if (!s.aPrimeApart())
        return std::nullopt;
    const double distance = distanceFromA(s, shift);
    // Not a number for an m of no height, which has no crossing with p.
    if (!(distance <= snapDistance))
        return std::nullopt;
    return shiftThroughA(s);
}

bool stands(const FigureState &s)
{
    return s.copy.shown && s.aPrimeApart() &&
           std::abs(s.copy.shift - shiftThroughA(s)) <= throughWithin;
}

Transversal copyOfM(const FigureState &s)
{
    return {s.m.topX + s.copy.shift, s.m.topY, s.m.bottomX + s.copy.shift, s.m.bottomY};
}

Crossings crossings(const FigureState &s)
{
    const Transversal copy = copyOfM(s);
    return {copy.crossingAt(s.qY), copy.crossingAt(s.rY)};
}

Lengths lengths(const FigureState &s)
{
    const Transversal copy = copyOfM(s);
    const double xA = copy.crossingAt(s.pY);
    const Crossings c = crossings(s);
    return {std::hypot(c.xD - xA, s.qY - s.pY), std::hypot(c.xE - c.xD, s.rY - s.qY)};
}

} // namespace ProofConstruction
