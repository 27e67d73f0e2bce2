#include "IconReadWhenDrawn.h"

#include <QFile>

const QIcon &IconReadWhenDrawn::icon()
{
    if (icon_.isNull())
        icon_ = QIcon(file_);
    return icon_;
}

void IconReadWhenDrawn::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
                              QIcon::State state)
{
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize IconReadWhenDrawn::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return icon().actualSize(size, mode, state);
}

// The size asked for, in pixels, as the icon's own engine gives it.
QPixmap IconReadWhenDrawn::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return icon().pixmap(size, 1.0, mode, state);
}

QList<QSize> IconReadWhenDrawn::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return icon().availableSizes(mode, state);
}

// Without reading the picture: a missing file leaves a null icon, for which
// the window system draws its own.
bool IconReadWhenDrawn::isNull()
{
    return !QFile::exists(file_);
}
