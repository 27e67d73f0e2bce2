#pragma once

#include "model/FigureEdits.h"

#include <array>
#include <cstddef>

class BoardModel;

// How the teacher reshapes the figure with the left button in figure mode:
// p and q move up and down, the top ends of ℓ and m swing sideways while the
// transversal turns about B or B', and the copy of m slides sideways.
class FigureDrag
{
public:
    // What the press took hold of; the numbers are the board's own codes for them.
    enum class Held { nothing = 0, parallelP = 1, parallelQ = 2, topOfEll = 5, topOfM = 6, copyOfM = 10 };

    // Every grab zone that a point lies in, in the order a press tests them;
    // each later hit overrides the earlier ones.
    struct ZoneHits
    {
        std::array<Held, 3> zones{};
        std::size_t count = 0;

        Held last() const { return count == 0 ? Held::nothing : zones[count - 1]; }
    };

    explicit FigureDrag(BoardModel &board);

    void reset() { dragMode_ = Held::nothing; }
    Held dragMode() const { return dragMode_; }

    // With the board's figure on the grid, the held object lands on the grid's lines as it moves:
    // p and q at heights of whole squares, the top ends of ℓ and m and the
    // copy's top end on the grid's upright lines, and so on grid points
    // where their height is a grid line, as in every figure the board sets
    // up (a drag moves them only sideways). Off, it follows the pointer.
    // Either way a slide of the copy that passes within the snap distance
    // of A puts it through A (ProofConstruction), and there the snap wins.
    bool onGrid() const;

    ZoneHits zonesAt(double x, double y) const;
    // Whether some press on a canvas of the size takes hold of a top end at
    // (x, y): its grab zone meets the canvas right of the parallels' margin.
    static bool topEndWithinReach(double x, double y, double canvasWidth, double canvasHeight);
    // What a press at (x, y) would take hold of, with the figure as it stands.
    Held heldAt(double x, double y) const { return zonesAt(x, y).last(); }

    void press(double x, double y);
    // The pointer moved by (dx, dy) while the press's hold lasts; dy comes
    // in single precision, as the board has always measured it.
    void moveBy(double dx, float dy);
    void release();

private:
    void hold(Held zone);
    // The held coordinate as the pointer alone takes it by the displacement.
    double followed(double standing, double displacement);
    double onGridIfAsked(double coordinate) const;
    void slideCopyBy(double dx);
    void moveParallelTo(int i, double y);
    void swingTo(FigureEdits::Side side, double topX);
    void slideCopyTo(double shift);

    BoardModel &board_;
    Held dragMode_ = Held::nothing;
    // Where the pointer alone has taken the held coordinate since the grab
    // (p's or q's height, a top end's x, the copy's shift): the grid rounds
    // this, not the rounded place, so that moves of less than half a square
    // add up.
    double followed_ = 0;
};
