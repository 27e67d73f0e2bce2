#pragma once

#include <QGraphicsItem>
#include <QPointF>
#include <QRectF>

#include <functional>

// A panel on the canvas that holds other objects (its children) on the
// board's green, a margin all round them. The teacher moves it like a
// magnet on a blackboard: held anywhere on it with a finger, the pen or the
// left button, it follows the pointer and stays within the canvas. It takes
// those presses for itself, so that none reaches the canvas: moving it
// drags nothing of the figure, draws nothing and lays no line. A press let
// go where it came down, within a finger's unsteadiness, is a tap on what
// the panel holds and moves nothing.
class MagnetPanel : public QGraphicsItem
{
public:
    explicit MagnetPanel(QGraphicsItem *parent = nullptr);

    // Sizes the panel to its children as they are now; call it after they change.
    void fitChildren();
    // Where the teacher lets it go is told here, after the release.
    void setLetGo(std::function<void(QPointF)> letGo);
    // A tap is told here, where it came down, from the panel's top left corner.
    void setTapped(std::function<void(QPointF)> tapped);
    // The panel's size; its top left corner is its position.
    QSizeF size() const { return bounds_.size(); }
    bool held() const { return held_; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QPointF withinCanvas(QPointF at) const;

    QRectF bounds_;
    QPointF grip_; // where it is held, from its top left corner
    QPointF pressedAt_; // in the canvas
    bool held_ = false;
    bool moving_ = false; // held beyond a tap's reach since the press
    std::function<void(QPointF)> letGo_;
    std::function<void(QPointF)> tapped_;
};
