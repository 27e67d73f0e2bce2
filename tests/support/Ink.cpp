#include "Ink.h"

#include <QImage>
#include <QRect>

int countPixels(const QImage &image, const QRect &area, const QColor &color)
{
    const QRect inside = area.intersected(image.rect());
    const QRgb wanted = color.rgb();
    int count = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (image.pixel(x, y) == wanted)
                ++count;
    return count;
}
