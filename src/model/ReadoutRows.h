#pragma once

#include "FigureState.h"
#include "LengthToFind.h"
#include "ReadoutText.h"

#include <QString>

// The readout's three rows as the board shows them: the lengths on ℓ and m
// (as an exercise, one of them "x"), the ratios, and while the copy of m
// passes through A, AD and DE after the lengths on m that they equal.
ReadoutText readoutRows(const FigureState &figure, const LengthToFind &find);

// What the rows say, one line each.
QString readoutSaid(const ReadoutText &rows);
