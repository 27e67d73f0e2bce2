#pragma once

#include "Int16.h"

// A transversal, ℓ or m, from its top end to its bottom end, and whether its
// upward extension shows.
struct Transversal
{
    double topX = 0, topY = 0, bottomX = 0, bottomY = 0;
    bool extensionShown = false;

    // x of the transversal at height y.
    double crossingAt(double y) const;
    // Left edge of its name picture; shift moves it to the right.
    double namePictureLeft(double shift) const;
    // Left edge of the label of its crossing at x = crossing.
    double pointLabelLeft(double crossing) const;
    // x of the upper end of its extension, 100 pixels above its top.
    double extensionEndX() const;
    // The bottom end's x once the line turns about (pivotX, pivotY) through
    // the top end. With the pivot at the height of the top end that line is
    // not defined; the bottom end then keeps its place rather than fly off.
    double bottomAfterTurnAbout(double pivotX, double pivotY) const;

    bool operator==(const Transversal &) const = default;
};

// The copy of m that slides sideways, shown from its first grab on.
struct CopyOfM
{
    double topX = 0, topY = 0, bottomX = 0, bottomY = 0;

    bool operator==(const CopyOfM &) const = default;
};

// Every number that describes the figure: the heights of the parallels p, q
// and r, the two transversals, the copy of m, and the stored crossings A, B,
// C (on ℓ) and A', B', C' (xBd, xCd on m) from which the labels are placed.
struct FigureState
{
    double pY = 0, qY = 0, rY = 0;
    Transversal ell, m;
    CopyOfM copy;
    double xA = 0, xB = 0, xC = 0, xBd = 0, xCd = 0;
    // Whole pixels, saturating at the 16-bit range, where the copy's grab
    // zone is centred (test_figure_drag's copyOfM and copyHandleSaturates).
    Int16 copyHandleX;

    bool operator==(const FigureState &) const = default;
};
