#pragma once

// Where the latest canvas event that the routing stored took place. Moves
// measure their displacement from it; y is kept in single precision, as the
// board's arithmetic has always kept it (test_figure_drag pins the rounding).
struct LastPointer
{
    double lastX = 0;
    float lastY = 0;
};
