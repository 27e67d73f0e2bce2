#pragma once

// Stacking of the objects on the canvas, bottom to top; the drawing layer
// lies beneath them all. Lines lie above the labels' opaque backgrounds, so
// that a label standing close to its crossing never cuts a line.
namespace Stacking {
// The readout's text lies beneath every object of the figure: it covers none.
constexpr double readout = 0.5;
constexpr double grid = 1;
constexpr double picturesAndLabels = 2;
constexpr double figureLines = 3;
constexpr double measuredSegments = 3.5; // over the transversals they mark
constexpr double straightLines = 4;
} // namespace Stacking
