#pragma once

#include <QColor>

class QImage;
class QRect;

// The colours that tests look for on the canvas. They are written out here
// rather than taken from the program's palette, so that a changed colour
// shows as a failure.
namespace Ink {
inline const QColor board{0, 128, 0};
inline const QColor red{255, 0, 0};
inline const QColor yellow{255, 255, 0};
inline const QColor blue{0, 0, 255};
inline const QColor white{255, 255, 255};
inline const QColor black{0, 0, 0}; // the grid
} // namespace Ink

// Counts the pixels of exactly this colour within the rectangle.
int countPixels(const QImage &image, const QRect &area, const QColor &color);
// The run of rows in column x with exactly this colour, around row y: a
// stroke's width where it crosses that column.
int runAt(const QImage &image, int x, int y, const QColor &color);
