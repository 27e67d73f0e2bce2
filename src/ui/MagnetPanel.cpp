#include "MagnetPanel.h"

#include "Palette.h"
#include "PrintColors.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

// Room for the board's green round what the panel holds.
constexpr double margin = 6;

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
    grip_ = event->scenePos() - pos();
    event->accept();
}

void MagnetPanel::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (held_)
        setPos(withinCanvas(event->scenePos() - grip_));
}

void MagnetPanel::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!held_)
        return;
    held_ = false;
    setPos(withinCanvas(event->scenePos() - grip_));
    if (letGo_)
        letGo_(pos());
}
