#pragma once

#include "FigureState.h"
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
// their lengths in grid squares and the two ratios, in the same colours.
// The rows stand on a panel of the board's green above everything on the
// canvas, so that nothing is ever drawn over them, and the panel stands
// where it covers none of the figure's names, points and marks: in the
// canvas's top left corner, or where the teacher moved it, while that is
// clear, and otherwise where it covers the least of the figure.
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

    // Every object that shows it on the canvas, shown or not: its panel,
    // which holds its rows, and the marks on the segments. (A page can be
    // printed without them.)
    std::vector<QGraphicsItem *> items() const;

private:
    // True if the text changed.
    bool writeRows(const FigureState &figure);

    void stand(PanelSeeks seeks = PanelSeeks::leastCovering);

    MagnetPanel *panel_ = nullptr;
    TextRows *rows_ = nullptr;
    // Where the teacher last let the panel go, or the corner.
    QPointF home_;
    PanelSurroundings figure_;
    SegmentMarks marks_;
    bool shown_ = false;
    std::function<void(const QString &)> textChanged_;
};
