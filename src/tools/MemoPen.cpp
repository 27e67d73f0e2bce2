#include "MemoPen.h"

#include "ui/Canvas.h"
#include "ui/Captions.h"
#include "ui/OptionButton.h"
#include "ui/Palette.h"

#include <QAction>
#include <QPushButton>
#include <QtGlobal>

#include <algorithm>

namespace {

struct Pen
{
    QColor color;
    int width;
};

// The thin row first, then the thick one; the erasers paint the board green.
// Then the white chalk, in the coloured pens' widths.
const std::array<Pen, 10> pens{{
    {BoardColors::red, 3},
    {BoardColors::yellow, 3},
    {BoardColors::blue, 3},
    {BoardColors::board, 10},
    {BoardColors::red, 6},
    {BoardColors::yellow, 6},
    {BoardColors::blue, 6},
    {BoardColors::board, 20},
    {BoardColors::chalk, 3},
    {BoardColors::chalk, 6},
}};

const Pen &wideEraser = pens[7];

} // namespace

MemoPen::MemoPen(Canvas &canvas, QPushButton *memoButton,
                 const std::array<OptionButton *, 8> &penButtons)
    : canvas_(canvas), memoButton_(memoButton), penButtons_(penButtons), penColor_(BoardColors::red)
{
}

void MemoPen::setWhitePens(const std::array<QAction *, 2> &whitePens)
{
    whitePens_ = whitePens;
    for (QAction *pen : whitePens_)
        pen->setEnabled(penButtons_[0]->isEnabled());
}

void MemoPen::selectPen(int i)
{
    Q_ASSERT(i >= 0 && i < int(pens.size()));
    const Pen &pen = pens[static_cast<std::size_t>(i)];
    penColor_ = pen.color;
    canvas_.setDrawingWidth(pen.width);
}

bool MemoPen::isPen(const QColor &color, double width)
{
    return std::any_of(pens.begin(), pens.end(),
                       [&](const Pen &pen) { return pen.color == color && pen.width == width; });
}

void MemoPen::enter(const PointerStep &step)
{
    remember(step);
    enablePens(true);
    penButtons_[0]->select();
    setBoldCaption(memoButton_, true);
}

void MemoPen::leave()
{
    switchOff();
}

void MemoPen::reset()
{
    canvas_.setDrawingWidth(3);
    canvas_.clear();
    switchOff();
}

void MemoPen::switchOff()
{
    // A stroke still in progress ends with the mode, so that the next entry
    // does not draw after the pointer with no button held.
    endStroke();
    enablePens(false);
    setBoldCaption(memoButton_, false);
}

void MemoPen::enablePens(bool enabled)
{
    for (OptionButton *pen : penButtons_)
        pen->setEnabled(enabled);
    for (QAction *pen : whitePens_)
        if (pen)
            pen->setEnabled(enabled);
}

void MemoPen::press(const PointerStep &step)
{
    if (step.works()) {
        penDown_ = true;
        nib_ = step.eraser ? Nib::wideEraser : Nib::chosenPen;
    }
    remember(step);
}

void MemoPen::move(const PointerStep &step)
{
    if (penDown_) {
        const QPointF from = lastPointer().position();
        if (nib_ == Nib::wideEraser)
            canvas_.drawSegment(from, step.position, wideEraser.color, wideEraser.width);
        else
            canvas_.drawSegment(from, step.position, penColor_);
    }
    remember(step);
}

void MemoPen::release(const PointerStep &)
{
    endStroke();
}

void MemoPen::cancel()
{
    endStroke();
}

void MemoPen::endStroke()
{
    penDown_ = false;
    nib_ = Nib::chosenPen;
}

Qt::CursorShape MemoPen::cursorAt(QPointF) const
{
    return Qt::CrossCursor;
}

Qt::CursorShape MemoPen::heldCursor() const
{
    return Qt::CrossCursor;
}
