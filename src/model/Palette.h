#pragma once

#include <QColor>

// The board's colours. Figure lines, straight lines and pens use the first
// six; the rest paint the window around the canvas.
namespace BoardColors {
inline const QColor board{0, 128, 0};        // the canvas, and the eraser
inline const QColor white{255, 255, 255};
inline const QColor red{255, 0, 0};
inline const QColor yellow{255, 255, 0};
inline const QColor blue{0, 0, 255};
// The white pens' chalk: a white a shade below the figure's, so that a line
// of the figure still shows where it runs over writing (they lie above it),
// and grey, so that every colour vision sees the same shade (3.9 : 1 on the
// board).
inline const QColor chalk{225, 225, 225};
inline const QColor black{0, 0, 0};          // the grid
inline const QColor window{192, 255, 192};   // the window around the canvas
inline const QColor title{0, 255, 0};        // the series title's letters
// The segments that the readout measures, and their rows in it: AB and A'B'
// dark brown, BC and B'C' navy. Dark, since every light colour that stands
// out on the board is near a pen's or a straight line's in one palette or
// under a red-green colour deficiency; these have 3.2 : 1 and 3.8 : 1 on the
// board and stay apart from every pen, every straight line and each other.
inline const QColor firstSegments{60, 15, 0};
inline const QColor secondSegments{0, 0, 70};
// The faint edge of a panel that the teacher moves, such as the readout's.
inline const QColor panelEdge{90, 170, 90};
} // namespace BoardColors
