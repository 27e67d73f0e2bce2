#pragma once

#include "../ui/Int16.h"

class Figure;
struct LastPointer;

// How the teacher reshapes the figure with the left button in figure mode:
// p and q move up and down, the top ends of l and m swing sideways while
// the transversal turns about B or B', and the copy of m slides sideways.
// dragMode records what is held.
class FigureDrag
{
public:
    enum Held { nothing = 0, parallelP = 1, parallelQ = 2, topOfEll = 5, topOfM = 6, copyOfM = 10 };

    FigureDrag(Figure &figure, const LastPointer &pointer);

    void press(double x, double y);
    void move(double x, double y);
    void release();

    Int16 dragMode;

private:
    void grabParallels(double y);
    void grabNearTopEnds(double x, double y);
    void moveParallel(int i, double &height, float dy);
    void swingEll(double dx);
    void swingM(double dx);
    void slideCopy(double dx);
    void placePointLabels();

    Figure &figure_;
    const LastPointer &pointer_;
};
