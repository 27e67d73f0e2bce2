#pragma once

#include "FigureState.h"
#include "LengthToFind.h"
#include "PanelPlace.h"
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

    void setShown(bool shown, const FigureState &figure);
    bool shown() const { return shown_; }
    // Measures the figure as it lies now; nothing while hidden.
    void follow(const FigureState &figure);
    // What the readout says, row by row; empty while hidden.
    QString text() const;
    // Told the readout's text whenever it changes.
    void setTextChanged(std::function<void(const QString &)> changed);

    // Stands clear of the figure as it lies now; nothing while hidden.
    void standClearOf(const PanelSurroundings &figure);

    // Kept while the readout is hidden, and shown again with it.
    void setLengthToFind(const LengthToFind &find);
    const LengthToFind &lengthToFind() const { return find_; }
    // The asked length as "x" again, if its answer shows.
    void hideAnswer();
    // Told whenever the length to find or its answer changes, by a tap on
    // the rows or otherwise.
    void setLengthToFindChanged(std::function<void()> changed);

    // The rows' panel, which the teacher moves and taps.
    const MagnetPanel &panel() const { return *panel_; }

    // Every object that shows it on the canvas, shown or not: its panel,
    // which holds its rows, and the marks on the segments. (A page can be
    // printed without them.)
    std::vector<QGraphicsItem *> items() const;

private:
    // True if the text changed.
    bool writeRows(const FigureState &figure);
    QString asked(const QString &shown, const QString &name, Segment equal) const;

    void stand(PanelSeeks seeks = PanelSeeks::leastCovering);
    void rowsChanged();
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
    FigureState measured_; // the figure as the rows last measured it
    LengthToFind find_;
    bool shown_ = false;
    std::function<void(const QString &)> textChanged_;
    std::function<void()> findChanged_;
};
