#pragma once

#include <QPointF>

class QInputDevice;

// The finger or pen that holds the canvas, from the moment it touches down
// until it lifts. Every other finger or pen meanwhile is a stray: a palm, a
// second hand, a pen while a finger writes.
struct CanvasContact
{
    enum class Kind { none, finger, pen };

    Kind kind = Kind::none;
    const QInputDevice *device = nullptr; // the touch screen or the pen
    int finger = -1;                      // the touch point's id on that screen
    QPointF lastPosition;                 // in viewport pixels

    bool held() const { return kind != Kind::none; }
    bool isFinger(const QInputDevice *screen, int id) const
    {
        return kind == Kind::finger && device == screen && finger == id;
    }
    bool isFingerOn(const QInputDevice *screen) const
    {
        return kind == Kind::finger && device == screen;
    }
    bool isPen(const QInputDevice *pen) const { return kind == Kind::pen && device == pen; }
};
