#pragma once

#include "Tool.h"

#include <QColor>
#include <QLineF>

#include <array>
#include <cstddef>

class CanvasLine;
class OptionButton;
class QCheckBox;
class QGraphicsScene;
class QPushButton;

// The five slots as a value: each line's ends and colour (a parked line keeps
// its old y ends and colour), each box's tick, and the slot of the next line.
struct StraightLinesState
{
    std::array<QLineF, 5> ends{};
    std::array<QColor, 5> colors{};
    std::array<bool, 5> ticked{};
    int lineSlot = 0; // 1 to 5, the slot the next line goes to; 0 for none

    // A new board's: every line parked outside the canvas, red, no box
    // ticked, no slot chosen.
    static StraightLinesState newBoard();

    // The same but for the heights and colours of the lines parked outside
    // the canvas, which the board does not show.
    StraightLinesState seen() const;

    // To the last bit; QLineF's own comparison has a tolerance.
    bool operator==(const StraightLinesState &other) const;
};

// Up to five rubber-band straight lines over the figure. Slot k is a line
// with the box captioned k; a ticked box marks a used slot. The slots are
// one value, which the lines and the boxes show: a click on a box comes in
// as a change of that value. "直線" switches line mode; four buttons choose the
// colour of the lines drawn next. A left press starts a line there, the
// moves pull its free end, and the release lays it in the chosen slot.
class StraightLines : public Tool
{
public:
    StraightLines(QGraphicsScene &board, QPushButton *linesButton,
                  const std::array<OptionButton *, 4> &colorButtons,
                  const std::array<QCheckBox *, 5> &slotBoxes);

    // Chooses the lowest slot whose box is clear; false when all five are used.
    bool findFreeSlot();
    // Entering line mode starts with white, whatever was chosen before.
    void enter(const PointerStep &step) override;
    // Leaving it keeps the lines; a line still being dragged is dropped.
    void leave() override;
    // Line mode off, every box clear and every line parked.
    void reset();

    void chooseColor(int i);
    // Whether one of the four colour buttons gives this colour.
    static bool isLineColor(const QColor &color);
    // Runs after every change of slot i's box, from a click or from code: a
    // cleared box removes its line.
    void boxToggled(int i, bool ticked);

    void press(const PointerStep &step) override;
    void move(const PointerStep &step) override;
    // Lays the line being dragged, and chooses the slot of the next one.
    void release(const PointerStep &step) override;
    // A line being dragged is dropped, its slot left free.
    void cancel() override;
    // Line mode goes on while a slot is free for the next line; with none
    // chosen (the last one used, or none given back by undo), it looks for one.
    bool canGoOn() override;

    // A cross, wherever a line would start or its end is pulled.
    Qt::CursorShape cursorAt(QPointF position) const override;
    Qt::CursorShape heldCursor() const override;

    const StraightLinesState &state() const { return state_; }
    // Puts the lines, the boxes and the slot back; the boxes' handlers run as
    // for any change from code, and the lines are placed after them.
    void restore(const StraightLinesState &state);

    int lineSlot() const { return state_.lineSlot; }
    bool lineDrawing() const { return lineDrawing_; }
    QColor lineColor() const { return lineColor_; }
    const std::array<CanvasLine *, 5> &slotLines() const { return slotLines_; }

private:
    void switchOff();
    void dropLine();
    void enableColors(bool enabled);
    std::size_t slotIndex() const;
    void tick(std::size_t i, bool ticked);
    void place(std::size_t i, const QLineF &ends);
    void paint(std::size_t i, const QColor &color);
    void pullEnd(double x, double y);
    void park(std::size_t i);

    QPushButton *linesButton_;
    std::array<OptionButton *, 4> colorButtons_;
    std::array<QCheckBox *, 5> slotBoxes_;
    std::array<CanvasLine *, 5> slotLines_{};
    StraightLinesState state_;
    bool lineDrawing_ = false;
    QColor lineColor_;
};
