#pragma once

#include <QColor>

#include <array>

// Colour figures for what the board paints, in 8-bit sRGB: WCAG's relative
// luminance and contrast ratio, CIELAB (D65) and its CIEDE2000 difference
// (kL = kC = kH = 1), and colour vision deficiencies simulated after
// Machado, Oliveira and Fernandes (2009).
namespace ColorScience {

struct Lab
{
    double l = 0, a = 0, b = 0;
};

double luminance(const QColor &color);
// (lighter + 0.05) / (darker + 0.05), from 1 to 21.
double contrast(const QColor &first, const QColor &second);

Lab lab(const QColor &color);
double ciede2000(const Lab &first, const Lab &second);
double ciede2000(const QColor &first, const QColor &second);

using Matrix = std::array<std::array<double, 3>, 3>;
// Machado et al.'s matrices for protanopia and deuteranopia at severity 1.0,
// applied to linear RGB.
extern const Matrix protanopia;
extern const Matrix deuteranopia;

// The colour as the deficiency shows it, clamped to sRGB and taken back to
// 8 bits as a screen would show it.
QColor simulated(const QColor &color, const Matrix &deficiency);

} // namespace ColorScience
