#include "ContactDriver.h"

#include "scene/Canvas.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QTouchEvent>

namespace {

// A touch screen of its own for each driver: Qt keeps the state of every
// finger per screen, so two boards driven side by side must not share one.
QPointingDevice *newTouchScreen(MouseEvents mouse)
{
    using Capability = QInputDevice::Capability;
    // A screen whose system makes its own mouse events: Qt makes none.
    const QInputDevice::Capabilities capabilities = mouse == MouseEvents::byQt
        ? QInputDevice::Capabilities(Capability::Position)
        : Capability::Position | Capability::MouseEmulation;
    return QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen, capabilities);
}

const QPointingDevice *penEnd(Pen::End end)
{
    const auto make = [](const char *name, QPointingDevice::PointerType type) {
        return new QPointingDevice(QString::fromLatin1(name), 4711,
                                   QInputDevice::DeviceType::Stylus, type,
                                   QInputDevice::Capability::Position |
                                       QInputDevice::Capability::Pressure,
                                   1, 3, QString(), QPointingDeviceUniqueId::fromNumericId(4711),
                                   QCoreApplication::instance());
    };
    static const QPointingDevice *const tip = make("test pen", QPointingDevice::PointerType::Pen);
    static const QPointingDevice *const eraser =
        make("test pen eraser", QPointingDevice::PointerType::Eraser);
    return end == Pen::End::tip ? tip : eraser;
}

QPoint middleInWindow(const BoardWindow &form, const QWidget *control)
{
    return control->mapTo(&form, control->rect().center());
}

QPointF middleInCanvas(const QGraphicsItem *item)
{
    return item->sceneBoundingRect().center();
}

QEvent::Type mouseType(QEvent::Type tabletType)
{
    switch (tabletType) {
    case QEvent::TabletPress:
        return QEvent::MouseButtonPress;
    case QEvent::TabletRelease:
        return QEvent::MouseButtonRelease;
    default:
        return QEvent::MouseMove;
    }
}

} // namespace

// ---- TouchScreen ----

TouchScreen::TouchScreen(BoardWindow &form, MouseEvents mouse)
    : form_(form), mouse_(mouse), device_(newTouchScreen(mouse))
{
    sequence_.emplace(QTest::touchEvent(&form_, device_, false));
}

QPoint TouchScreen::inWindow(QPointF canvasAt) const
{
    const Canvas *canvas = form_.controls().canvas;
    const QPointF inViewport = canvas->viewportTransform().map(canvasAt);
    return canvas->viewport()->mapTo(&form_, inViewport).toPoint();
}

void TouchScreen::send(int finger, Step step, QPoint at)
{
    QTest::QTouchEventWidgetSequence &touch = *sequence_;
    for (const auto &[other, where] : down_)
        if (other != finger)
            touch.stationary(other);
    switch (step) {
    case Step::press:
        touch.press(finger, at);
        down_[finger] = at;
        break;
    case Step::move:
        touch.move(finger, at);
        down_[finger] = at;
        break;
    case Step::release:
        touch.release(finger, at);
        down_.erase(finger);
        break;
    }
    touch.commit(false);
    if (mouse_ == MouseEvents::bySystem)
        systemMouse(finger, step, at);
}

// Such a system follows the first finger down with the mouse, as Qt does.
void TouchScreen::systemMouse(int finger, Step step, QPoint at)
{
    if (step == Step::press && systemMouseFinger_ < 0) {
        systemMouseFinger_ = finger;
        systemMouseTarget_ = form_.childAt(at) ? form_.childAt(at) : &form_;
    }
    if (finger != systemMouseFinger_)
        return;
    const QEvent::Type type = step == Step::press     ? QEvent::MouseButtonPress
                              : step == Step::release ? QEvent::MouseButtonRelease
                                                      : QEvent::MouseMove;
    const Qt::MouseButton button = step == Step::move ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = step == Step::release ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, systemMouseTarget_->mapFrom(&form_, QPointF(at)), QPointF(at),
                      form_.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier,
                      Qt::MouseEventSynthesizedBySystem, device_);
    QApplication::sendEvent(systemMouseTarget_, &event);
    if (step == Step::release)
        systemMouseFinger_ = -1;
}

void TouchScreen::press(int finger, QPointF at)
{
    send(finger, Step::press, inWindow(at));
}

void TouchScreen::move(int finger, QPointF to)
{
    send(finger, Step::move, inWindow(to));
}

void TouchScreen::release(int finger, QPointF at)
{
    send(finger, Step::release, inWindow(at));
}

void TouchScreen::drag(QPointF from, QPointF to, int steps, int finger)
{
    press(finger, from);
    for (int i = 1; i <= steps; ++i)
        move(finger, from + (to - from) * (double(i) / steps));
    release(finger, to);
}

void TouchScreen::tapInWindow(QPoint at, int finger)
{
    pressInWindow(finger, at);
    releaseInWindow(finger, at);
}

void TouchScreen::tap(QPointF at, int finger)
{
    press(finger, at);
    release(finger, at);
}

