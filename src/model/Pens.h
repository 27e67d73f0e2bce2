#pragma once

#include "Palette.h"

#include <QColor>

#include <algorithm>
#include <array>

// The pen that writing takes: its colour (the board's for an eraser) and
// its width in canvas pixels.
struct WritingPen
{
    QColor color;
    double width = 3;

    bool operator==(const WritingPen &) const = default;
};

// The pens that write on the board: the thin row first (red, yellow, blue,
// the eraser), then the thick one, then the white chalk, thin and thick.
// The erasers paint the board green.
namespace Pens {

inline const std::array<WritingPen, 10> all{{
    {BoardColors::red, 3},
    {BoardColors::yellow, 3},
    {BoardColors::blue, 3},
    {BoardColors::board, 10},
    {BoardColors::red, 6},
    {BoardColors::yellow, 6},
    {BoardColors::blue, 6},
    {BoardColors::board, 20},
    {BoardColors::chalk, 3},
    {BoardColors::chalk, 6},
}};
inline constexpr int thinRed = 0;
inline constexpr int wideEraser = 7;
inline constexpr int thinWhite = 8;
inline constexpr int thickWhite = 9;

// Whether one of the pens or erasers writes in this colour and width: the
// only writing the board makes, and so the only writing it reads.
inline bool isPen(const QColor &color, double width)
{
    return std::any_of(all.begin(), all.end(),
                       [&](const WritingPen &pen) { return pen.color == color && pen.width == width; });
}

} // namespace Pens
