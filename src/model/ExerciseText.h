#pragma once

#include "FigureState.h"
#include "LengthToFind.h"
#include "ReadoutText.h"

// The readout's rows as a textbook poses the exercise: the asked length as
// "x", the three given ones as measured, and the theorem's proportion in
// their numbers in place of the two ratios, which would tell the answer.
// With B'C' asked on the grid:
//   "AB = 6　　A′B′ = 4"
//   "BC = 9　　B′C′ = x"
//   "6 : 9 = 4 : x"
// The proportion reads "=" where all three given lengths are whole, and
// "≈" where one is rounded ("3.6 : 7.2 ≈ 3.2 : x"), since the rounded
// numbers then give x only nearly. The answer, once shown, follows the
// "x" as the length is measured: "B′C′ = x = 6", "B′C′ = x ≈ 6.3". The
// names are the readout's: AB′ while A' is A.
ReadoutText exerciseText(const FigureState &figure, Segment asked, bool answerShown);
