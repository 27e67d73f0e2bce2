#include "Measurements.h"

#include <cmath>
#include <numeric>
#include <optional>

namespace Measurements {

namespace {

constexpr int largestWholeNumber = 20;
// A length shows whole within this of a whole number of squares: closer
// than the board can draw.
constexpr double wholeWithinPixels = 0.5;
// A ratio is exact where whole numbers give both lengths to within this.
constexpr double exactWithinPixels = 0.001;
// Farther than this from every ratio of whole numbers, a ratio shows as a decimal.
constexpr double nearWithin = 0.02;

// Longer than this (250,000 canvas pixels, some 300 canvases wide), a
// segment lies where no drag of a lesson takes it: its length says nothing a
// pupil can check, and its digits would fill the row.
constexpr double longestShownPixels = 10'000 * pixelsPerSquare;

double distance(double x1, double y1, double x2, double y2)
{
    return std::hypot(x2 - x1, y2 - y1);
}

bool shownAsNumber(double pixels)
{
    return std::isfinite(pixels) && pixels <= longestShownPixels;
}

// Shown as 0 or as no number, a length has nothing to compare.
bool measurable(double pixels)
{
    return shownAsNumber(pixels) && pixels > wholeWithinPixels;
}

struct WholeRatio
{
    int a = 0, b = 0;
};

// How far x : y lies from a : b, as a part of a : b.
double ratioError(WholeRatio r, double a, double b)
{
    return std::abs(double(r.a) / double(r.b) / (a / b) - 1);
}

// Lengths k·x and k·y for some k lie within the tolerance of a and b
// exactly where the two ranges of k that each allows overlap.
bool givesBoth(WholeRatio r, double a, double b)
{
    return std::abs(a * r.b - b * r.a) <= exactWithinPixels * (r.a + r.b);
}

// Of the ratios of whole numbers up to 20 in lowest terms that pass the
// test, the one nearest to a : b.
template <typename Test>
std::optional<WholeRatio> nearestWholeRatio(double a, double b, Test passes)
{
    std::optional<WholeRatio> best;
    double bestError = 0;
    for (int x = 1; x <= largestWholeNumber; ++x)
        for (int y = 1; y <= largestWholeNumber; ++y) {
            const WholeRatio r{x, y};
            if (std::gcd(x, y) != 1 || !passes(r))
                continue;
            const double error = ratioError(r, a, b);
            if (!best || error < bestError) {
                best = r;
                bestError = error;
            }
        }
    return best;
}

QString wholeRatioText(WholeRatio r)
{
    return QStringLiteral("%1 : %2").arg(r.a).arg(r.b);
}

// The shorter length taken as 1, so that the decimal is never 0.0.
QString decimalRatioText(double a, double b)
{
    if (a <= b)
        return QStringLiteral("1 : %1").arg(b / a, 0, 'f', 1);
    return QStringLiteral("%1 : 1").arg(a / b, 0, 'f', 1);
}

const QString none = QStringLiteral("—");

} // namespace

QString Shown::text() const
{
    return (rounded ? QStringLiteral("≈ ") : QStringLiteral("= ")) + number;
}

bool Shown::isNumber() const
{
    return number != none;
}

SegmentLengths segmentLengths(const FigureState &s)
{
    return {distance(s.xA, s.pY, s.xB, s.qY), distance(s.xB, s.qY, s.xC, s.rY),
            distance(s.xAd, s.pY, s.xBd, s.qY), distance(s.xBd, s.qY, s.xCd, s.rY)};
}

Shown length(double pixels)
{
    if (!shownAsNumber(pixels))
        return {none, false};
    const double squares = pixels / pixelsPerSquare;
    const double whole = std::round(squares);
    if (std::abs(pixels - whole * pixelsPerSquare) <= wholeWithinPixels)
        return {QString::number(whole, 'f', 0), false};
    return {QString::number(squares, 'f', 1), true};
}

Shown ratio(double a, double b)
{
    if (!measurable(a) || !measurable(b))
        return {none, false};
    const auto exact = nearestWholeRatio(a, b, [&](WholeRatio r) { return givesBoth(r, a, b); });
    if (exact)
        return {wholeRatioText(*exact), false};
    const auto near =
        nearestWholeRatio(a, b, [&](WholeRatio r) { return ratioError(r, a, b) <= nearWithin; });
    if (near)
        return {wholeRatioText(*near), true};
    return {decimalRatioText(a, b), true};
}

} // namespace Measurements
