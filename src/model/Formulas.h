#pragma once

// Where the figure's objects go, for a transversal from its top end (tx, ty)
// to its bottom end (bx, by). Each is evaluated in the order written, the
// product before the quotient, so that results match to the last bit.
namespace Formulas {

// x of the transversal at height y.
double crossingX(double tx, double ty, double bx, double by, double y);

// Left edge of the transversal's name picture; k shifts it to the right.
double namePictureLeft(double tx, double ty, double bx, double by, double k);

// Left edge of the label of the crossing at x = c: right of the transversal,
// its top-left corner on the line where the line leans left going down.
double pointLabelLeft(double c, double tx, double ty, double bx, double by);

// Right edge of the label of the crossing at x = c when it stands left of
// the transversal: its top-right corner on the line where the line leans
// right going down.
double pointLabelRightOnLeftSide(double c, double tx, double ty, double bx, double by);

// x of the upper end of the transversal's extension, 100 pixels above its top.
double extensionEndX(double tx, double ty, double bx, double by);

} // namespace Formulas
