#pragma once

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
    // Left edge of the label of its crossing at x = crossing, standing right
    // of the line.
    double pointLabelLeft(double crossing) const;
    // Right edge of that label standing left of the line.
    double pointLabelRightOnLeftSide(double crossing) const;
    // x of the upper end of its extension, 100 pixels above its top.
    double extensionEndX() const;
    // The bottom end's x once the line turns about (pivotX, pivotY) through
    // the top end. With the pivot at the height of the top end that line is
    // not defined; the bottom end then keeps its place rather than fly off.
    double bottomAfterTurnAbout(double pivotX, double pivotY) const;

    bool operator==(const Transversal &) const = default;
};

// The copy of m that slides sideways: m moved sideways by shift, shown from
// its first grab on. It turns and moves with m.
struct CopyOfM
{
    double shift = 0;
    bool shown = false;

    bool operator==(const CopyOfM &) const = default;
};

// Every number that describes the figure: the heights of the parallels p, q
// and r, the two transversals, the copy of m, the points on q that ℓ and m
// turn about, and the crossings A, B, C (on ℓ) and A', B', C' (xAd, xBd, xCd
// on m) as the lines lie now, from which the labels are placed.
struct FigureState
{
    double pY = 0, qY = 0, rY = 0;
    Transversal ell, m;
    CopyOfM copy;
    // x of B and of B' on q as found at the last grab of ℓ's or m's top end:
    // the transversal turns about it while the top end swings.
    double ellPivotX = 0, mPivotX = 0;
    double xA = 0, xB = 0, xC = 0, xAd = 0, xBd = 0, xCd = 0;

    // The copy's crossing with q, where its grab zone is centred.
    double copyHandleX() const { return m.crossingAt(qY) + copy.shift; }
    // Whether ℓ and m cut p at points apart, so that A' is a point of its own.
    bool aPrimeApart() const;

    bool operator==(const FigureState &) const = default;
};
