/*
 * Measures a caption once, on construction, and from then on paints it as prepared text over a
 * filled rectangle of that size. Both colours pass through PrintColors at each paint.
 */
#include "TextLabel.h"

#include "PrintColors.h"

#include <QFontMetricsF>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <cmath>

TextLabel::TextLabel(const QString &caption, const QFont &font, const QColor &text,
                     const QColor &background, QGraphicsItem *parent)
    : QGraphicsItem(parent), laidOut_(caption), font_(font), text_(text), background_(background)
{
    // Without this, a caption that looks like markup would be laid out as rich text.
    laidOut_.setTextFormat(Qt::PlainText);
    const QFontMetricsF metrics(font_);
    // Rounded up so that the background covers the text's whole advance: 40.2 becomes 41.
    size_ = QSizeF(std::ceil(metrics.horizontalAdvance(caption)), std::ceil(metrics.height()));
}

QRectF TextLabel::boundingRect() const
{
    return QRectF(QPointF(0, 0), size_);
}

void TextLabel::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->fillRect(boundingRect(), PrintColors::painted(background_));
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setFont(font_);
    // On paper too as text, which a reader of the page finds and copies.
    painter->setPen(PrintColors::painted(text_));
    painter->drawStaticText(QPointF(0, 0), laidOut_);
}

void TextLabel::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // An accepted press goes no further to the items beneath.
    event->accept();
}
