#pragma once

#include <QObject>
#include <QPointer>

#include <QGraphicsScene>

// Before the window that shows a scene repaints, the scene processes the
// objects that moved since it last did.
//
// Qt's view remembers where it last painted each object and, when the scene
// processes a moved object (in a call that it queues), repaints that place
// as well as the new one. A repaint of the window that comes first (a
// button's immediate repaint on a press, or the scene's own queued repaint
// of an area when that call was queued before the processing) paints the
// objects at their new places and remembers those: the places they left are
// then never repainted and stay on the screen. Watching the window's repaint
// requests, this lets the scene's queued calls run first.
class SceneFirst : public QObject
{
public:
    SceneFirst(QGraphicsScene &scene, QObject *parent);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QGraphicsScene> scene_; // gone first when the canvas goes
};
