/*
 * Keeps one line object per slot on the canvas and writes a state's ends and colours into them by
 * index, so that showing a new state never creates or removes an object.
 */
#include "StraightLinesView.h"

#include "CanvasLine.h"
#include "Stacking.h"

#include <QGraphicsScene>

StraightLinesView::StraightLinesView(QGraphicsScene &board)
{
    const StraightLinesState lines = StraightLinesState::newBoard();
    for (std::size_t i = 0; i < slotLines_.size(); ++i) {
        auto *line = new CanvasLine;
        line->setWidth(4);
        line->setZValue(Stacking::straightLines);
        // The scene owns the line from here on; slotLines_ only points to it.
        board.addItem(line);
        slotLines_[i] = line;
    }
    show(lines);
}

void StraightLinesView::show(const StraightLinesState &lines)
{
    for (std::size_t i = 0; i < slotLines_.size(); ++i) {
        const QLineF &ends = lines.ends[i];
        slotLines_[i]->setEnds(ends.x1(), ends.y1(), ends.x2(), ends.y2());
        slotLines_[i]->setColor(lines.colors[i]);
    }
}
