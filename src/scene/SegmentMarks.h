#pragma once

#include "model/FigureState.h"

#include <array>
#include <vector>

class CanvasLine;
class QGraphicsItem;
class QGraphicsScene;

// The segments that the readout measures, marked on ℓ and m: a dark stripe
// along each side of the transversal, its white middle showing between
// them, AB and A'B' in one colour, BC and B'C' in another. No pen or
// straight line is edged so. Where AB and BC lie over one another (q not
// between p and r), each keeps one side of the line, so that both are seen
// from end to end; the same for A'B' and B'C'. While the copy of m passes
// through A, AD and DE on it are marked as A'B' and B'C', which they equal.
class SegmentMarks
{
public:
    explicit SegmentMarks(QGraphicsScene &board);

    void place(const FigureState &figure);
    void setShown(bool shown);
    // Every stripe, shown or not.
    std::vector<QGraphicsItem *> items() const;

private:
    // The two stripes of a segment, left and right of its line on the screen.
    struct Stripes
    {
        CanvasLine *left = nullptr;
        CanvasLine *right = nullptr;
        bool leftUsed = true;
        bool rightUsed = true;
    };

    void placeOnTransversal(const Transversal &line, double xFirst, double xMiddle,
                            double xLast, const FigureState &figure, Stripes &first,
                            Stripes &second);
    void showUsed(const Stripes &stripes) const;

    void hide(Stripes &stripes) const;

    std::array<Stripes, 6> marks_{}; // AB, BC, A'B', B'C', AD, DE
    bool shown_ = false;
};
