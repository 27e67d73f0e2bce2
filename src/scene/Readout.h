#pragma once

#include "model/BoardModel.h"
#include "model/FigureState.h"
#include "model/LengthToFind.h"
#include "model/PanelPlace.h"
#include "model/ReadoutText.h"
#include "SegmentMarks.h"

#include <QPointF>
#include <QString>

#include <functional>
#include <vector>

class MagnetPanel;
class QGraphicsItem;
class QGraphicsScene;
class TextRows;

// The theorem measured on the board: while shown, the segments AB and A'B'
// are marked in one colour and BC and B'C' in another, and rows of text give
// their lengths in grid squares and the two ratios, in the same colours;
// while the copy of m passes through A, AD and DE join the rows of A'B'
// and B'C', which they equal.
// The rows stand on a panel of the board's green above everything on the
// canvas, so that nothing is ever drawn over them, and the panel stands
// where it covers none of the figure's names, points and marks: in the
// canvas's top left corner, or where the teacher moved it, while that is
// clear, and otherwise where it covers the least of the figure.
//
// As an exercise, one length shows as "x" (ExerciseText). The teacher
// chooses it with a tap on a length in the rows, and a tap on the "x" shows
// the answer, or hides it again; a drag of the panel still only moves it.
class Readout
{
public:
    explicit Readout(QGraphicsScene &board);

    // Shows the readout as the board's value has it: its rows, the marks on
    // the figure as it lies, the panel clear of it. Hidden, it only hides,
    // and the rest is not read.
    void show(const ReadoutState &readout, const ReadoutText &rows, const FigureState &figure,
              const PanelSurroundings &around);
    // What the readout says, row by row; empty while hidden.
    QString text() const;
    // Told the length to find that a tap on the rows asks for.
    void setLengthTapped(std::function<void(const LengthToFind &)> tapped);

    // The rows' panel, which the teacher moves and taps.
    const MagnetPanel &panel() const { return *panel_; }

    // Every object that shows it on the canvas, shown or not: its panel,
    // which holds its rows, and the marks on the segments. (A page can be
    // printed without them.)
    std::vector<QGraphicsItem *> items() const;

private:

    void stand(PanelSeeks seeks = PanelSeeks::leastCovering);
    void tapped(QPointF inPanel);
    // The length whose row text lies under the point of the rows, if any;
    // the "x" of the proportion counts as the asked length.
    std::optional<Segment> lengthAt(QPointF inRows) const;

    MagnetPanel *panel_ = nullptr;
    TextRows *rows_ = nullptr;
    // Where the teacher last let the panel go, or the corner.
    QPointF home_;
    PanelSurroundings figure_;
    SegmentMarks marks_;
    ReadoutState shown_; // as last shown
    std::function<void(const LengthToFind &)> lengthTapped_;
};
