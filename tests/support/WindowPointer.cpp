#include "WindowPointer.h"

#include "app/BoardWindow.h"
#include "scene/Canvas.h"

#include <QCoreApplication>
#include <QTest>
#include <QWindow>

WindowPointer::WindowPointer(BoardWindow &form) : form_(form) {}

QPointF WindowPointer::inWindow(QPointF canvasPosition) const
{
    const Canvas &canvas = *form_.controls().canvas;
    return canvas.viewport()->mapTo(&form_, canvas.viewportTransform().map(canvasPosition));
}

void WindowPointer::send(QPointF windowPosition, int type, Qt::MouseButton button)
{
    QWindow *window = form_.windowHandle();
    const QPointF global = QPointF(window->position()) + windowPosition;
    // Far apart in time, so that two presses never make a double click.
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval + 1;
    qt_handleMouseEvent(window, windowPosition, global, held_, button,
                        static_cast<QEvent::Type>(type), Qt::NoModifier,
                        QTest::lastMouseTimestamp);
}

void WindowPointer::press(QPointF at, Qt::MouseButton button)
{
    held_ |= button;
    send(inWindow(at), QEvent::MouseButtonPress, button);
}

void WindowPointer::move(QPointF to)
{
    send(inWindow(to), QEvent::MouseMove, Qt::NoButton);
}

void WindowPointer::release(QPointF at, Qt::MouseButton button)
{
    held_ &= ~Qt::MouseButtons(button);
    send(inWindow(at), QEvent::MouseButtonRelease, button);
}

void WindowPointer::drag(QPointF from, QPointF to, int steps)
{
    move(from);
    press(from);
    for (int i = 1; i <= steps; ++i)
        move(from + (to - from) * (double(i) / steps));
    release(to);
}

void WindowPointer::clickWindowAt(QPointF windowPosition, Qt::MouseButton button)
{
    hoverWindowAt(windowPosition);
    held_ |= button;
    send(windowPosition, QEvent::MouseButtonPress, button);
    held_ &= ~Qt::MouseButtons(button);
    send(windowPosition, QEvent::MouseButtonRelease, button);
}

void WindowPointer::hoverWindowAt(QPointF windowPosition)
{
    send(windowPosition, QEvent::MouseMove, Qt::NoButton);
}
