#pragma once

#include "Controls.h"

#include "../ui/LastPointer.h"

#include <QPointF>
#include <QWidget>

#include <memory>

class Figure;
class FigureDrag;
class Grid;
class MemoPen;
class StraightLines;

// The board window. It owns every control, the figure and the tools for the
// whole run, runs the start-up and reset sequences, and routes each pointer
// event on the canvas to the figure or to the tool of the current mode.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    explicit Form1(QWidget *parent = nullptr);
    ~Form1() override;

    // Back to the initial screen: every tool off, writing wiped, figure reset.
    void reset();

    const Controls &controls() const { return controls_; }
    const LastPointer &pointer() const { return pointer_; }
    Figure &figure() { return *figure_; }
    FigureDrag &drag() { return *drag_; }
    MemoPen &memo() { return *memo_; }
    StraightLines &lines() { return *lines_; }
    Grid &grid() { return *grid_; }

private:
    void startUp();
    void connectControls();
    bool inFigureMode() const;

    void canvasPressed(Qt::MouseButton button, QPointF position);
    void canvasMoved(QPointF position);
    void canvasReleased(QPointF position);
    void storePointer(QPointF position);

    Controls controls_;
    LastPointer pointer_;
    std::unique_ptr<Figure> figure_;
    std::unique_ptr<FigureDrag> drag_;
    std::unique_ptr<MemoPen> memo_;
    std::unique_ptr<StraightLines> lines_;
    std::unique_ptr<Grid> grid_;
};
