#pragma once

// Stacking of the objects on the canvas, bottom to top; the drawing layer
// lies beneath them all. Lines lie above the labels' opaque backgrounds, so
// that a label standing close to its crossing never cuts a line.
namespace Stacking {
constexpr double grid = 1;
constexpr double picturesAndLabels = 2;
constexpr double figureLines = 3;
constexpr double straightLines = 4;
} // namespace Stacking
