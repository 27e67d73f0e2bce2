#pragma once

#include <QObject>
#include <QPointer>

#include <QGraphicsScene>

class QWidget;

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

// Repaints at once what moved in the scene: the scene processes its moved
// objects, and the window that shows it then repaints what that asks of it,
// within the current turn of the event loop rather than in turns of their
// own after it. Qt offers no public call that has the scene process them:
// it queues that processing as a call to a private slot of its own, which
// only sending the scene's queued calls runs early.
void repaintSceneNow(QGraphicsScene &scene, QWidget &window);
