#include "FigureDrag.h"

#include "Figure.h"
#include "Formulas.h"

#include "../ui/CanvasLine.h"
#include "../ui/LastPointer.h"
#include "../ui/Palette.h"
#include "../ui/PictureObject.h"
#include "../ui/TextLabel.h"

#include <cmath>

using Formulas::crossingX;
using Formulas::extensionEndX;
using Formulas::namePictureLeft;
using Formulas::pointLabelLeft;

namespace {

// The bottom end of a transversal turning about (pivotX, pivotY) as its top
// end moves to topX: where the line through both reaches the bottom height.
// With the pivot at the height of the top end that line is not defined; the
// bottom end then keeps its place rather than fly off to infinity.
double bottomEndAfterTurn(double topX, double topY, double pivotX, double pivotY, double bottomY,
                          double bottomX)
{
    if (topY == pivotY)
        return bottomX;
    return crossingX(topX, topY, pivotX, pivotY, bottomY);
}

} // namespace

FigureDrag::FigureDrag(Figure &figure, const LastPointer &pointer)
    : figure_(figure), pointer_(pointer)
{
}

void FigureDrag::press(double x, double y)
{
    dragMode = nothing;
    if (x <= 50)
        grabParallels(y);
    else
        grabNearTopEnds(x, y);
}

// In the margin left of the parallels. Where the zones of p and q overlap,
// q wins, but both lines show red until the release.
void FigureDrag::grabParallels(double y)
{
    Figure &f = figure_;
    if (f.pY - 50 < y && y < f.pY + 50) {
        dragMode = parallelP;
        f.Line1[0]->setColor(paletteColor(12));
    }
    if (f.qY - 50 < y && y < f.qY + 50) {
        dragMode = parallelQ;
        f.Line1[1]->setColor(paletteColor(12));
    }
}

// Each later hit overrides the earlier: m over l, the copy over both.
void FigureDrag::grabNearTopEnds(double x, double y)
{
    Figure &f = figure_;
    if (std::abs(f.ellTopX - x) < 30 && std::abs(f.ellTopY - y) < 50) {
        dragMode = topOfEll;
        f.Line1[3]->setColor(paletteColor(12));
        f.Line2[1]->setColor(paletteColor(12));
        f.xB = crossingX(f.ellTopX, f.ellTopY, f.ellBotX, f.ellBotY, f.qY);
    }
    if (std::abs(f.mTopX - x) < 30 && std::abs(f.mTopY - y) < 50) {
        dragMode = topOfM;
        f.Line1[4]->setColor(paletteColor(12));
        f.Line2[2]->setColor(paletteColor(12));
        f.xBd = crossingX(f.mTopX, f.mTopY, f.mBotX, f.mBotY, f.qY);
    }
    if (std::abs(f.copyHandleX - x) < 50 && std::abs(f.qY - y) < 50) {
        dragMode = copyOfM;
        CanvasLine *copy = f.Line2[0];
        copy->setColor(paletteColor(12));
        copy->setX1(f.copyTopX);
        copy->setY1(f.copyTopY);
        copy->setX2(f.copyBotX);
        copy->setY2(f.copyBotY);
    }
}

void FigureDrag::move(double x, double y)
{
    const double dx = x - pointer_.lastX;
    const float dy = static_cast<float>(y) - pointer_.lastY;
    switch (dragMode) {
    case parallelP:
        moveParallel(0, figure_.pY, dy);
        break;
    case parallelQ:
        moveParallel(1, figure_.qY, dy);
        break;
    case topOfEll:
        swingEll(dx);
        break;
    case topOfM:
        swingM(dx);
        break;
    case copyOfM:
        slideCopy(dx);
        break;
    default:
        break;
    }
    placePointLabels();
}

void FigureDrag::moveParallel(int i, double &height, float dy)
{
    height = height + dy;
    figure_.placeParallel(i, height);
}

void FigureDrag::swingEll(double dx)
{
    Figure &f = figure_;
    f.ellTopX = f.ellTopX + dx;
    f.Image1[0]->setLeft(namePictureLeft(f.ellTopX, f.ellTopY, f.ellBotX, f.ellBotY, 0));
    f.ellBotX = bottomEndAfterTurn(f.ellTopX, f.ellTopY, f.xB, f.qY, f.ellBotY, f.ellBotX);
    f.Line1[3]->setX1(f.ellTopX);
    f.Line1[3]->setX2(f.ellBotX);
    f.Line2[1]->setEnds(f.ellTopX, f.ellTopY,
                        extensionEndX(f.ellTopX, f.ellTopY, f.ellBotX, f.ellBotY), 25);
}

void FigureDrag::swingM(double dx)
{
    Figure &f = figure_;
    f.mTopX = f.mTopX + dx;
    // During a drag the picture stands without the reset's extra 25 pixels.
    f.Image1[1]->setLeft(namePictureLeft(f.mTopX, f.mTopY, f.mBotX, f.mBotY, 0));
    f.mBotX = bottomEndAfterTurn(f.mTopX, f.mTopY, f.xBd, f.qY, f.mBotY, f.mBotX);
    f.Line1[4]->setX1(f.mTopX);
    f.Line1[4]->setX2(f.mBotX);
    f.Line2[2]->setEnds(f.mTopX, f.mTopY, extensionEndX(f.mTopX, f.mTopY, f.mBotX, f.mBotY), 25);
}

void FigureDrag::slideCopy(double dx)
{
    Figure &f = figure_;
    CanvasLine *copy = f.Line2[0];
    copy->setX1(copy->x1() + dx);
    copy->setX2(copy->x2() + dx);
    f.copyHandleX = f.copyHandleX + dx;
    f.copyTopX = f.copyTopX + dx;
    f.copyBotX = f.copyBotX + dx;
}

// From the stored crossings: only the slope term follows a swung transversal.
void FigureDrag::placePointLabels()
{
    Figure &f = figure_;
    f.Label2[0]->setLeft(pointLabelLeft(f.xA, f.ellTopX, f.ellTopY, f.ellBotX, f.ellBotY));
    f.Label2[0]->setTop(f.pY - 31);
    f.Label2[1]->setLeft(pointLabelLeft(f.xB, f.ellTopX, f.ellTopY, f.ellBotX, f.ellBotY));
    f.Label2[1]->setTop(f.qY - 31);
    f.Label2[2]->setLeft(pointLabelLeft(f.xC, f.ellTopX, f.ellTopY, f.ellBotX, f.ellBotY));
    f.Label2[4]->setLeft(pointLabelLeft(f.xBd, f.mTopX, f.mTopY, f.mBotX, f.mBotY));
    f.Label2[4]->setTop(f.qY - 31);
    f.Label2[5]->setLeft(pointLabelLeft(f.xCd, f.mTopX, f.mTopY, f.mBotX, f.mBotY));
}

void FigureDrag::release()
{
    dragMode = nothing;
    Figure &f = figure_;
    for (CanvasLine *line : {f.Line1[0], f.Line1[1], f.Line1[3], f.Line1[4], f.Line2[1], f.Line2[2],
                             f.Line2[0]})
        line->setColor(paletteColor(15));
}
