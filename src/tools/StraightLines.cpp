#include "StraightLines.h"

#include "ui/CanvasLine.h"
#include "ui/Captions.h"
#include "ui/OptionButton.h"
#include "ui/Palette.h"
#include "ui/Parking.h"
#include "ui/SameEnds.h"
#include "ui/Stacking.h"

#include <QCheckBox>
#include <QGraphicsScene>
#include <QPushButton>
#include <QtGlobal>

#include <algorithm>

namespace {

// In the order of the colour buttons: 赤 黄 青 白.
const std::array<QColor, 4> lineColors{BoardColors::red, BoardColors::yellow, BoardColors::blue,
                                       BoardColors::white};
constexpr int whiteButton = 3;

} // namespace

StraightLines::StraightLines(QGraphicsScene &board, QPushButton *linesButton,
                             const std::array<OptionButton *, 4> &colorButtons,
                             const std::array<QCheckBox *, 5> &slotBoxes)
    : linesButton_(linesButton), colorButtons_(colorButtons), slotBoxes_(slotBoxes),
      state_(StraightLinesState::newBoard()), lineColor_(BoardColors::white)
{
    for (std::size_t i = 0; i < slotLines_.size(); ++i) {
        CanvasLine *line = new CanvasLine;
        line->setColor(state_.colors[i]);
        line->setWidth(4);
        line->setZValue(Stacking::straightLines);
        const QLineF &ends = state_.ends[i];
        line->setEnds(ends.x1(), ends.y1(), ends.x2(), ends.y2());
        board.addItem(line);
        slotLines_[i] = line;
    }
}

bool StraightLines::findFreeSlot()
{
    const auto free = std::find(state_.ticked.begin(), state_.ticked.end(), false);
    state_.lineSlot =
        free == state_.ticked.end() ? 0 : static_cast<int>(free - state_.ticked.begin()) + 1;
    return state_.lineSlot != 0;
}

void StraightLines::enter(const PointerStep &step)
{
    Q_ASSERT(state_.lineSlot >= 1 && state_.lineSlot <= 5);
    remember(step);
    enableColors(true);
    colorButtons_[whiteButton]->select();
    setBoldCaption(linesButton_, true);
}

void StraightLines::leave()
{
    // A line still following the pointer is dropped, its slot left free: kept,
    // it would stand on the board with its box clear once the next entry
    // chooses another slot, and would follow the pointer with no button held.
    dropLine();
    switchOff();
}

void StraightLines::reset()
{
    switchOff();
    // Each box cleared runs boxToggled(), which parks its line.
    for (std::size_t i = 0; i < slotBoxes_.size(); ++i)
        tick(i, false);
    state_.lineSlot = 0;
    // A reset in the middle of a rubber band ends it, so that no line follows
    // the pointer later with no button held.
    lineDrawing_ = false;
    for (std::size_t i = 0; i < slotLines_.size(); ++i)
        park(i);
}

void StraightLines::switchOff()
{
    enableColors(false);
    setBoldCaption(linesButton_, false);
}

void StraightLines::dropLine()
{
    if (lineDrawing_) {
        park(slotIndex());
        lineDrawing_ = false;
    }
}

void StraightLines::enableColors(bool enabled)
{
    for (OptionButton *color : colorButtons_)
        color->setEnabled(enabled);
}

void StraightLines::chooseColor(int i)
{
    Q_ASSERT(i >= 0 && i < int(lineColors.size()));
    lineColor_ = lineColors[static_cast<std::size_t>(i)];
}

bool StraightLines::isLineColor(const QColor &color)
{
    return std::find(lineColors.begin(), lineColors.end(), color) != lineColors.end();
}

void StraightLines::boxToggled(int i, bool ticked)
{
    Q_ASSERT(i >= 0 && i < int(slotBoxes_.size()));
    const auto index = static_cast<std::size_t>(i);
    state_.ticked[index] = ticked;
    if (!ticked)
        park(index);
}

