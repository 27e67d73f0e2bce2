#pragma once

#include "FigureState.h"

#include <QColor>

#include <array>
#include <cstddef>

// Where the objects stand that the numbers alone do not place: a drag puts
// the name picture of ℓ or m where the reset would not, and a reset in the
// middle of a drag leaves the held lines red. (The labels and the copy of m
// follow from the numbers.)
struct FigurePlacement
{
    double ellNameLeft = 0, mNameLeft = 0;
    // p, q, ℓ, m, the extensions of ℓ and m, the copy of m (Grabbable).
    std::array<QColor, 7> grabbableColors{};

    bool operator==(const FigurePlacement &) const = default;
};

// Where each line that can be held comes in the placement's colours.
namespace Grabbable {
enum : std::size_t { p, q, ell, m, ellExtension, mExtension, copyOfM };
}

// The figure as a value: its numbers and what they leave open.
struct FigureSnapshot
{
    FigureState state;
    FigurePlacement placement;

    // The same but for what the board does not show: the points that ℓ and
    // m turn about, which every grab of a top end finds again, and the
    // colour of the copy of m while it waits outside the canvas.
    FigureSnapshot seen() const;

    bool operator==(const FigureSnapshot &) const = default;
};
