#pragma once

#include "../ui/Int16.h"

#include <array>

class CanvasLine;
class PictureObject;
class QGraphicsScene;
class TextLabel;

// The construction the lesson is about: parallels p, q, r (Line1 0..2),
// transversals l and m (Line1 3, 4) crossing them at A, B, C and A', B', C',
// the copy of m (Line2 0), the upward extensions of l and m (Line2 1, 2),
// the parallel marks (Line3), the name pictures of l, m, p, q, r (Image1) and
// the point labels (Label2). The numbers that describe it are plain members;
// the objects are placed from them with the figure formulas.
class Figure
{
public:
    explicit Figure(QGraphicsScene &board);

    // Gives every member its initial value and every object its initial place.
    void reset();
    // Puts parallel i (0 p, 1 q, 2 r) with its name picture and marks at height y.
    void placeParallel(int i, double y);
    // A click on name picture i: l's and m's show or hide their extension.
    void clickPicture(int i);

    double pY = 0, qY = 0, rY = 0;
    double ellTopX = 0, ellTopY = 0, ellBotX = 0, ellBotY = 0;
    double mTopX = 0, mTopY = 0, mBotX = 0, mBotY = 0;
    double copyTopX = 0, copyTopY = 0, copyBotX = 0;
    Int16 copyBotY;
    double xA = 0, xB = 0, xC = 0, xBd = 0, xCd = 0;
    Int16 copyHandleX;
    int ellExtShown = 0;
    Int16 mExtShown;

    std::array<CanvasLine *, 5> Line1{};
    std::array<CanvasLine *, 3> Line2{};
    std::array<CanvasLine *, 6> Line3{};
    std::array<PictureObject *, 5> Image1{};
    std::array<TextLabel *, 6> Label2{};

private:
    void createLines(QGraphicsScene &board);
    void createNamePictures(QGraphicsScene &board);
    void createPointLabels(QGraphicsScene &board);
    void setMembersToInitialValues();
    void placeTransversals();
    void computeCrossings();
    void placePointLabels();
    void placeExtensions();
};
