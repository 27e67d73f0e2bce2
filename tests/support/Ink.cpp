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

int runAt(const QImage &image, int x, int y, const QColor &color)
{
    if (image.pixel(x, y) != color.rgb())
        return 0;
    int top = y, bottom = y;
    while (top > 0 && image.pixel(x, top - 1) == color.rgb())
        --top;
    while (bottom + 1 < image.height() && image.pixel(x, bottom + 1) == color.rgb())
        ++bottom;
    return bottom - top + 1;
}
