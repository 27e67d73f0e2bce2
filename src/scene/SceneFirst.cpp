/*
 * Delivers the scene's queued calls ahead of a window's update request, either when the event
 * filter meets such a request or at once on demand.
 */
#include "SceneFirst.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsScene>
#include <QWidget>

SceneFirst::SceneFirst(QGraphicsScene &scene, QObject *parent) : QObject(parent), scene_(&scene) {}

bool SceneFirst::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::UpdateRequest && scene_)
        QCoreApplication::sendPostedEvents(scene_, QEvent::MetaCall);
    return QObject::eventFilter(watched, event);
}

void repaintSceneNow(QGraphicsScene &scene, QWidget &window)
{
    QCoreApplication::sendPostedEvents(&scene, QEvent::MetaCall);
    // Sent second, because the scene's calls may themselves queue this request.
    QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
}
