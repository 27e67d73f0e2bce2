/*
 * Compares two images pixel by pixel and reports how many pixels differ and the smallest rectangle
 * around them.
 */
#include "PictureDifference.h"

#include <QRect>

QString pictureDifference(const QImage &actual, const QImage &expected)
{
    if (actual.size() != expected.size())
        return QStringLiteral("sizes differ");
    int differing = 0;
    QRect where;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y)) {
                ++differing;
                where |= QRect(x, y, 1, 1);
            }
    if (differing == 0)
        return {};
    // Differences at (3, 4) and (5, 4) alone read "2 pixels differ within (3, 4, 3 x 1)".
    return QStringLiteral("%1 pixels differ within (%2, %3, %4 x %5)")
        .arg(differing)
        .arg(where.x())
        .arg(where.y())
        .arg(where.width())
        .arg(where.height());
}