// As the system does: every widget with a finger on it hears that the touch
// is over, and no finger is down any more.
void TouchScreen::cancel()
{
    QTouchEvent cancelled(QEvent::TouchCancel, device_);
    QApplication::sendEvent(form_.windowHandle(), &cancelled);
    if (mouse_ == MouseEvents::bySystem && systemMouseFinger_ >= 0)
        systemMouse(systemMouseFinger_, Step::release, down_[systemMouseFinger_]);
    down_.clear();
    sequence_.emplace(QTest::touchEvent(&form_, device_, false));
}

void TouchScreen::tap(QWidget *control)
{
    int finger = 0;
    while (isDown(finger))
        ++finger;
    const QPoint at = middleInWindow(form_, control);
    send(finger, Step::press, at);
    send(finger, Step::release, at);
}

void TouchScreen::tapObject(const QGraphicsItem *item)
{
    int finger = 0;
    while (isDown(finger))
        ++finger;
    tap(middleInCanvas(item), finger);
}

// ---- Pen ----

Pen::Pen(BoardWindow &form, MouseEvents mouse) : form_(form), mouse_(mouse) {}

const QPointingDevice *Pen::device(End end) const
{
    return penEnd(end);
}

QPointF Pen::inWindow(QPointF canvasAt) const
{
    const Canvas *canvas = form_.controls().canvas;
    return canvas->viewport()->mapTo(&form_, canvas->viewportTransform().map(canvasAt));
}

void Pen::send(QEvent::Type type, QPointF at, Qt::MouseButton button)
{
    QWidget *under = form_.childAt(at.toPoint());
    QWidget *target = target_ ? target_ : under ? under : &form_;
    if (type == QEvent::TabletPress && !target_)
        target_ = target;
    const QPointF local = target->mapFrom(&form_, at);
    const QPointF global = form_.mapToGlobal(at);
    const QPointingDevice *pen = device(end_);
    const qreal pressure = (held_ & Qt::LeftButton) ? 0.5 : 0;
    QTabletEvent tablet(type, pen, local, global, pressure, 0, 0, 0, 0, 0, Qt::NoModifier, button,
                        held_);
    tablet.setAccepted(false);
    QApplication::sendEvent(target, &tablet);
    if (mouse_ == MouseEvents::bySystem || !tablet.isAccepted()) {
        const Qt::MouseEventSource source = mouse_ == MouseEvents::bySystem
                                                ? Qt::MouseEventSynthesizedBySystem
                                                : Qt::MouseEventNotSynthesized;
        QMouseEvent mouse(mouseType(type), local, at, global, button, held_, Qt::NoModifier,
                          source, pen);
        QApplication::sendEvent(target, &mouse);
    }
    if (held_ == Qt::NoButton)
        target_ = nullptr;
}

void Pen::hover(QPointF to)
{
    send(QEvent::TabletMove, inWindow(to), Qt::NoButton);
}

void Pen::press(QPointF at, End end)
{
    end_ = end;
    held_ |= Qt::LeftButton;
    send(QEvent::TabletPress, inWindow(at), Qt::LeftButton);
}

void Pen::move(QPointF to)
{
    send(QEvent::TabletMove, inWindow(to), Qt::NoButton);
}

void Pen::release(QPointF at)
{
    held_ &= ~Qt::MouseButtons(Qt::LeftButton);
    send(QEvent::TabletRelease, inWindow(at), Qt::LeftButton);
}

void Pen::drag(QPointF from, QPointF to, int steps, End end)
{
    hover(from);
    press(from, end);
    for (int i = 1; i <= steps; ++i)
        move(from + (to - from) * (double(i) / steps));
    release(to);
}

void Pen::clickBarrel(QPointF at, Qt::MouseButton button)
{
    held_ |= button;
    send(QEvent::TabletPress, inWindow(at), button);
    held_ &= ~Qt::MouseButtons(button);
    send(QEvent::TabletRelease, inWindow(at), button);
}

// Leaving the range is told to the application, not to a widget.
void Pen::leaveProximity()
{
    QTabletEvent left(QEvent::TabletLeaveProximity, device(end_), QPointF(), QPointF(), 0, 0, 0,
                      0, 0, 0, Qt::NoModifier, Qt::NoButton, held_);
    QApplication::sendEvent(QCoreApplication::instance(), &left);
    held_ = Qt::NoButton;
    target_ = nullptr;
}

void Pen::tap(QWidget *control)
{
    const QPointF at = middleInWindow(form_, control);
    send(QEvent::TabletMove, at, Qt::NoButton);
    end_ = End::tip;
    held_ |= Qt::LeftButton;
    send(QEvent::TabletPress, at, Qt::LeftButton);
    held_ &= ~Qt::MouseButtons(Qt::LeftButton);
    send(QEvent::TabletRelease, at, Qt::LeftButton);
}

void Pen::tapObject(const QGraphicsItem *item)
{
    const QPointF at = middleInCanvas(item);
    hover(at);
    press(at);
    release(at);
}
