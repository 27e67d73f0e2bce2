/*
 * Draws each round dot once into a small transparent picture and afterwards only copies it. A
 * stamp rounds radius and position to coarse steps, which together with the colour form the key of
 * the kept picture; whole pixels go into where the copy lands, so one picture serves the entire
 * canvas.
 */
#include "RoundDots.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr int quarters = 4;
constexpr int eighths = 8;

// The picture's edge lies a pixel beyond the disc, and its centre up to
// three quarters of a pixel further right and down.
int pictureSize(qreal radius)
{
    return static_cast<int>(std::ceil(2 * radius)) + 3;
}

} // namespace

void RoundDots::stamp(QPainter &painter, QPointF centre, qreal radius, const QColor &color)
{
    // A radius of 2.3 gives 18.4, so key 18 and a drawn radius of 2.25. The corner below must use
    // this snapped radius, as the picture does, or the dot would sit off centre.
    const int radiusKey = static_cast<int>(std::lround(radius * eighths));
    const qreal snapped = qreal(radiusKey) / eighths;
    const QPointF corner = centre - QPointF(snapped + 1, snapped + 1);
    QPoint place(static_cast<int>(std::floor(corner.x())), static_cast<int>(std::floor(corner.y())));
    int offsetX = static_cast<int>(std::lround((corner.x() - place.x()) * quarters));
    int offsetY = static_cast<int>(std::lround((corner.y() - place.y()) * quarters));
    // A fraction near one rounds up to a whole pixel: a corner at 7.9 has place 7 and offset 4,
    // which becomes place 8 and offset 0.
    if (offsetX == quarters) {
        offsetX = 0;
        place.rx() += 1;
    }
    if (offsetY == quarters) {
        offsetY = 0;
        place.ry() += 1;
    }
    painter.drawImage(place, picture({color.rgba(), radiusKey, offsetX, offsetY}));
}

const QImage &RoundDots::picture(const Key &key)
{
    const auto found = pictures_.find(key);
    if (found != pictures_.end())
        return found->second;
    const auto [rgba, radiusKey, offsetX, offsetY] = key;
    const qreal radius = qreal(radiusKey) / eighths;
    const int size = pictureSize(radius);
    QImage dot(size, size, QImage::Format_ARGB32_Premultiplied);
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(rgba));
    painter.drawEllipse(QPointF(radius + 1 + qreal(offsetX) / quarters,
                                radius + 1 + qreal(offsetY) / quarters),
                        radius, radius);
    painter.end();
    // The map's nodes stay put when others are added, so the returned reference holds until the
    // map is cleared.
    return pictures_.emplace(key, std::move(dot)).first->second;
}
