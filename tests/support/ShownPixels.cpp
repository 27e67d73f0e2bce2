#include "ShownPixels.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace ShownPixels {

namespace {

constexpr int smoothingLevels = 16;

// Where the part lies in the window, in the window's own coordinates.
QRect areaOf(const QWidget &window, const QWidget *part)
{
    return part ? QRect(part->mapTo(&window, QPoint(0, 0)), part->size()) : window.rect();
}

} // namespace

QImage asShown(const QWidget &window, const QWidget *part)
{
    const QRect logical = areaOf(window, part);
    return window.screen()
        ->grabWindow(window.winId(), logical.x(), logical.y(), logical.width(), logical.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage paintedAfresh(const QWidget &window, const QWidget *part)
{
    const QImage whole = const_cast<QWidget &>(window).grab().toImage().convertToFormat(
        QImage::Format_RGB32);
    if (!part)
        return whole;
    const QRect logical = areaOf(window, part);
    const qreal ratio = window.devicePixelRatioF();
    return whole.copy(QRect(logical.topLeft() * ratio, logical.size() * ratio));
}

QString Difference::describe() const
{
    if (shownSize != freshSize)
        return QStringLiteral("the pictures differ in size: %1 x %2 shown, %3 x %4 afresh")
            .arg(shownSize.width())
            .arg(shownSize.height())
            .arg(freshSize.width())
            .arg(freshSize.height());
    return QStringLiteral("%1 pixels differ by more than smoothing, within (%2, %3, %4 x %5)")
        .arg(beyondSmoothing)
        .arg(where.x())
        .arg(where.y())
        .arg(where.width())
        .arg(where.height());
}

Difference between(const QImage &a, const QImage &b)
{
    Difference d;
    d.shownSize = a.size();
    d.freshSize = b.size();
    if (a.size() != b.size())
        return d;
    for (int y = 0; y < a.height(); ++y) {
        const auto *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int by = std::max({std::abs(qRed(p[x]) - qRed(q[x])),
                                     std::abs(qGreen(p[x]) - qGreen(q[x])),
                                     std::abs(qBlue(p[x]) - qBlue(q[x]))});
            if (by > smoothingLevels) {
                ++d.beyondSmoothing;
                d.where |= QRect(x, y, 1, 1);
            }
        }
    }
    return d;
}

bool showsAsPaintedAfresh(const QWidget &window, QString *message, const QWidget *part)
{
    // A repaint asked for by a step is delivered by the event loop; a
    // second turn takes what the first one posted.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const Difference d = between(asShown(window, part), paintedAfresh(window, part));
    *message = d.describe();
    return d.none();
}

} // namespace ShownPixels
