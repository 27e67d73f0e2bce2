#pragma once

// Stacking of the objects on the canvas, bottom to top; the drawing layer
// lies beneath them all. Lines lie above the labels' opaque backgrounds, so
// that a label standing close to its crossing never cuts a line.
namespace Stacking {
constexpr double grid = 1;
constexpr double picturesAndLabels = 2;
constexpr double figureLines = 3;
constexpr double measuredSegments = 3.5; // over the transversals they mark
constexpr double straightLines = 4;
// The readout's panel: nothing is drawn over its text. It stands where it
// covers none of the figure's names, points and marks.
constexpr double readout = 5;
} // namespace Stacking
