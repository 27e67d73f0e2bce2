#pragma once

#include <array>

class CanvasLine;
class QGraphicsScene;

// The square grid over the canvas, 25 pixels apart: solid lines every 50
// pixels, dotted ones between, shown while the board's grid is on.
class GridView
{
public:
    explicit GridView(QGraphicsScene &board);

    void show(bool gridOn);

    const std::array<CanvasLine *, 26> &horizontalLines() const { return horizontal_; } // y = 25 j
    const std::array<CanvasLine *, 33> &verticalLines() const { return vertical_; }     // x = 25 j

private:
    std::array<CanvasLine *, 26> horizontal_{};
    std::array<CanvasLine *, 33> vertical_{};
};
