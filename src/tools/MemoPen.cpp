#include "MemoPen.h"

#include "StraightLines.h"

#include "../ui/Canvas.h"
#include "../ui/Captions.h"
#include "../ui/LastPointer.h"
#include "../ui/OptionButton.h"
#include "../ui/Palette.h"

#include <QPushButton>

namespace {

struct Pen
{
    int color;
    int width;
};

// Option1(0..3) is the thin row, Option1(4..7) the thick one; the eraser
// paints the board green.
constexpr std::array<Pen, 8> pens{{
    {12, 3}, {14, 3}, {9, 3}, {2, 10}, {12, 6}, {14, 6}, {9, 6}, {2, 20},
}};

} // namespace

MemoPen::MemoPen(Canvas &canvas, const LastPointer &pointer, QPushButton *command3,
                 const std::array<OptionButton *, 8> &option1)
    : canvas_(canvas), pointer_(pointer), command3_(command3), option1_(option1)
{
}

void MemoPen::selectPen(int i)
{
    const Pen &pen = pens[static_cast<std::size_t>(i)];
    penColor = pen.color;
    canvas_.setDrawingWidth(pen.width);
}

void MemoPen::toggle()
{
    if (memoOn == 0) {
        enablePens(true);
        // Every entry starts with the thin red pen, whatever was chosen before.
        lines_->leaveMode();
        option1_[0]->select();
        memoOn = 1;
        setBoldCaption(command3_, true);
    } else {
        leaveMode();
    }
}

void MemoPen::leaveMode()
{
    // A stroke still in progress ends with the mode, so that the next entry
    // does not draw after the pointer with no button held.
    penDown = 0;
    enablePens(false);
    memoOn = 0;
    setBoldCaption(command3_, false);
}

void MemoPen::enablePens(bool enabled)
{
    for (OptionButton *pen : option1_)
        pen->setEnabled(enabled);
}

void MemoPen::press(double, double)
{
    if (memoOn == 1)
        penDown = 1;
}

void MemoPen::move(double x, double y)
{
    if (memoOn == 1 && penDown == 1)
        canvas_.drawSegment({pointer_.lastX, pointer_.lastY}, {x, y}, paletteColor(penColor));
}

void MemoPen::release()
{
    if (memoOn == 1 && penDown == 1)
        penDown = 0;
}
