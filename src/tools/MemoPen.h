#pragma once

#include "Tool.h"

#include <QColor>
#include <QPointF>

#include <array>

class Canvas;
class OptionButton;
class QAction;
class QPushButton;

// Freehand writing on the canvas's drawing layer with eight pens and two
// erasers. "メモ" switches memo mode; the eight pen buttons of the layout and
// the two white pens beside it choose the colour and the canvas's drawing
// width. A left press puts the pen down, and each move draws from where the
// pointer was last stored.
class MemoPen : public Tool
{
public:
    // The pens that selectPen() takes: 0..7 those of the pen buttons, then
    // the white chalk, thin and thick.
    static constexpr int thinWhite = 8;
    static constexpr int thickWhite = 9;

    MemoPen(Canvas &canvas, QPushButton *memoButton, const std::array<OptionButton *, 8> &penButtons);

    // The white pens' commands, thick then thin, which the layout has no room
    // for: enabled with the pen buttons from now on.
    void setWhitePens(const std::array<QAction *, 2> &whitePens);

    // Entering memo mode starts with the thin red pen, whatever was chosen before.
    void enter(const PointerStep &step) override;
    // Leaving it keeps the writing and ends a stroke in progress.
    void leave() override;
    // Memo mode off, the writing wiped, the drawing width back to 3; the
    // chosen pen's colour stays.
    void reset();

    void selectPen(int i);
    // Whether one of the pens or erasers writes in this colour and width:
    // the only writing the board makes, and so the only writing it reads.
    static bool isPen(const QColor &color, double width);

    // What a stroke draws with: the chosen pen, or (a pen's eraser end) the
    // wide eraser for this stroke only, the chosen pen untouched.
    enum class Nib { chosenPen, wideEraser };

    void press(const PointerStep &step) override;
    void move(const PointerStep &step) override;
    void release(const PointerStep &step) override;
    // The stroke ends; what it drew stays.
    void cancel() override;

    // A cross, wherever a stroke would start or goes on.
    Qt::CursorShape cursorAt(QPointF position) const override;
    Qt::CursorShape heldCursor() const override;

    bool penDown() const { return penDown_; }
    Nib nib() const { return nib_; }
    QColor penColor() const { return penColor_; }

private:
    void switchOff();
    void endStroke();
    void enablePens(bool enabled);

    Canvas &canvas_;
    QPushButton *memoButton_;
    std::array<OptionButton *, 8> penButtons_;
    std::array<QAction *, 2> whitePens_{};
    bool penDown_ = false;
    Nib nib_ = Nib::chosenPen;
    QColor penColor_;
};
