#include "Measurements.h"

#include <cmath>
#include <numeric>
#include <optional>

namespace Measurements {

namespace {

constexpr double tolerance = 0.005;
constexpr int largestWholeNumber = 20;

double distance(double x1, double y1, double x2, double y2)
{
    return std::hypot(x2 - x1, y2 - y1) / pixelsPerSquare;
}

// Longer than this (250,000 canvas pixels, some 300 canvases wide), a
// segment lies where no drag of a lesson takes it: its length says nothing a
// pupil can check, and its digits would fill the row.
constexpr double longestShown = 10'000;

bool shownAsNumber(double squares)
{
    return std::isfinite(squares) && squares <= longestShown;
}

// Shown as 0.0 or as no number, a length has nothing to compare.
bool measurable(double squares)
{
    return shownAsNumber(squares) && std::round(squares * 10) != 0;
}

struct WholeRatio
{
    int a = 0, b = 0;
};

// The ratio of whole numbers up to 20 nearest to a : b, in lowest terms, if
// one lies within the tolerance.
std::optional<WholeRatio> wholeRatioNear(double a, double b)
{
    const double wanted = a / b;
    std::optional<WholeRatio> best;
    double bestError = tolerance;
    for (int x = 1; x <= largestWholeNumber; ++x)
        for (int y = 1; y <= largestWholeNumber; ++y) {
            if (std::gcd(x, y) != 1)
                continue;
            const double error = std::abs(double(x) / double(y) / wanted - 1);
            if (error <= bestError) {
                best = WholeRatio{x, y};
                bestError = error;
            }
        }
    return best;
}

} // namespace

SegmentLengths segmentLengths(const FigureState &s)
{
    return {distance(s.xA, s.pY, s.xB, s.qY), distance(s.xB, s.qY, s.xC, s.rY),
            distance(s.xAd, s.pY, s.xBd, s.qY), distance(s.xBd, s.qY, s.xCd, s.rY)};
}

QString lengthText(double squares)
{
    if (!shownAsNumber(squares))
        return QStringLiteral("—");
    return QString::number(squares, 'f', 1);
}

QString ratioText(double a, double b)
{
    if (!measurable(a) || !measurable(b))
        return QStringLiteral("—");
    if (const auto whole = wholeRatioNear(a, b))
        return QStringLiteral("%1 : %2").arg(whole->a).arg(whole->b);
    // "1 : 0.00" would say that b is nothing.
    if (std::round(b / a * 100) == 0)
        return QStringLiteral("—");
    return QStringLiteral("1 : %1").arg(b / a, 0, 'f', 2);
}

bool ratiosAgree(double a, double b, double c, double d)
{
    if (!measurable(a) || !measurable(b) || !measurable(c) || !measurable(d))
        return false;
    return std::abs((a / b) / (c / d) - 1) <= tolerance;
}

} // namespace Measurements
