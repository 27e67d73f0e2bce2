#pragma once

#include <array>

class Canvas;
class OptionButton;
class QPushButton;
class StraightLines;
struct LastPointer;

// Freehand writing on the drawing layer with six pens and two erasers.
// "メモ" (Command3) switches memo mode; the pens Option1(0..7) choose the
// colour and the canvas's drawing width.
class MemoPen
{
public:
    MemoPen(Canvas &canvas, const LastPointer &pointer, QPushButton *command3,
            const std::array<OptionButton *, 8> &option1);
    void setStraightLines(StraightLines *lines) { lines_ = lines; }

    void toggle();
    void selectPen(int i);
    // Leaves memo mode, by its own button or as line mode takes over: the
    // writing stays, and a stroke in progress ends.
    void leaveMode();

    void press(double x, double y);
    void move(double x, double y);
    void release();

    int memoOn = 0;
    int penDown = 0;
    int penColor = 0;

private:
    void enablePens(bool enabled);

    Canvas &canvas_;
    const LastPointer &pointer_;
    QPushButton *command3_;
    std::array<OptionButton *, 8> option1_;
    StraightLines *lines_ = nullptr;
};
