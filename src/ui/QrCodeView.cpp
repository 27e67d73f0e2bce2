/*
 * Turns a text into a QR code once, in setText(), and keeps its modules as a flat list of dark and
 * light. paintEvent() draws from that list, so a resize needs no new encoding. A size_ of 0 stands
 * for no code.
 */
#include "QrCodeView.h"

#include <QPainter>

#include <qrcodegen.hpp>

#include <cmath>

QrCodeView::QrCodeView(QWidget *parent) : QWidget(parent) {}

void QrCodeView::setText(const QString &text)
{
    text_ = text;
    // Cleared before the length check, so that an empty or too long text leaves no earlier code on
    // show.
    size_ = 0;
    modules_.clear();
    const QByteArray utf8 = text.toUtf8();
    // A link fits in a version of up to 40 at medium correction; a longer
    // text is not encoded rather than thrown over.
    if (!utf8.isEmpty() && utf8.size() <= 2000) {
        const qrcodegen::QrCode code =
            qrcodegen::QrCode::encodeText(utf8.constData(), qrcodegen::QrCode::Ecc::MEDIUM);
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
    // Leaves the widget blank.
    if (size_ == 0)
        return;
    QPainter painter(this);
    const int side = std::min(width(), height());
    const int all = modulesASide();
    // Whole device pixels a module, the code centred; at least one.
    const qreal ratio = devicePixelRatioF();
    // With 29 modules a side, 200 logical pixels at a ratio of 1.5 give floor(300 / 29) = 10
    // device pixels, or 6.67 logical ones, a module.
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
