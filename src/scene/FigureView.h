#pragma once

#include "model/FigureLayout.h"

#include <array>

class CanvasLine;
class PictureObject;
class QGraphicsScene;
class TextLabel;

// The objects that show a transversal: the line, its upward extension and
// its name picture.
struct TransversalItems
{
    CanvasLine *line = nullptr;
    CanvasLine *extension = nullptr;
    PictureObject *namePicture = nullptr;
};

// The objects on the canvas that show the figure.
struct FigureItems
{
    std::array<CanvasLine *, 3> parallels{};       // p, q, r
    TransversalItems ell, m;
    CanvasLine *copyOfM = nullptr;
    std::array<CanvasLine *, 6> parallelMarks{};   // two strokes on each parallel
    std::array<PictureObject *, 3> parallelNames{}; // p, q, r
    // Ａ Ｂ Ｃ Ａ' Ｂ' Ｃ', and Ｄ Ｅ of the proof's construction.
    std::array<TextLabel *, 8> pointLabels{};

    // Every name picture: ℓ, m, p, q, r.
    std::array<PictureObject *, 5> namePictures() const;
    // Every line: p, q, r, ℓ, m, the copy of m, the extensions of ℓ and m,
    // the parallel marks.
    std::array<CanvasLine *, 14> lines() const;
};

// The figure on the canvas: parallels p, q, r, transversals ℓ and m, the
// copy of m, the upward extensions, the parallel marks, the name pictures
// and the point labels, each placed as the figure's layout says. It is set
// from the figure's value and never read back.
class FigureView
{
public:
    explicit FigureView(QGraphicsScene &board);

    // Places every object as the figure lies.
    void show(const FigureSnapshot &figure);

    const FigureItems &items() const { return items_; }
    // The layout last shown.
    const FigureLayout &layout() const { return layout_; }
    // The sizes of the names as this canvas draws them.
    const FigureNameSizes &nameSizes() const { return sizes_; }

private:
    void createLines(QGraphicsScene &board);
    void createNamePictures(QGraphicsScene &board);
    void createPointLabels(QGraphicsScene &board);
    void showLine(CanvasLine &item, const FigureLine &line);

    FigureItems items_;
    FigureNameSizes sizes_;
    FigureLayout layout_;
};
