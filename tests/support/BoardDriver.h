#pragma once

#include "app/BoardWindow.h"
#include "ui/Palette.h"

#include <QColor>
#include <QImage>
#include <QPointF>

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

// Counts the pixels of exactly this colour within the rectangle.
int countPixels(const QImage &image, const QRect &area, const QColor &color);

// A shown board window with its driver: the fixture of most tests.
struct ShownBoard
{
    ShownBoard() { form.show(); }
    const Controls &c() const { return form.controls(); }
    BoardWindow form;
    BoardDriver driver{form};
};

// The colours that tests look for on the canvas.
namespace Ink {
inline const QColor board{0, 128, 0};
inline const QColor red{255, 0, 0};
inline const QColor yellow{255, 255, 0};
inline const QColor blue{0, 0, 255};
inline const QColor white{255, 255, 255};
} // namespace Ink
