#include "FingerReach.h"

#include "Controls.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTouchEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// How far the point lies from the rectangle; 0 inside it.
double distance(QPointF p, const QRectF &r)
{
    const double dx = std::max({r.left() - p.x(), 0.0, p.x() - r.right()});
    const double dy = std::max({r.top() - p.y(), 0.0, p.y() - r.bottom()});
    return std::hypot(dx, dy);
}

} // namespace

FingerReach::FingerReach(QWidget &window, const Controls &controls)
    : QObject(&window), window_(window)
{
    // "終了" ends the board and takes the writing with it: it acts only on a
    // tap that lands on it.
    for (const ControlPlacement &placed : controls.layout)
        if (auto *button = qobject_cast<QAbstractButton *>(placed.control);
            button && button != controls.quitButton)
            controls_.push_back(button);
    // Touches on no widget that takes them come to the window, which hands
    // on those it does not aim: Qt then makes them mouse events as before.
    window_.setAttribute(Qt::WA_AcceptTouchEvents);
    window_.installEventFilter(this);
}

QAbstractButton *FingerReach::landedOn(QPointF inWindow) const
{
    // Any button: the command bar's too, which are a finger's size already.
    for (QWidget *w = window_.childAt(inWindow.toPoint()); w && w != &window_;
         w = w->parentWidget())
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            return button;
    return nullptr;
}

// Disabled controls count too: a tap beside one must not reach past it to
// a control farther away.
QAbstractButton *FingerReach::nearestWithinReach(QPointF inWindow) const
{
    QAbstractButton *nearest = nullptr;
    double nearestDistance = std::numeric_limits<double>::infinity();
    for (QAbstractButton *control : controls_) {
        if (!control->isVisible())
            continue;
        const QRectF area(control->mapTo(&window_, QPoint(0, 0)), control->size());
        const double d = distance(inWindow, area);
        if (d <= reach && d < nearestDistance) {
            nearest = control;
            nearestDistance = d;
        }
    }
    return nearest;
}

bool FingerReach::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &window_) {
        switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            return fingerEvent(static_cast<QTouchEvent *>(event));
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Only a first finger that lands near a control and on none is taken; the
// control acts when it lifts, as a click does on the release. (Another
// finger that touches down meanwhile comes with it and is taken too: the
// window has the touch until the first lifts.)
bool FingerReach::fingerEvent(QTouchEvent *event)
{
    const QInputDevice *device = event->device();
    const bool screen = device && device->type() == QInputDevice::DeviceType::TouchScreen;
    if (event->type() == QEvent::TouchBegin) {
        aimed_ = nullptr;
        const QPointF at = event->points().first().position();
        if (screen && event->points().size() == 1 && !landedOn(at))
            aimed_ = nearestWithinReach(at);
        taken_ = aimed_ != nullptr;
        event->setAccepted(taken_);
        return taken_;
    }
    if (!taken_)
        return false;
    // A finger that slides out of the control's reach lets it go without a
    // click, as a press released off a button does.
    if (aimed_ && !event->points().isEmpty() &&
        nearestWithinReach(event->points().first().position()) != aimed_)
        aimed_ = nullptr;
    if (event->type() == QEvent::TouchEnd || event->type() == QEvent::TouchCancel) {
        taken_ = false;
        QPointer<QAbstractButton> control = aimed_;
        aimed_ = nullptr;
        if (control && event->type() == QEvent::TouchEnd)
            control->click();
    }
    event->accept();
    return true;
}
