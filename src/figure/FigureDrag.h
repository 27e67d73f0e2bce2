#pragma once

class Figure;

// How the teacher reshapes the figure with the left button in figure mode:
// p and q move up and down, the top ends of ℓ and m swing sideways while the
// transversal turns about B or B', and the copy of m slides sideways.
class FigureDrag
{
public:
    // What the press took hold of; the numbers are the board's own codes for them.
    enum class Held { nothing = 0, parallelP = 1, parallelQ = 2, topOfEll = 5, topOfM = 6, copyOfM = 10 };

    explicit FigureDrag(Figure &figure);

    void reset() { dragMode_ = Held::nothing; }
    Held dragMode() const { return dragMode_; }

    void press(double x, double y);
    // A move to (x, y) from the last position the routing stored.
    void move(double x, double y, double lastX, float lastY);
    void release();

private:
    void grabParallels(double y);
    void grabNearTopEnds(double x, double y);

    Figure &figure_;
    Held dragMode_ = Held::nothing;
};
