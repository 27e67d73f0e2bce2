#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <vector>

class QAbstractButton;
class QTouchEvent;
class QWidget;
struct Controls;

// A finger's tap that lands on no control but near one acts on the nearest
// control within reach, as touch toolkits do: the layout's controls are far
// smaller than a fingertip on a tablet. Reach is a distance from a control's
// edges, in the window's pixels (the page's CSS pixels), so that every
// control has a target at least twice that across at any scale; where two
// controls' reaches meet, the nearer one takes the tap. A tap on a control,
// on the canvas, by the mouse or by a pen is left as it is, and so is
// "終了", which acts only on a tap that lands on it.
class FingerReach : public QObject
{
public:
    // 24 CSS pixels across: WCAG 2.2's smallest target.
    static constexpr double reach = 12;

    FingerReach(QWidget &window, const Controls &controls);


protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool fingerEvent(QTouchEvent *event);
    QAbstractButton *landedOn(QPointF inWindow) const;
    QAbstractButton *nearestWithinReach(QPointF inWindow) const;

    QWidget &window_;
    std::vector<QAbstractButton *> controls_;
    bool taken_ = false;              // a finger's touch, from its touch down to its lift
    QPointer<QAbstractButton> aimed_; // what that touch acts on, while within reach of it
};
