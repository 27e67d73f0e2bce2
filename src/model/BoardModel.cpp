/*
 * Holds the board's current values and announces changes to them. A setter compares the given
 * value with the held one, returns quietly when they are equal, and otherwise stores it before
 * tell() emits changed(), so a listener reading back finds the new value. The writing runs apart
 * from this: its methods have their own signals, which go out even where there was nothing to wipe
 * or replace.
 */
#include "BoardModel.h"

#include "FigureEdits.h"
#include "Palette.h"
#include "Pens.h"

#include <algorithm>

BoardModel::BoardModel(QObject *parent) : QObject(parent)
{
    state_.figure = FigureEdits::setUp(FigureEdits::initialNumbers());
    state_.lines = StraightLinesState::newBoard();
    pen_ = Pens::all[Pens::thinRed];
    lineColor_ = BoardColors::white;
}

void BoardModel::setLineColor(const QColor &color)
{
    if (color == lineColor_)
        return;
    lineColor_ = color;
    tell(Part::lineColor);
}

void BoardModel::write(const MemoSegment &segment)
{
    writing_.push_back(segment);
    emit written(segment);
}

void BoardModel::wipeWriting()
{
    writing_.clear();
    emit writingWiped();
}

void BoardModel::setWriting(std::size_t kept, const std::vector<MemoSegment> &added)
{
    // Clamped so that resize() below can only shorten: with 3 segments written, a kept of 5
    // becomes 3.
    kept = std::min(kept, writing_.size());
    // Sent while the old segments are still in place, so that a listener can read those from kept
    // on before they go.
    emit writingToBeReplaced(kept);
    writing_.resize(kept);
    writing_.insert(writing_.end(), added.begin(), added.end());
    emit writingReplaced(kept);
}

void BoardModel::tell(Parts parts)
{
    if (parts)
        emit changed(parts);
}

// The crossings follow from the lines, whatever the value given says (a
// lesson keeps none).
void BoardModel::setFigure(FigureSnapshot figure)
{
    FigureEdits::findCrossings(figure.state);
    if (figure == state_.figure)
        return;
    state_.figure = std::move(figure);
    tell(Part::figure);
}

void BoardModel::setLines(const StraightLinesState &lines)
{
    if (lines == state_.lines)
        return;
    state_.lines = lines;
    tell(Part::lines);
}

void BoardModel::setGridOn(bool gridOn)
{
    if (gridOn == state_.gridOn)
        return;
    state_.gridOn = gridOn;
    tell(Part::grid);
}

void BoardModel::setReadout(const ReadoutState &readout)
{
    if (readout == readout_)
        return;
    readout_ = readout;
    tell(Part::readout);
}

void BoardModel::setPen(const WritingPen &pen)
{
    if (pen == pen_)
        return;
    pen_ = pen;
    tell(Part::pen);
}

void BoardModel::setFigureOnGrid(bool onGrid)
{
    if (onGrid == figureOnGrid_)
        return;
    figureOnGrid_ = onGrid;
    tell(Part::figureOnGrid);
}

void BoardModel::setState(const BoardState &given)
{
    BoardState state = given;
    FigureEdits::findCrossings(state.figure.state);
    Parts parts;
    if (!(state.figure == state_.figure))
        parts |= Part::figure;
    if (!(state.lines == state_.lines))
        parts |= Part::lines;
    if (state.gridOn != state_.gridOn)
        parts |= Part::grid;
    // Replaced whole after the comparisons and before the one signal, so a listener never finds
    // the new figure beside the old lines.
    state_ = state;
    tell(parts);
}
