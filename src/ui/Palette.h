#pragma once

#include <QColor>

// The sixteen-colour palette that figure lines, straight lines and pens name
// by index: 2 is the board green, 9 blue, 12 red, 14 yellow, 15 white.
QColor paletteColor(int index);

namespace BoardColors {
inline const QColor board{0, 128, 0};        // the canvas, and the eraser
inline const QColor window{192, 255, 192};   // the window around the canvas
inline const QColor title{0, 255, 0};        // the series title's letters
inline const QColor white{255, 255, 255};
inline const QColor red{255, 0, 0};
inline const QColor yellow{255, 255, 0};
inline const QColor black{0, 0, 0};
} // namespace BoardColors
