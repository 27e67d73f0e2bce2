#pragma once

#include <QColor>
#include <QPointF>

#include <array>

class Canvas;
class OptionButton;
class QPushButton;

// Freehand writing on the canvas's drawing layer with six pens and two
// erasers. "メモ" switches memo mode; the eight pen buttons choose the colour
// and the canvas's drawing width.
class MemoPen
{
public:
    MemoPen(Canvas &canvas, QPushButton *memoButton, const std::array<OptionButton *, 8> &penButtons);

    // Entering memo mode starts with the thin red pen, whatever was chosen before.
    void enter();
    // Leaving it keeps the writing and ends a stroke in progress.
    void leave();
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

    void press(Nib nib = Nib::chosenPen);
    void move(QPointF from, QPointF to);
    void release();

    bool penDown() const { return penDown_; }
    Nib nib() const { return nib_; }
    QColor penColor() const { return penColor_; }

private:
    void enablePens(bool enabled);

    Canvas &canvas_;
    QPushButton *memoButton_;
    std::array<OptionButton *, 8> penButtons_;
    bool penDown_ = false;
    Nib nib_ = Nib::chosenPen;
    QColor penColor_;
};
