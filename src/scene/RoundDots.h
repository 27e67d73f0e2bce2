#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>

#include <map>
#include <tuple>

class QPainter;

// Smoothed round dots, stamped onto a painter that paints in device pixels.
// A smoothed disc drawn as a path is the costly part of a round-capped
// stroke; a dot of a colour and radius, placed to a quarter of a pixel, is
// instead drawn once and then copied wherever it is wanted. Where a dot
// lands depends on its place alone, never on what was stamped before.
class RoundDots
{
public:
    void stamp(QPainter &painter, QPointF centre, qreal radius, const QColor &color);
    void clear() { pictures_.clear(); }

private:
    // Colour, radius in eighths of a pixel, offset in quarters of a pixel.
    using Key = std::tuple<QRgb, int, int, int>;
    const QImage &picture(const Key &key);

    std::map<Key, QImage> pictures_;
};
