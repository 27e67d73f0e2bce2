#pragma once

#include <QImage>
#include <QPointF>

class BoardWindow;
class QAbstractButton;
class QGraphicsItem;

// Drives the real board window as a teacher does: mouse events with
// real-number positions on the canvas, clicks on the controls and on the
// canvas's pictures, and pictures of what the canvas shows.
class BoardDriver
{
public:
    explicit BoardDriver(BoardWindow &form);

    // Canvas positions in canvas pixels, at any scale; they may lie outside
    // the canvas.
    void press(QPointF at, Qt::MouseButton button = Qt::LeftButton);
    void doubleClick(QPointF at, Qt::MouseButton button = Qt::LeftButton);
    void move(QPointF to);
    void release(QPointF at, Qt::MouseButton button = Qt::LeftButton);
    // Press at from, move in equal steps to to, release there.
    void drag(QPointF from, QPointF to, int steps = 4, Qt::MouseButton button = Qt::LeftButton);
    // The same after the pointer has come to rest at from: a left press in
    // figure mode stores no position, and the drag's first move measures from
    // the last one.
    void dragFromRest(QPointF from, QPointF to);

    // A left click in the middle of a control.
    void click(QAbstractButton *control);
    // A left press and release in the middle of an object on the canvas.
    void clickObject(const QGraphicsItem *item);

    // What the canvas shows now, in device pixels.
    QImage canvasImage() const;

private:
    void send(int type, QPointF at, Qt::MouseButton button);

    BoardWindow &form_;
    Qt::MouseButtons held_ = Qt::NoButton;
};
