#pragma once

#include <array>

class CanvasLine;
class QGraphicsScene;
class QPushButton;

// A square grid 25 pixels apart over the canvas: solid lines every 50 pixels,
// dotted ones between. "方眼" shows and hides it.
class Grid
{
public:
    Grid(QGraphicsScene &board, QPushButton *gridButton);

    void toggle();
    // Hidden, its button's caption normal.
    void reset();

    bool gridOn() const { return gridOn_; }
    // Shown or hidden, its button's caption bold while shown.
    void setGridOn(bool gridOn);
    const std::array<CanvasLine *, 26> &horizontalLines() const { return horizontal_; } // y = 25 j
    const std::array<CanvasLine *, 33> &verticalLines() const { return vertical_; }     // x = 25 j

private:
    void setShown(bool shown);

    QPushButton *gridButton_;
    std::array<CanvasLine *, 26> horizontal_{};
    std::array<CanvasLine *, 33> vertical_{};
    bool gridOn_ = false;
};
