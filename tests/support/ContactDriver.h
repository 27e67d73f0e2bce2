#pragma once

#include "app/BoardWindow.h"

#include <QPoint>
#include <QPointF>
#include <QTest>

#include <map>
#include <optional>

class QGraphicsItem;
class QPointingDevice;
class QWidget;

// Where a platform's mouse events for fingers and pens come from: Qt makes
// them from touch and tablet events that no widget accepts; some systems make
// their own for every touch and pen event, accepted or not.
enum class MouseEvents { byQt, bySystem };

// Fingers on a touch screen, through Qt's own touch path (Qt Test's touch
// events to the window), with positions in canvas units like BoardDriver's.
// Every finger down is kept in each event, as a touch screen reports them.
class TouchScreen
{
public:
    explicit TouchScreen(BoardWindow &form, MouseEvents mouse = MouseEvents::byQt);

    void press(int finger, QPointF at);
    void move(int finger, QPointF to);
    void release(int finger, QPointF at);
    // Down at from, equal steps to to, up there.
    void drag(QPointF from, QPointF to, int steps = 4, int finger = 0);
    void tap(QPointF at, int finger = 0);
    // The system takes every finger back.
    void cancel();

    // A quick tap in the middle of a control or of an object on the canvas.
    void tap(QWidget *control);
    // The same steps at positions in the window's pixels, on a control or not.
    void pressInWindow(int finger, QPoint at) { send(finger, Step::press, at); }
    void moveInWindow(int finger, QPoint to) { send(finger, Step::move, to); }
    void releaseInWindow(int finger, QPoint at) { send(finger, Step::release, at); }
    void tapInWindow(QPoint at, int finger = 0);
    void tapObject(const QGraphicsItem *item);

    bool isDown(int finger) const { return down_.count(finger) != 0; }
    bool anyDown() const { return !down_.empty(); }
    const std::map<int, QPoint> &fingersDown() const { return down_; }
    const QPointingDevice *device() const { return device_; }

private:
    enum class Step { press, move, release };
    void send(int finger, Step step, QPoint inWindow);
    void systemMouse(int finger, Step step, QPoint inWindow);
    QPoint inWindow(QPointF canvasAt) const;

    BoardWindow &form_;
    MouseEvents mouse_;
    QPointingDevice *device_;
    std::optional<QTest::QTouchEventWidgetSequence> sequence_;
    std::map<int, QPoint> down_; // in window pixels
    int systemMouseFinger_ = -1;
    QWidget *systemMouseTarget_ = nullptr;
};

// A pen on a tablet or pen display: tablet events to the widget under it, as
// Qt's window delivers them (the widget pressed keeps them until the tip
// lifts), followed by the mouse events that Qt or the system makes. Its
// two ends are separate devices, as Qt reports them.
class Pen
{
public:
    enum class End { tip, eraser };

    explicit Pen(BoardWindow &form, MouseEvents mouse = MouseEvents::byQt);

    // In canvas units; a pen may hover, press and move anywhere.
    void hover(QPointF to);
    void press(QPointF at, End end = End::tip);
    void move(QPointF to);
    void release(QPointF at);
    void drag(QPointF from, QPointF to, int steps = 4, End end = End::tip);
    // A barrel button, pressed and let go while the pen hovers.
    void clickBarrel(QPointF at, Qt::MouseButton button = Qt::RightButton);
    // The pen leaves the tablet's range with its tip still down: the
    // release never comes.
    void leaveProximity();

    void tap(QWidget *control);
    void tapObject(const QGraphicsItem *item);

    bool isDown() const { return held_ & Qt::LeftButton; }
    const QPointingDevice *device(End end) const;

private:
    void send(QEvent::Type type, QPointF inWindow, Qt::MouseButton button);
    QPointF inWindow(QPointF canvasAt) const;

    BoardWindow &form_;
    MouseEvents mouse_;
    End end_ = End::tip;
    Qt::MouseButtons held_ = Qt::NoButton;
    QWidget *target_ = nullptr;
};
