#pragma once

#include <QImage>
#include <QString>

// Where two pictures differ, as a sentence; empty when they are the same.
QString pictureDifference(const QImage &actual, const QImage &expected);
