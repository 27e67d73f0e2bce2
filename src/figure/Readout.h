#pragma once

#include "FigureState.h"
#include "SegmentMarks.h"

#include <QString>

#include <functional>

class QGraphicsScene;
class TextRows;

// The theorem measured on the board: while shown, the segments AB and A'B'
// are marked in one colour and BC and B'C' in another, and rows of text in
// the canvas's top left corner give their lengths in grid squares and the
// two ratios, in the same colours. The text lies beneath the figure, so that
// it covers no line, label or picture wherever the figure goes.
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

private:
    // True if the text changed.
    bool writeRows(const FigureState &figure);

    TextRows *rows_ = nullptr;
    SegmentMarks marks_;
    bool shown_ = false;
    std::function<void(const QString &)> textChanged_;
};
