/*
 * Computes luminance, contrast, colour difference and simulated colour vision from a QColor's
 * 8-bit channels. Each calculation starts by undoing the sRGB gamma, since the weights and
 * matrices apply to linear light. Contrast then compares two luminances, the difference of two
 * colours goes through Lab, and the simulation multiplies by a matrix and encodes the result
 * again. The functions keep no state.
 */
#include "ColorScience.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ColorScience {

// Rows give the output's red, green and blue, columns the input's. Each row here and in the next
// matrix sums to 1 within about a millionth, so greys stay grey.
const Matrix protanopia{{{0.152286, 1.052583, -0.204868},
                         {0.114503, 0.786281, 0.099216},
                         {-0.003882, -0.048116, 1.051998}}};
const Matrix deuteranopia{{{0.367322, 0.860646, -0.227968},
                           {0.280085, 0.672501, 0.047413},
                           {-0.011820, 0.042940, 0.968881}}};

namespace {

double linear(int channel)
{
    const double c = channel / 255.0;
    // Near black the curve is a straight line: channel 10 (0.0392) is divided, channel 11 (0.0431)
    // takes the power.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int gammaEncoded(double v)
{
    // The matrices can leave the range: pure green under protanopia gives a linear red of
    // 1.052583, which would encode to 261, and a negative blue.
    v = std::clamp(v, 0.0, 1.0);
    const double c = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
    return int(std::lround(255 * c));
}

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

double degrees(double radians)
{
    return radians * 180 / std::numbers::pi;
}

// Hue angle in degrees, 0 to 360; 0 for a colour with no chroma.
double hueAngle(double b, double a)
{
    if (a == 0 && b == 0)
        return 0;
    // atan2 answers from -180 to 180, so b = -1 with a = 0 gives -90, returned as 270.
    const double h = degrees(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
}

// The weight that both the a* correction and the rotation term take from a
// chroma: sqrt(C^7 / (C^7 + 25^7)).
double chromaWeight(double c)
{
    const double c7 = std::pow(c, 7);
    return std::sqrt(c7 / (c7 + std::pow(25.0, 7)));
}

} // namespace

double luminance(const QColor &c)
{
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

double contrast(const QColor &first, const QColor &second)
{
    const double a = luminance(first), b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Lab lab(const QColor &c)
{
    const double r = linear(c.red()), g = linear(c.green()), b = linear(c.blue());
    // Dividing by the white point brings white close to 1 on every axis, and so its a and b close
    // to 0.
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const auto f = [](double t) {
        // The two branches meet at the threshold, where both give 6/29, so there is no jump in
        // dark colours.
        return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// As Sharma, Wu and Dalal (2005) set it out, step by step.
double ciede2000(const Lab &p, const Lab &q)
{
    // Stretches a by up to half for near-neutral pairs and hardly at all for vivid ones; chroma
    // and hue below both use the stretched value.
    const double g = 0.5 * (1 - chromaWeight((std::hypot(p.a, p.b) + std::hypot(q.a, q.b)) / 2));
    const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    const double c1 = std::hypot(a1, p.b), c2 = std::hypot(a2, q.b);
    const double h1 = hueAngle(p.b, a1), h2 = hueAngle(q.b, a2);
    // False when either colour is neutral and so has no real hue. The hue difference then stays 0,
    // and the mean below is the plain sum, which is the other colour's hue.
    const bool hued = c1 * c2 != 0;

    double dh = 0;
    if (hued) {
        dh = h2 - h1;
        // Takes the short way round the circle: from 350 to 10 the raw -340 becomes 20.
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dL = q.l - p.l, dC = c2 - c1;
    const double dH = 2 * std::sqrt(c1 * c2) * std::sin(radians(dh / 2));

    const double meanL = (p.l + q.l) / 2, meanC = (c1 + c2) / 2;
    double meanH = h1 + h2;
    if (hued)
        meanH = std::abs(h1 - h2) <= 180 ? (h1 + h2) / 2
                : h1 + h2 < 360           ? (h1 + h2 + 360) / 2
                                          : (h1 + h2 - 360) / 2;
    const double t = 1 - 0.17 * std::cos(radians(meanH - 30)) +
                     0.24 * std::cos(radians(2 * meanH)) +
                     0.32 * std::cos(radians(3 * meanH + 6)) -
                     0.20 * std::cos(radians(4 * meanH - 63));
    const double l50 = (meanL - 50) * (meanL - 50);
    const double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50);
    const double sc = 1 + 0.045 * meanC;
    const double sh = 1 + 0.015 * meanC * t;
    // Peaks at 30 for a mean hue of 275 and fades quickly on both sides, so the rotation term
    // matters mainly for blues.
    const double theta = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
    const double rt = -std::sin(radians(2 * theta)) * 2 * chromaWeight(meanC);
    const double l = dL / sl, c = dC / sc, h = dH / sh;
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

double ciede2000(const QColor &first, const QColor &second)
{
    return ciede2000(lab(first), lab(second));
}

QColor simulated(const QColor &color, const Matrix &m)
{
    const std::array<double, 3> v{linear(color.red()), linear(color.green()),
                                  linear(color.blue())};
    std::array<int, 3> out{};
    for (std::size_t i = 0; i < 3; ++i)
        out[i] = gammaEncoded(m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2]);
    return QColor(out[0], out[1], out[2]);
}

} // namespace ColorScience
