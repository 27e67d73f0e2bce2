#pragma once

#include "FigureState.h"
#include "Readout.h"

#include <QColor>

#include <array>
#include <functional>
#include <cstddef>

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

// Where the objects stand that the numbers alone do not place: a drag puts
// the name picture of ℓ or m where the reset would not, and a reset in the
// middle of a drag leaves the held lines red. (The labels and the copy of m
// follow from the numbers.)
struct FigurePlacement
{
    double ellNameLeft = 0, mNameLeft = 0;
    // p, q, ℓ, m, the extensions of ℓ and m, the copy of m.
    std::array<QColor, 7> grabbableColors{};

    bool operator==(const FigurePlacement &) const = default;
};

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

// The construction the lesson is about: parallels p, q, r, transversals ℓ
// and m crossing them at A, B, C and A', B', C', the copy of m, the upward
// extensions of ℓ and m, the parallel marks, the name pictures and the point
// labels. Its numbers and its placement are one plain value, which the
// objects show: they are placed from it with the figure formulas, and never
// read back.
class Figure
{
public:
    enum class Side { ell, m };

    explicit Figure(QGraphicsScene &board);

    // Gives every number its initial value and every object its initial place.
    void reset();
    // Sets the figure up as the numbers say, every object placed as the
    // reset places it: extensions hidden, the copy of m waiting outside the
    // canvas, the readout's answer to its exercise unseen. Only the heights
    // of p, q, r and the ends of ℓ and m are read.
    void setUp(const FigureState &numbers);
    // The numbers of the figure as the board opens.
    static FigureState initialValues();

    const FigureState &state() const { return state_; }
    FigureSnapshot snapshot() const { return {state_, placement_}; }
    // Puts every number and every object back as the snapshot found them.
    void restore(const FigureSnapshot &snapshot);
    const FigureItems &items() const { return items_; }

    // Puts parallel i (0 p, 1 q, 2 r) with its name picture and marks at height y.
    void placeParallel(int i, double y);
    // Shows or hides the upward extension of ℓ or m.
    void toggleExtension(Side side);

    // The steps of a drag. Grabbing turns the held lines red; letting go
    // turns every line that can be held white again.
    void holdParallel(int i);
    void holdTopEnd(Side side);
    void holdCopy();
    void letGo();
    // Parallel i (0 p, 1 q) moved to height y.
    void moveParallelTo(int i, double y);
    // The top end of ℓ or m swung to x, the transversal turning about B or B'.
    void swingTo(Side side, double topX);
    // The copy of m slid to stand shift to the right of m. Through A, or
    // slid off it, it labels or unlabels its crossings D and E.
    void slideCopyTo(double shift);
    // Finds the crossings as the lines lie now and places each point label
    // beside its own (A' only where it is a point apart from A, D and E only
    // while the copy of m passes through A), no two of the figure's names
    // covering each other; the readout measures them, if shown, and stands
    // clear of them.
    void placePointLabels();

    // The lengths and ratios of the theorem, shown on the board or not.
    void setMeasured(bool shown);
    bool measured() const { return readout_.shown(); }
    const Readout &readout() const { return readout_; }
    Readout &readout() { return readout_; }

    // What a screen reader says of the board: which lines and points the
    // figure has, and the readout's rows while they are shown. Told again
    // whenever it changes.
    QString description() const;
    void setDescriptionChanged(std::function<void(const QString &)> changed);

private:
    void createLines(QGraphicsScene &board);
    void createNamePictures(QGraphicsScene &board);
    void createPointLabels(QGraphicsScene &board);
    void placeTransversal(Side side, double nameShift);
    void placeNamePicture(Side side, double left);
    // Colours line i of grabbableLines() and keeps the colour in the placement.
    void paintGrabbable(std::size_t i, const QColor &color);
    Transversal &transversal(Side side) { return side == Side::ell ? state_.ell : state_.m; }
    const TransversalItems &itemsOf(Side side) const
    {
        return side == Side::ell ? items_.ell : items_.m;
    }
    void computeCrossings();
    // A point label, Ａ Ｂ Ｃ Ａ' Ｂ' Ｃ' by index, and the x of its crossing.
    struct LabelAt
    {
        std::size_t label;
        double crossing;
    };
    void placeLabelsOnParallel(LabelAt onEll, LabelAt onM, double y, bool both);
    void placeConstructionLabels();
    // Where two names would cover each other, one moves to another of its
    // places: a name picture to the other side of its line, a label to the
    // other side of its line or of its parallel.
    void keepNamesApart();
    // The names, points and marks that the readout leaves to be seen, and
    // the lines it had better cover little of.
    PanelSurroundings readoutSurroundings() const;
    void placeExtension(const Transversal &t, const TransversalItems &items);
    void placeCopy();
    void describe();
    double &parallelHeight(int i);
    std::array<CanvasLine *, 7> grabbableLines() const;

    FigureState state_;
    FigurePlacement placement_;
    FigureItems items_;
    Readout readout_;
    std::function<void(const QString &)> descriptionChanged_;
    QString described_;
    bool aPrimeDescribed_ = false;
    bool constructionDescribed_ = false;
};
