#pragma once

#include "FigureSnapshot.h"

// The edits that make and reshape the figure, each on its value alone. After
// every edit the crossings are those of the lines as they lie.
namespace FigureEdits {

enum class Side { ell, m };

// The numbers of the figure as the board opens.
FigureState initialNumbers();
// The figure as the numbers say, everything else as the reset leaves it:
// extensions hidden, the copy of m waiting outside the canvas (red), every
// other line white. Only the heights of p, q, r and the ends of ℓ and m are
// read.
FigureSnapshot setUp(const FigureState &numbers);
// The same on a figure that may be held: the held lines stay red until the
// release, the copy of m waits red again.
void setUp(FigureSnapshot &figure, const FigureState &numbers);

// Shows or hides the upward extension of ℓ or m.
void toggleExtension(FigureSnapshot &figure, Side side);

// The steps of a drag. Grabbing turns the held lines red; letting go turns
// every line that can be held white again.
void holdParallel(FigureSnapshot &figure, int i); // 0 p, 1 q
// The transversal will turn about its crossing with q, measured now.
void holdTopEnd(FigureSnapshot &figure, Side side);
// The copy of m shows from its first grab on.
void holdCopy(FigureSnapshot &figure);
void letGo(FigureSnapshot &figure);
// Parallel i (0 p, 1 q) moved to height y.
void moveParallelTo(FigureSnapshot &figure, int i, double y);
// The top end of ℓ or m swung to x, the transversal turning about B or B';
// its name picture follows the top end.
void swingTo(FigureSnapshot &figure, Side side, double topX);
// The copy of m slid to stand shift to the right of m.
void slideCopyTo(FigureSnapshot &figure, double shift);

// The crossings A, B, C and A', B', C' found again from the lines.
void findCrossings(FigureState &state);

} // namespace FigureEdits
