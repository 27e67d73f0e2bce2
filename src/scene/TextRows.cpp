/*
 * Lays rows of text out letter by letter from cached advances and paints them from cached letter
 * pictures. Setting the rows fixes the bounds and asks for a repaint; painting then either copies
 * the pictures, where the device only scales evenly, or draws each row as text. The pictures
 * belong to one scale and are dropped when it changes, while the advances depend on the font
 * alone.
 */
#include "TextRows.h"

#include "DevicePixels.h"
#include "PrintColors.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

TextRows::TextRows(const QFont &font, QGraphicsItem *parent)
    : QGraphicsItem(parent), font_(font)
{
    const QFontMetricsF metrics(font_);
    rowHeight_ = std::ceil(metrics.height());
    ascent_ = metrics.ascent();
    setAcceptedMouseButtons(Qt::NoButton);
}

double TextRows::advanceOf(QChar letter) const
{
    const auto found = advances_.constFind(letter);
    if (found != advances_.constEnd())
        return *found;
    return *advances_.insert(letter, QFontMetricsF(font_).horizontalAdvance(letter));
}

bool TextRows::setRows(const std::vector<Row> &rows)
{
    // Equal rows leave bounds and screen untouched, so callers may set them on every move.
    if (rows == rows_)
        return false;
    double width = 0;
    for (const Row &row : rows) {
        double x = 0;
        for (const QChar letter : row.text)
            x += advanceOf(letter);
        width = std::max(width, x);
    }
    // Must come before bounds_ changes, since the scene still needs the old rectangle to find and
    // clear the item.
    prepareGeometryChange();
    rows_ = rows;
    // A bold letter may reach a pixel or two past its advance.
    bounds_ = QRectF(0, 0, std::ceil(width), rowHeight_ * double(rows.size())).adjusted(-2, 0, 2, 0);
    update();
    return true;
}

double TextRows::advanceTo(std::size_t row, qsizetype index) const
{
    // A row that does not exist counts as having no width.
    if (row >= rows_.size())
        return 0;
    const QString &text = rows_[row].text;
    double x = 0;
    for (qsizetype i = 0; i < std::min(index, text.size()); ++i)
        x += advanceOf(text[i]);
    return x;
}

QRectF TextRows::boundingRect() const
{
    return bounds_;
}

void TextRows::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // Copies need whole device pixels; a turned or mirrored device has none,
    // and there the text is drawn as it is. So it is on paper, as text.
    const QTransform toDevice = painter->deviceTransform();
    // The type test lets through only shifts and scalings; the rest demands one positive scale for
    // both axes, as a letter is kept under a single scale.
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() <= 0 ||
        toDevice.m11() != toDevice.m22() || PrintColors::printing()) {
        painter->setFont(font_);
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            painter->setPen(PrintColors::painted(rows_[i].color));
            painter->drawText(QPointF(0, rowHeight_ * double(i) + ascent_), rows_[i].text);
        }
        return;
    }
    paintLetters(painter);
}

void TextRows::paintLetters(QPainter *painter)
{
    const QTransform toDevice = painter->deviceTransform();
    const double scale = toDevice.m11();
    if (scale != lettersScale_) {
        letters_.clear();
        lettersScale_ = scale;
    }
    painter->save();
    paintInDevicePixels(*painter);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Row &row = rows_[i];
        double x = 0;
        const double baseline = rowHeight_ * double(i) + ascent_;
        for (const QChar c : row.text) {
            // The exact x is mapped and only the result rounded for each letter, so rounding
            // errors do not add up along a row.
            const QPointF pen = toDevice.map(QPointF(x, baseline));
            const Letter &drawn = letter(c, row.color, scale);
            if (!drawn.pixels.isNull())
                painter->drawImage(QPoint(qRound(pen.x()), qRound(pen.y())) + drawn.offset,
                                   drawn.pixels);
            x += advanceOf(c);
        }
    }
    painter->restore();
}

const TextRows::Letter &TextRows::letter(QChar c, const QColor &color, double scale)
{
    // No string built for a letter drawn on every repaint; alpha plays no part.
    const quint64 key = quint64(color.rgb() & 0xffffff) << 16 | c.unicode();
    const auto found = letters_.constFind(key);
    if (found != letters_.constEnd())
        return *found;
    Letter drawn;
    const QRectF outline = QFontMetricsF(font_).boundingRect(c);
    // A letter without an outline, such as a space, is kept with a null picture, which the
    // painting loop skips while still advancing.
    if (!outline.isEmpty()) {
        // In device pixels from the pen's position, a pixel to spare all round.
        const QRect pixels = QRectF(outline.topLeft() * scale, outline.size() * scale)
                                 .toAlignedRect()
                                 .adjusted(-1, -1, 1, 1);
        drawn.pixels = QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
        drawn.pixels.fill(Qt::transparent);
        drawn.offset = pixels.topLeft();
        QPainter letterPainter(&drawn.pixels);
        letterPainter.setRenderHint(QPainter::TextAntialiasing);
        // Shifted before scaling, so the shift counts in device pixels and puts the pen's origin
        // at minus the offset within the picture.
        letterPainter.translate(-pixels.topLeft());
        letterPainter.scale(scale, scale);
        letterPainter.setFont(font_);
        letterPainter.setPen(color);
        letterPainter.drawText(QPointF(0, 0), QString(c));
    }
    // The reference lasts only until the next insertion may rehash the table; the caller is done
    // with it before asking for another letter.
    return *letters_.insert(key, drawn);
}
