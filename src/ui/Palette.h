#pragma once

#include <QColor>

// The board's colours. Figure lines, straight lines and pens use the first
// five; the rest paint the window around the canvas.
namespace BoardColors {
inline const QColor board{0, 128, 0};        // the canvas, and the eraser
inline const QColor white{255, 255, 255};
inline const QColor red{255, 0, 0};
inline const QColor yellow{255, 255, 0};
inline const QColor blue{0, 0, 255};
inline const QColor black{0, 0, 0};          // the grid
inline const QColor window{192, 255, 192};   // the window around the canvas
inline const QColor title{0, 255, 0};        // the series title's letters
// The segments that the readout measures, and their rows in it: AB and A'B'
// amber, BC and B'C' sky blue. Each has a contrast of at least 3.3 : 1 on
// the board, and the two stay apart in every kind of colour vision.
inline const QColor firstSegments{255, 200, 80};
inline const QColor secondSegments{120, 220, 255};
} // namespace BoardColors
