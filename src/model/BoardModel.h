#pragma once

#include "BoardState.h"
#include "LengthToFind.h"
#include "MemoSegment.h"
#include "Pens.h"

#include <QColor>
#include <QFlags>
#include <QObject>

#include <cstddef>
#include <vector>

// The readout's state: shown or not, and the length that its exercise asks.
struct ReadoutState
{
    bool shown = false;
    LengthToFind find;

    bool operator==(const ReadoutState &) const = default;
};


// The board's state, one value below every view: the figure, the straight
// lines in their slots, the grid, the readout, the chosen pen and whether
// the figure keeps to the grid. Views are set from it and tools edit it;
// each setter tells which parts it changed, once, and nothing where it
// changed nothing.
class BoardModel : public QObject
{
    Q_OBJECT

public:
    enum class Part {
        figure = 0x1,
        lines = 0x2,
        grid = 0x4,
        readout = 0x8,
        pen = 0x10,
        figureOnGrid = 0x20,
        lineColor = 0x40,
    };
    Q_DECLARE_FLAGS(Parts, Part)

    explicit BoardModel(QObject *parent = nullptr);

    const FigureSnapshot &figure() const { return state_.figure; }
    const StraightLinesState &lines() const { return state_.lines; }
    bool gridOn() const { return state_.gridOn; }
    const ReadoutState &readout() const { return readout_; }
    const WritingPen &pen() const { return pen_; }
    bool figureOnGrid() const { return figureOnGrid_; }
    // The colour of the straight lines laid next.
    const QColor &lineColor() const { return lineColor_; }
    // The figure, the lines and the grid, as the history keeps them.
    const BoardState &state() const { return state_; }

    void setFigure(FigureSnapshot figure);
    // Runs the edit on the figure's value and tells of it if it changed anything.
    template <typename Edit> void editFigure(Edit &&edit)
    {
        FigureSnapshot figure = state_.figure;
        edit(figure);
        setFigure(std::move(figure));
    }
    void setLines(const StraightLinesState &lines);
    template <typename Edit> void editLines(Edit &&edit)
    {
        StraightLinesState lines = state_.lines;
        edit(lines);
        setLines(std::move(lines));
    }
    void setGridOn(bool gridOn);
    void setReadout(const ReadoutState &readout);
    void setPen(const WritingPen &pen);
    void setFigureOnGrid(bool onGrid);
    void setLineColor(const QColor &color);
    // What has been written, as its segments, oldest first.
    const std::vector<MemoSegment> &writing() const { return writing_; }
    // A piece of writing, in the pen given.
    void write(const MemoSegment &segment);
    // All the writing wiped.
    void wipeWriting();
    // Keeps the first `kept` segments and writes `added` after them.
    void setWriting(std::size_t kept, const std::vector<MemoSegment> &added);
    // Every part of the history's value at once, told as one change.
    void setState(const BoardState &state);

signals:
    void changed(BoardModel::Parts parts);
    // The last segment of the writing was just written.
    void written(const MemoSegment &segment);
    void writingWiped();
    // setWriting() will keep only the first `kept` segments; then it has
    // written the rest from `kept` on.
    void writingToBeReplaced(std::size_t kept);
    void writingReplaced(std::size_t kept);

private:
    void tell(Parts parts);

    BoardState state_;
    ReadoutState readout_;
    WritingPen pen_;
    bool figureOnGrid_ = false;
    QColor lineColor_;
    std::vector<MemoSegment> writing_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(BoardModel::Parts)
