#include "BoardDriver.h"

#include "app/BoardWindow.h"
#include "scene/Canvas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGraphicsItem>
#include <QMouseEvent>
#include <QTest>

BoardDriver::BoardDriver(BoardWindow &form) : form_(form) {}

void BoardDriver::send(int type, QPointF at, Qt::MouseButton button)
{
    const Canvas &canvas = *form_.controls().canvas;
    QWidget *viewport = canvas.viewport();
    // Canvas pixels to the view's, at whatever scale the board is shown.
    const QPointF local = canvas.viewportTransform().map(at);
    const QPointF global = viewport->mapToGlobal(QPointF(0, 0)) + local;
    QMouseEvent event(static_cast<QEvent::Type>(type), local, local, global, button, held_,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

void BoardDriver::press(QPointF at, Qt::MouseButton button)
{
    held_ |= button;
    send(QEvent::MouseButtonPress, at, button);
}

void BoardDriver::doubleClick(QPointF at, Qt::MouseButton button)
{
    held_ |= button;
    send(QEvent::MouseButtonDblClick, at, button);
}

void BoardDriver::move(QPointF to)
{
    send(QEvent::MouseMove, to, Qt::NoButton);
}

void BoardDriver::release(QPointF at, Qt::MouseButton button)
{
    held_ &= ~Qt::MouseButtons(button);
    send(QEvent::MouseButtonRelease, at, button);
}

void BoardDriver::drag(QPointF from, QPointF to, int steps, Qt::MouseButton button)
{
    press(from, button);
    for (int i = 1; i <= steps; ++i)
        move(from + (to - from) * (double(i) / steps));
    release(to, button);
}

void BoardDriver::dragFromRest(QPointF from, QPointF to)
{
    move(from);
    drag(from, to);
}

void BoardDriver::click(QAbstractButton *control)
{
    QTest::mouseClick(control, Qt::LeftButton);
}

void BoardDriver::clickObject(const QGraphicsItem *item)
{
    const QPointF centre = item->sceneBoundingRect().center();
    press(centre);
    release(centre);
}

// The scene first processes what moved: a grab of the view before it would
// paint the objects at their new places and have the view remember those,
// so that the places they left were never repainted on screen afterwards,
// which no teacher's board ever does (see SceneFirst).
QImage BoardDriver::canvasImage() const
{
    QCoreApplication::processEvents();
    return form_.controls().canvas->viewport()->grab().toImage().convertToFormat(
        QImage::Format_RGB32);
}
