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

// Shown as 0.0, a length has nothing to compare.
bool measurable(double squares)
{
    return std::isfinite(squares) && std::round(squares * 10) != 0;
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
    return QString::number(squares, 'f', 1);
}

QString ratioText(double a, double b)
{
    if (!measurable(a) || !measurable(b))
        return QStringLiteral("—");
    if (const auto whole = wholeRatioNear(a, b))
        return QStringLiteral("%1 : %2").arg(whole->a).arg(whole->b);
    return QStringLiteral("1 : %1").arg(b / a, 0, 'f', 2);
}

bool ratiosAgree(double a, double b, double c, double d)
{
    if (!measurable(a) || !measurable(b) || !measurable(c) || !measurable(d))
        return false;
    return std::abs((a / b) / (c / d) - 1) <= tolerance;
}

} // namespace Measurements
