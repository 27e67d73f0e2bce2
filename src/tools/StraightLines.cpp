#include "StraightLines.h"

#include "MemoPen.h"

#include "../ui/CanvasLine.h"
#include "../ui/Captions.h"
#include "../ui/OptionButton.h"
#include "../ui/Palette.h"
#include "../ui/Stacking.h"

#include <QCheckBox>
#include <QGraphicsScene>
#include <QPushButton>

namespace {

// Option2(0..3): red, yellow, blue, white.
constexpr std::array<int, 4> lineColors{12, 14, 9, 15};

} // namespace

StraightLines::StraightLines(QGraphicsScene &board, QPushButton *command5,
                             const std::array<OptionButton *, 4> &option2,
                             const std::array<QCheckBox *, 5> &check1)
    : command5_(command5), option2_(option2), check1_(check1)
{
    for (auto &line : Line4) {
        line = new CanvasLine;
        line->setColor(BoardColors::red);
        line->setWidth(4);
        line->setZValue(Stacking::straightLines);
        line->setEnds(1000, 0, 1000, 0);
        board.addItem(line);
    }
}

void StraightLines::findFreeSlot()
{
    lineSlot = 0;
    for (std::size_t i = 0; i < check1_.size(); ++i) {
        if (!check1_[i]->isChecked()) {
            lineSlot = static_cast<int>(i) + 1;
            return;
        }
    }
}

void StraightLines::toggle()
{
    if (lineOn != 0) {
        leaveMode();
        return;
    }
    findFreeSlot();
    if (lineSlot == 0)
        return;
    enableColors(true);
    memo_->leaveMode();
    // Every entry starts with white, whatever was chosen before.
    option2_[3]->select();
    lineOn = 1;
    setBoldCaption(command5_, true);
}

void StraightLines::leaveMode()
{
    // A line still following the pointer is dropped, its slot left free: kept,
    // it would stand on the board with its box clear once the next entry
    // chooses another slot, and would follow the pointer with no button held.
    if (lineDrawing == 1) {
        park(slotLine());
        lineDrawing = 0;
    }
    enableColors(false);
    lineOn = 0;
    setBoldCaption(command5_, false);
}

void StraightLines::enableColors(bool enabled)
{
    for (OptionButton *color : option2_)
        color->setEnabled(enabled);
}

void StraightLines::chooseColor(int i)
{
    lineColor = lineColors[static_cast<std::size_t>(i)];
}

void StraightLines::boxClicked(int i)
{
    const auto index = static_cast<std::size_t>(i);
    if (!check1_[index]->isChecked())
        park(Line4[index]);
}

void StraightLines::park(CanvasLine *line)
{
    line->setX1(1000);
    line->setX2(1000);
}

void StraightLines::parkAll()
{
    for (CanvasLine *line : Line4)
        park(line);
}

CanvasLine *StraightLines::slotLine() const
{
    return Line4[static_cast<std::size_t>(lineSlot - 1)];
}

void StraightLines::press(double x, double y)
{
    if (lineOn != 1)
        return;
    lineDrawing = 1;
    slotLine()->setColor(paletteColor(lineColor));
    slotLine()->setEnds(x, y, x, y);
}

void StraightLines::move(double x, double y)
{
    if (lineOn != 1 || lineDrawing != 1)
        return;
    slotLine()->setX2(x);
    slotLine()->setY2(y);
}

void StraightLines::release(double x, double y)
{
    if (lineOn != 1 || lineDrawing != 1)
        return;
    slotLine()->setX2(x);
    slotLine()->setY2(y);
    check1_[static_cast<std::size_t>(lineSlot - 1)]->setChecked(true);
    lineDrawing = 0;
    findFreeSlot();
    if (lineSlot == 0)
        toggle();
}
