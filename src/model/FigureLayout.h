#pragma once

#include "FigureSnapshot.h"
#include "PanelPlace.h"

#include <QColor>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>
#include <cstddef>

// The sizes of the figure's names as the board draws them: the name
// pictures are drawn to fixed sizes, the point labels as their font makes them.
struct FigureNameSizes
{
    // Ａ Ｂ Ｃ Ａ' Ｂ' Ｃ' Ｄ Ｅ
    std::array<QSizeF, 8> pointLabels{};

    // ℓ, m, p, q, r
    static constexpr std::array<QSizeF, 5> namePictures{
        QSizeF(24, 34), QSizeF(35, 24), QSizeF(24, 34), QSizeF(24, 31), QSizeF(24, 27)};
};

// A line of the figure as the board shows it.
struct FigureLine
{
    QLineF ends;
    QColor color;
    bool shown = true;
};

// Where everything of the figure stands, as computed from its value: what
// the canvas shows, and what a printed page or another view draws alike.
// A label or line that the figure does not show stands at parkedX.
struct FigureLayout
{
    std::array<FigureLine, 3> parallels; // p, q, r
    FigureLine ell, m, copyOfM, ellExtension, mExtension;
    std::array<QLineF, 6> parallelMarks; // two strokes on each parallel
    std::array<QRectF, 5> namePictures;  // ℓ, m, p, q, r
    std::array<QRectF, 8> pointLabels;   // Ａ Ｂ Ｃ Ａ' Ｂ' Ｃ' Ｄ Ｅ

    // Every line, in the order above (the marks as white lines).
    std::array<const FigureLine *, 8> lines() const;
};

// Index of each point label in FigureLayout::pointLabels.
namespace PointLabel {
enum : std::size_t { a, b, c, aPrime, bPrime, cPrime, d, e };
}

// The figure laid out: lines from its numbers, every name in its place or
// the first clear one beside it, no two names covering each other.
FigureLayout layOutFigure(const FigureSnapshot &figure, const FigureNameSizes &sizes);

// The names, points and marks that the readout leaves to be seen, and the
// lines it had better cover little of.
PanelSurroundings readoutSurroundings(const FigureState &state, const FigureLayout &layout);

// What a screen reader says of the figure: which lines and points it has.
QString figureDescription(const FigureState &state);
