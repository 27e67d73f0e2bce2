#include "TextLabel.h"

#include <QFontMetricsF>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <cmath>

TextLabel::TextLabel(const QString &caption, const QFont &font, const QColor &text,
                     const QColor &background, QGraphicsItem *parent)
    : QGraphicsItem(parent), caption_(caption), font_(font), text_(text), background_(background)
{
    const QFontMetricsF metrics(font_);
    size_ = QSizeF(std::ceil(metrics.horizontalAdvance(caption_)), std::ceil(metrics.height()));
    ascent_ = metrics.ascent();
}

QRectF TextLabel::boundingRect() const
{
    return QRectF(QPointF(0, 0), size_);
}

void TextLabel::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->fillRect(boundingRect(), background_);
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setFont(font_);
    painter->setPen(text_);
    painter->drawText(QPointF(0, ascent_), caption_);
}

void TextLabel::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
}
