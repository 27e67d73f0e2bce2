// Fingers and pens on the canvas. The canvas takes their touch and tablet
// events itself and accepts every one of them, so that Qt makes no mouse
// events from them; the mouse events that a system makes anyway are dropped
// by the mouse handlers. Each contact is thus handled once, through the same
// pointer steps as the mouse, and the rest of the board sees only pressed,
// moved and released.

#include "Canvas.h"

#include <QCoreApplication>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QTabletEvent>
#include <QTouchEvent>

#include <algorithm>

bool Canvas::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        if (fingerEvent(static_cast<QTouchEvent *>(event)))
            return true;
        break;
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        penEvent(static_cast<QTabletEvent *>(event));
        return true;
    default:
        break;
    }
    return QGraphicsView::viewportEvent(event);
}

// Only a touch screen's fingers touch the canvas where they are; a touch
// pad moves the mouse pointer, whose own events follow.
bool Canvas::fingerEvent(QTouchEvent *event)
{
    const QInputDevice *screen = event->device();
    if (!screen || screen->type() != QInputDevice::DeviceType::TouchScreen)
        return false;
    event->accept();
    if (event->type() == QEvent::TouchCancel) {
        if (contact_.isFingerOn(screen))
            contactCancelled();
        return true;
    }
    if (contact_.isFingerOn(screen) && holdingFingerLost(event))
        contactCancelled();
    for (const QEventPoint &point : event->points()) {
        if (contact_.isFinger(screen, point.id())) {
            if (point.state() == QEventPoint::State::Released)
                contactLifted(point.position());
            else if (point.state() == QEventPoint::State::Updated)
                contactMoved(point.position());
        } else if (point.state() == QEventPoint::State::Pressed && canvasIsFree()) {
            touchDown({CanvasContact::Kind::finger, screen, point.id(), point.position()},
                      End::tip);
        }
    }
    return true;
}

// Every touch event lists each finger that Qt follows on the canvas, those
// standing still too. A holding finger left out, or listed as pressed anew,
// will report no lift: a new touch began without it, or Qt never followed it
// (a finger pressed while another already rested on the canvas is sent no
// moves and no lift).
bool Canvas::holdingFingerLost(const QTouchEvent *event) const
{
    const QList<QEventPoint> &points = event->points();
    return std::none_of(points.begin(), points.end(), [this](const QEventPoint &point) {
        return point.id() == contact_.finger && point.state() != QEventPoint::State::Pressed;
    });
}

// The tip is the left button; a barrel button alone presses nothing, so no
// pen can reset the board. A hovering pen moves with no button held.
void Canvas::penEvent(QTabletEvent *event)
{
    event->accept();
    const QInputDevice *pen = event->pointingDevice();
    const QPointF at = event->position();
    const bool tip = event->button() == Qt::LeftButton;
    switch (event->type()) {
    case QEvent::TabletPress:
        // The tip down again while it still holds the canvas: its lift never came.
        if (tip && contact_.isPen(pen))
            contactCancelled();
        if (tip && canvasIsFree()) {
            const bool eraser = event->pointerType() == QPointingDevice::PointerType::Eraser;
            touchDown({CanvasContact::Kind::pen, pen, -1, at}, eraser ? End::eraser : End::tip);
        }
        break;
    case QEvent::TabletMove:
        if (contact_.isPen(pen) && !(event->buttons() & Qt::LeftButton))
            contactCancelled(); // hovering again, though its lift never came
        if (contact_.isPen(pen))
            contactMoved(at);
        else if (!(event->buttons() & Qt::LeftButton) && canvasIsFree() &&
                 at != lastPointerPosition_)
            contactStep(QEvent::MouseMove, at); // hovering; a stray tip stays one until it lifts
        break;
    case QEvent::TabletRelease:
        if (tip && contact_.isPen(pen))
            contactLifted(at);
        break;
    default:
        break;
    }
}

// The contact arrives where it touches down, as the mouse pointer would have
// before its press, and then presses there.
void Canvas::touchDown(CanvasContact contact, End end)
{
    if (contact.lastPosition != lastPointerPosition_)
        contactStep(QEvent::MouseMove, contact.lastPosition);
    contact_ = contact;
    if (contact.kind == CanvasContact::Kind::pen)
        QCoreApplication::instance()->installEventFilter(this); // to see it leave
    contactStep(QEvent::MouseButtonPress, contact.lastPosition, end);
}

void Canvas::contactMoved(QPointF at)
{
    if (at == contact_.lastPosition)
        return;
    contact_.lastPosition = at;
    contactStep(QEvent::MouseMove, at);
}

void Canvas::contactLifted(QPointF at)
{
    contact_ = {};
    QCoreApplication::instance()->removeEventFilter(this);
    contactStep(QEvent::MouseButtonRelease, at);
}

// A cancelled contact ends as a release where it was last seen, so that
// nothing keeps drawing or following. A label or picture that it pressed is
// let go without a click.
void Canvas::contactCancelled()
{
    const QPointF at = contact_.lastPosition;
    if (!canvasHoldsPointer_ && anObjectHoldsThePointer()) {
        contact_ = {};
        QCoreApplication::instance()->removeEventFilter(this);
        scene()->mouseGrabberItem()->ungrabMouse();
        return;
    }
    contactLifted(at);
}

// One step of a finger or pen, as the left button's.
void Canvas::contactStep(QEvent::Type type, QPointF at, End end)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const bool down = type == QEvent::MouseButtonPress || (type == QEvent::MouseMove && contact_.held());
    const Qt::MouseButtons held = down ? Qt::LeftButton : Qt::NoButton;
    const QPointF global = viewport()->mapToGlobal(at);
    QMouseEvent step(type, at, at, global, button, held, Qt::NoModifier,
                     Qt::MouseEventSynthesizedByApplication);
    switch (type) {
    case QEvent::MouseButtonPress:
        pointerPressed(&step, end);
        break;
    case QEvent::MouseButtonRelease:
        pointerReleased(&step);
        break;
    default:
        pointerMoved(&step);
        break;
    }
}

// A pen that leaves the tablet's range while it holds the canvas was lifted
// without a release: the system has cancelled it.
bool Canvas::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::TabletLeaveProximity &&
        contact_.isPen(static_cast<QTabletEvent *>(event)->pointingDevice()))
        contactCancelled();
    return QGraphicsView::eventFilter(watched, event);
}