// The box shows the tick; its handler, boxToggled(), runs if it changed.
void StraightLines::tick(std::size_t i, bool ticked)
{
    state_.ticked[i] = ticked;
    slotBoxes_[i]->setChecked(ticked);
}

void StraightLines::place(std::size_t i, const QLineF &ends)
{
    state_.ends[i] = ends;
    slotLines_[i]->setEnds(ends.x1(), ends.y1(), ends.x2(), ends.y2());
}

void StraightLines::paint(std::size_t i, const QColor &color)
{
    state_.colors[i] = color;
    slotLines_[i]->setColor(color);
}

// Out of sight right of the canvas, its heights and colour kept. One end
// after the other, as the line has always been repainted on its way out.
void StraightLines::park(std::size_t i)
{
    QLineF ends = state_.ends[i];
    ends.setP1({parkedX, ends.y1()});
    place(i, ends);
    ends.setP2({parkedX, ends.y2()});
    place(i, ends);
}

std::size_t StraightLines::slotIndex() const
{
    Q_ASSERT(state_.lineSlot >= 1 && state_.lineSlot <= 5);
    return static_cast<std::size_t>(state_.lineSlot - 1);
}

// Both coordinates of the rubber band's free end at once: set one by one,
// the line would be repainted twice per move, and whole wherever the step
// between them lay along an axis.
void StraightLines::pullEnd(double x, double y)
{
    const std::size_t i = slotIndex();
    place(i, QLineF(state_.ends[i].p1(), QPointF(x, y)));
}

void StraightLines::press(const PointerStep &step)
{
    if (step.works()) {
        const QPointF at = step.position;
        lineDrawing_ = true;
        paint(slotIndex(), lineColor_);
        place(slotIndex(), QLineF(at, at));
    }
    remember(step);
}

void StraightLines::move(const PointerStep &step)
{
    if (lineDrawing_)
        pullEnd(step.position.x(), step.position.y());
    remember(step);
}

void StraightLines::release(const PointerStep &step)
{
    if (!lineDrawing_)
        return;
    pullEnd(step.position.x(), step.position.y());
    tick(slotIndex(), true);
    lineDrawing_ = false;
    findFreeSlot();
}

void StraightLines::cancel()
{
    dropLine();
}

bool StraightLines::canGoOn()
{
    return state_.lineSlot != 0 || findFreeSlot();
}

Qt::CursorShape StraightLines::cursorAt(QPointF) const
{
    return Qt::CrossCursor;
}

Qt::CursorShape StraightLines::heldCursor() const
{
    return Qt::CrossCursor;
}

StraightLinesState StraightLinesState::newBoard()
{
    StraightLinesState board;
    board.ends.fill(QLineF(parkedX, 0, parkedX, 0));
    board.colors.fill(BoardColors::red);
    return board;
}

StraightLinesState StraightLinesState::seen() const
{
    StraightLinesState seen = *this;
    for (std::size_t i = 0; i < seen.ends.size(); ++i) {
        QLineF &line = seen.ends[i];
        if (isParked(line)) {
            line = QLineF(parkedX, 0, parkedX, 0);
            seen.colors[i] = QColor();
        }
    }
    return seen;
}

bool StraightLinesState::operator==(const StraightLinesState &other) const
{
    return std::equal(ends.begin(), ends.end(), other.ends.begin(), sameEnds) &&
           colors == other.colors && ticked == other.ticked && lineSlot == other.lineSlot;
}

void StraightLines::restore(const StraightLinesState &state)
{
    for (std::size_t i = 0; i < slotBoxes_.size(); ++i)
        tick(i, state.ticked[i]);
    for (std::size_t i = 0; i < slotLines_.size(); ++i) {
        place(i, state.ends[i]);
        paint(i, state.colors[i]);
    }
    state_.lineSlot = state.lineSlot;
}
