#pragma once

#include <array>

class CanvasLine;
class QGraphicsScene;
class QPushButton;

// A square grid 25 pixels apart over the canvas: solid lines every 50 pixels,
// dotted ones between. "方眼" (Command4) shows and hides it.
class Grid
{
public:
    Grid(QGraphicsScene &board, QPushButton *command4);

    void toggle();
    void hide();

    int gridOn = 0;

    std::array<CanvasLine *, 26> Line5{};  // horizontal, y = 25 j
    std::array<CanvasLine *, 33> Line6{};  // vertical, x = 25 j

private:
    void setShown(bool shown);

    QPushButton *command4_;
};
