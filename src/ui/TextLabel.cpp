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
    laidOut_.setTextFormat(Qt::PlainText);
    const QFontMetricsF metrics(font_);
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
    painter->setPen(PrintColors::painted(text_));
    // On paper as text, which a reader of the page finds and copies; the
    // caption's top at the label's, as its laid-out form stands.
    if (PrintColors::printing())
        painter->drawText(QPointF(0, QFontMetricsF(font_).ascent()), caption());
    else
        painter->drawStaticText(QPointF(0, 0), laidOut_);
}

void TextLabel::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
}
