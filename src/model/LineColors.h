#pragma once

#include "Palette.h"

#include <QColor>

#include <algorithm>
#include <array>

// The colours of the straight lines, in the order of their buttons: 赤 黄 青 白.
namespace LineColors {

inline const std::array<QColor, 4> all{BoardColors::red, BoardColors::yellow, BoardColors::blue,
                                       BoardColors::white};
inline constexpr int white = 3;

// Whether one of the buttons gives this colour: the only lines the board
// lays, and so the only ones it reads.
inline bool isLineColor(const QColor &color)
{
    return std::find(all.begin(), all.end(), color) != all.end();
}

} // namespace LineColors
