#pragma once

#include <QPointF>
#include <Qt>

class BoardWindow;
class QWidget;

// A pointer that reaches the board as the window system's does: events at
// real-number positions in the window, which Qt gives to the widget under
// them, with the implicit grab from a press to the release. Positions on the
// canvas are given in canvas pixels, at whatever scale the board is shown.
class WindowPointer
{
public:
    explicit WindowPointer(BoardWindow &form);

    // Where a canvas position lies in the window.
    QPointF inWindow(QPointF canvasPosition) const;

    void press(QPointF at, Qt::MouseButton button = Qt::LeftButton);
    void move(QPointF to);
    void release(QPointF at, Qt::MouseButton button = Qt::LeftButton);
    // Rests at from, presses, moves in equal steps to to and releases there.
    void drag(QPointF from, QPointF to, int steps = 8);

    // A left click at a position in the window.
    void clickWindowAt(QPointF windowPosition, Qt::MouseButton button = Qt::LeftButton);
    void hoverWindowAt(QPointF windowPosition);

private:
    void send(QPointF windowPosition, int type, Qt::MouseButton button);

    BoardWindow &form_;
    Qt::MouseButtons held_ = Qt::NoButton;
};
