#pragma once

#include <QColor>
#include <QFont>
#include <QGraphicsItem>
#include <QStaticText>
#include <QString>

// A text label on the canvas: a caption on an opaque background, its size
// fitted to the caption. It swallows presses, so the canvas never sees them.
class TextLabel : public QGraphicsItem
{
public:
    TextLabel(const QString &caption, const QFont &font, const QColor &text,
              const QColor &background, QGraphicsItem *parent = nullptr);

    QString caption() const { return laidOut_.text(); }
    void setLeft(double left) { setPos(left, y()); }
    void setTop(double top) { setPos(x(), top); }
    double left() const { return x(); }
    double top() const { return y(); }
    QSizeF size() const { return size_; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QStaticText laidOut_; // the caption shaped once, not on every repaint
    QFont font_;
    QColor text_;
    QColor background_;
    QSizeF size_;
};
