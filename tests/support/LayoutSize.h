#pragma once

#include <QSize>

// The window's client area at a scale of 1, as the lesson's layout has it,
// and the command strip that a known touch screen adds below it. Written
// here apart from the board's own constants, so that a change of the
// board's size fails the tests rather than moving their expectations along.
namespace TestLayout {
inline constexpr QSize size{822, 687};
inline constexpr int commandStripHeight = 32;
} // namespace TestLayout
