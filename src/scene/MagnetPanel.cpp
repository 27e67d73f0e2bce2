#include "MagnetPanel.h"

#include "model/Palette.h"
#include "PrintColors.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QLineF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

// Room for the board's green round what the panel holds.
constexpr double margin = 6;
// How far, in canvas pixels, a finger may slip between touching down and
// lifting for a tap: Qt's own drag distance on a desktop screen, and a
// finger's wobble on a board seen at a scale of 1.5 or 2. A drag starts
// only beyond it, so a tap never shifts the panel.
constexpr double tapReach = 8;

} // namespace

MagnetPanel::MagnetPanel(QGraphicsItem *parent) : QGraphicsItem(parent)
{
    // A right press on it still resets the board, as anywhere on the canvas.
    setAcceptedMouseButtons(Qt::LeftButton);
}

void MagnetPanel::fitChildren()
{
    QRectF held;
    for (const QGraphicsItem *child : childItems())
        held |= child->mapRectToParent(child->boundingRect());
    const QRectF bounds(0, 0, std::ceil(held.right() + margin), std::ceil(held.bottom() + margin));
    if (bounds == bounds_)
        return;
    prepareGeometryChange();
    bounds_ = bounds;
}

void MagnetPanel::setLetGo(std::function<void(QPointF)> letGo)
{
    letGo_ = std::move(letGo);
}

void MagnetPanel::setTapped(std::function<void(QPointF)> tapped)
{
    tapped_ = std::move(tapped);
}

QRectF MagnetPanel::boundingRect() const
{
    return bounds_;
}

void MagnetPanel::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->fillRect(bounds_, PrintColors::painted(BoardColors::board));
    painter->setRenderHint(QPainter::Antialiasing);
    // A faint edge, so that the panel shows as a thing of its own that can be moved.
    painter->setPen(QPen(PrintColors::painted(BoardColors::panelEdge), 1.5));
    painter->drawRoundedRect(bounds_.adjusted(1, 1, -1, -1), 5, 5);
}

QPointF MagnetPanel::withinCanvas(QPointF at) const
{
    if (!scene())
        return at;
    const QRectF canvas = scene()->sceneRect();
    const double right = std::max(canvas.left(), canvas.right() - bounds_.width());
    const double bottom = std::max(canvas.top(), canvas.bottom() - bounds_.height());
    return {std::clamp(at.x(), canvas.left(), right), std::clamp(at.y(), canvas.top(), bottom)};
}

void MagnetPanel::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    held_ = true;
    moving_ = false;
    pressedAt_ = event->scenePos();
    grip_ = pressedAt_ - pos();
    event->accept();
}

void MagnetPanel::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!held_)
        return;
    moving_ = moving_ || QLineF(pressedAt_, event->scenePos()).length() > tapReach;
    if (moving_)
        setPos(withinCanvas(event->scenePos() - grip_));
}

void MagnetPanel::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!held_)
        return;
    held_ = false;
    if (!moving_ && QLineF(pressedAt_, event->scenePos()).length() <= tapReach) {
        if (tapped_)
            tapped_(pressedAt_ - pos());
        return;
    }
    setPos(withinCanvas(event->scenePos() - grip_));
    if (letGo_)
        letGo_(pos());
}
