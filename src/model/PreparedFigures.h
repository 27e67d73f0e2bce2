#pragma once

#include "FigureState.h"

#include <QString>

#include <array>

// The textbook's configurations of the theorem, ready for a lesson: the
// heights of p, q and r and the ends of ℓ and m, each under its usual name.
struct PreparedFigure
{
    QString name;
    FigureState numbers;
};

const std::array<PreparedFigure, 4> &preparedFigures();
