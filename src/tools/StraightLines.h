#pragma once

#include "../ui/Int16.h"

#include <array>

class CanvasLine;
class MemoPen;
class OptionButton;
class QCheckBox;
class QGraphicsScene;
class QPushButton;

// Up to five rubber-band straight lines over the figure. Slot k is the line
// Line4(k - 1) with the box Check1(k - 1); a ticked box marks a used slot.
// "直線" (Command5) switches line mode; Option2(0..3) choose the colour.
class StraightLines
{
public:
    StraightLines(QGraphicsScene &board, QPushButton *command5,
                  const std::array<OptionButton *, 4> &option2,
                  const std::array<QCheckBox *, 5> &check1);
    void setMemoPen(MemoPen *memo) { memo_ = memo; }

    void toggle();
    void chooseColor(int i);
    void boxClicked(int i);
    // Leaves line mode as another tool takes over: the lines stay, and a line
    // still being dragged is dropped.
    void leaveMode();
    void parkAll();

    void press(double x, double y);
    void move(double x, double y);
    void release(double x, double y);

    int lineOn = 0;
    int lineDrawing = 0;
    int lineSlot = 0;
    Int16 lineColor;

    std::array<CanvasLine *, 5> Line4{};

private:
    void findFreeSlot();
    void enableColors(bool enabled);
    CanvasLine *slotLine() const;
    static void park(CanvasLine *line);

    QPushButton *command5_;
    std::array<OptionButton *, 4> option2_;
    std::array<QCheckBox *, 5> check1_;
    MemoPen *memo_ = nullptr;
};
