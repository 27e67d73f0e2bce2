#include "QrCodeView.h"

#include <QPainter>

#include <qrcodegen.hpp>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The characters that a QR code's alphanumeric mode holds, at 5.5 bits
// each where bytes take 8.
bool alphanumeric(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c != '\0' && std::strchr(" $%*+-./:", c));
}

// The text's longest tail of such characters in that mode, where it is long
// enough to pay for a segment of its own; what comes before it as bytes.
std::vector<qrcodegen::QrSegment> segments(const QByteArray &utf8)
{
    constexpr qsizetype worthASegment = 8;
    qsizetype tail = utf8.size();
    while (tail > 0 && alphanumeric(utf8[tail - 1]))
        --tail;
    if (utf8.size() - tail < worthASegment)
        return qrcodegen::QrSegment::makeSegments(utf8.constData());
    std::vector<qrcodegen::QrSegment> parts;
    if (tail > 0)
        parts.push_back(qrcodegen::QrSegment::makeBytes(
            std::vector<std::uint8_t>(utf8.cbegin(), utf8.cbegin() + tail)));
    parts.push_back(qrcodegen::QrSegment::makeAlphanumeric(utf8.sliced(tail).constData()));
    return parts;
}

} // namespace

QrCodeView::QrCodeView(QWidget *parent) : QWidget(parent) {}

void QrCodeView::setText(const QString &text)
{
    text_ = text;
    size_ = 0;
    modules_.clear();
    const QByteArray utf8 = text.toUtf8();
    // Low correction, raised wherever the code's size allows more: a code on
    // a screen has no stains or tears to outlast, and fewer modules are
    // larger ones, read from farther off and at a smaller size. Up to 2000
    // bytes fit in a version of up to 40; a longer text is not encoded
    // rather than thrown over.
    if (!utf8.isEmpty() && utf8.size() <= 2000) {
        const qrcodegen::QrCode code =
            qrcodegen::QrCode::encodeSegments(segments(utf8), qrcodegen::QrCode::Ecc::LOW);
        size_ = code.getSize();
        modules_.reserve(static_cast<std::size_t>(size_ * size_));
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x)
                modules_.push_back(code.getModule(x, y));
    }
    update();
}

void QrCodeView::paintEvent(QPaintEvent *)
{
    if (size_ == 0)
        return;
    QPainter painter(this);
    const int side = std::min(width(), height());
    const int all = modulesASide();
    // Whole device pixels a module, the code centred; at least one.
    const qreal ratio = devicePixelRatioF();
    const qreal module = std::max(1.0, std::floor(side * ratio / all)) / ratio;
    const qreal drawn = module * all;
    const QPointF origin(std::round((width() - drawn) / 2 * ratio) / ratio,
                         std::round((height() - drawn) / 2 * ratio) / ratio);
    painter.fillRect(QRectF(origin, QSizeF(drawn, drawn)), Qt::white);
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x)
            if (modules_[static_cast<std::size_t>(y * size_ + x)])
                painter.fillRect(QRectF(origin.x() + (x + quietZone) * module,
                                        origin.y() + (y + quietZone) * module, module, module),
                                 Qt::black);
}
