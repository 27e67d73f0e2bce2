#pragma once

#include <QPainter>
#include <QTransform>

// From here on the painter's coordinates are the device's own pixels, where
// what must land on whole pixels is placed.
inline void paintInDevicePixels(QPainter &painter)
{
    painter.setWorldTransform(painter.deviceTransform().inverted() * painter.worldTransform());
}
