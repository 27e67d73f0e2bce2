#pragma once

#include "model/StraightLinesState.h"

#include <array>

class CanvasLine;
class QGraphicsScene;

// The straight lines of the board's five slots, over the figure.
class StraightLinesView
{
public:
    explicit StraightLinesView(QGraphicsScene &board);

    void show(const StraightLinesState &lines);

    const std::array<CanvasLine *, 5> &slotLines() const { return slotLines_; }

private:
    std::array<CanvasLine *, 5> slotLines_{};
};
