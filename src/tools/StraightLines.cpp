#include "StraightLines.h"

#include "ui/CanvasLine.h"
#include "ui/Captions.h"
#include "ui/OptionButton.h"
#include "ui/Palette.h"
#include "ui/Parking.h"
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
      lineColor_(BoardColors::white)
{
    for (auto &line : slotLines_) {
        line = new CanvasLine;
        line->setColor(BoardColors::red);
        line->setWidth(4);
        line->setZValue(Stacking::straightLines);
        line->setEnds(parkedX, 0, parkedX, 0);
        board.addItem(line);
    }
}

bool StraightLines::findFreeSlot()
{
    lineSlot_ = 0;
    for (std::size_t i = 0; i < slotBoxes_.size(); ++i) {
        if (!slotBoxes_[i]->isChecked()) {
            lineSlot_ = static_cast<int>(i) + 1;
            break;
        }
    }
    return lineSlot_ != 0;
}

void StraightLines::enter(const PointerStep &step)
{
    Q_ASSERT(lineSlot_ >= 1 && lineSlot_ <= 5);
    remember(step);
    enableColors(true);
    colorButtons_[whiteButton]->select();
    setBoldCaption(linesButton_, true);
}

void StraightLines::leave(const PointerStep &)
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
    for (QCheckBox *box : slotBoxes_)
        box->setChecked(false);
    lineSlot_ = 0;
    // A reset in the middle of a rubber band ends it, so that no line follows
    // the pointer later with no button held.
    lineDrawing_ = false;
    for (CanvasLine *line : slotLines_)
        park(line);
}

void StraightLines::switchOff()
{
    enableColors(false);
    setBoldCaption(linesButton_, false);
}

void StraightLines::dropLine()
{
    if (lineDrawing_) {
        park(slotLine());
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

void StraightLines::boxToggled(int i)
{
    Q_ASSERT(i >= 0 && i < int(slotBoxes_.size()));
    const auto index = static_cast<std::size_t>(i);
    if (!slotBoxes_[index]->isChecked())
        park(slotLines_[index]);
}

void StraightLines::park(CanvasLine *line)
{
    line->setX1(parkedX);
    line->setX2(parkedX);
}

CanvasLine *StraightLines::slotLine() const
{
    Q_ASSERT(lineSlot_ >= 1 && lineSlot_ <= 5);
    return slotLines_[static_cast<std::size_t>(lineSlot_ - 1)];
}

QCheckBox *StraightLines::slotBox() const
{
    Q_ASSERT(lineSlot_ >= 1 && lineSlot_ <= 5);
    return slotBoxes_[static_cast<std::size_t>(lineSlot_ - 1)];
}

// Both coordinates of the rubber band's free end at once: set one by one,
// the line would be repainted twice per move, and whole wherever the step
// between them lay along an axis.
void StraightLines::pullEnd(double x, double y)
{
    CanvasLine *line = slotLine();
    line->setEnds(line->x1(), line->y1(), x, y);
}

void StraightLines::press(const PointerStep &step)
{
    if (step.works()) {
        const QPointF at = step.position;
        lineDrawing_ = true;
        slotLine()->setColor(lineColor_);
        slotLine()->setEnds(at.x(), at.y(), at.x(), at.y());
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
    slotBox()->setChecked(true);
    lineDrawing_ = false;
    findFreeSlot();
}

void StraightLines::cancel(const PointerStep &)
{
    dropLine();
}

bool StraightLines::canGoOn()
{
    return lineSlot_ != 0 || findFreeSlot();
}

Qt::CursorShape StraightLines::cursorAt(QPointF) const
{
    return Qt::CrossCursor;
}

Qt::CursorShape StraightLines::heldCursor() const
{
    return Qt::CrossCursor;
}

bool StraightLinesState::operator==(const StraightLinesState &other) const
{
    const auto same = [](const QLineF &a, const QLineF &b) {
        return a.x1() == b.x1() && a.y1() == b.y1() && a.x2() == b.x2() && a.y2() == b.y2();
    };
    return std::equal(ends.begin(), ends.end(), other.ends.begin(), same) &&
           colors == other.colors && ticked == other.ticked && lineSlot == other.lineSlot;
}

StraightLinesState StraightLines::state() const
{
    StraightLinesState state;
    for (std::size_t i = 0; i < slotLines_.size(); ++i) {
        state.ends[i] = slotLines_[i]->line();
        state.colors[i] = slotLines_[i]->color();
        state.ticked[i] = slotBoxes_[i]->isChecked();
    }
    state.lineSlot = lineSlot_;
    return state;
}

void StraightLines::restore(const StraightLinesState &state)
{
    for (std::size_t i = 0; i < slotBoxes_.size(); ++i)
        slotBoxes_[i]->setChecked(state.ticked[i]);
    for (std::size_t i = 0; i < slotLines_.size(); ++i) {
        const QLineF &ends = state.ends[i];
        slotLines_[i]->setEnds(ends.x1(), ends.y1(), ends.x2(), ends.y2());
        slotLines_[i]->setColor(state.colors[i]);
    }
    lineSlot_ = state.lineSlot;
}
