#pragma once

#include "tools/FigureDrag.h"

#include <QString>

#include <array>

// What a figure drag can hold, in the board's order, for tests that go
// through them all.
inline constexpr std::array<FigureDrag::Held, 6> everyHeld{
    FigureDrag::Held::nothing,  FigureDrag::Held::parallelP, FigureDrag::Held::parallelQ,
    FigureDrag::Held::topOfEll, FigureDrag::Held::topOfM,    FigureDrag::Held::copyOfM};

// Its name as the board's code spells it; a value outside the enumeration
// by its number.
QString heldName(FigureDrag::Held held);

// Qt Test prints a compared drag state by its name.
char *toString(FigureDrag::Held held);
