#include "TextRows.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

TextRows::TextRows(const QFont &font, QGraphicsItem *parent)
    : QGraphicsItem(parent), font_(font), rowHeight_(std::ceil(QFontMetricsF(font).height()))
{
    setAcceptedMouseButtons(Qt::NoButton);
}

void TextRows::setRows(const std::vector<Row> &rows)
{
    if (rows == rows_)
        return;
    const QFontMetricsF metrics(font_);
    double width = 0;
    laidOut_.clear();
    for (const Row &row : rows) {
        QStaticText text(row.text);
        text.setTextFormat(Qt::PlainText);
        text.prepare(QTransform(), font_);
        laidOut_.push_back(text);
        width = std::max(width, std::ceil(metrics.horizontalAdvance(row.text)));
    }
    prepareGeometryChange();
    rows_ = rows;
    // A bold letter may reach a pixel or two past its advance.
    bounds_ = QRectF(0, 0, width, rowHeight_ * double(rows.size())).adjusted(-2, 0, 2, 0);
    update();
}

QRectF TextRows::boundingRect() const
{
    return bounds_;
}

void TextRows::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setFont(font_);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        painter->setPen(rows_[i].color);
        painter->drawStaticText(QPointF(0, rowHeight_ * double(i)), laidOut_[i]);
    }
}
