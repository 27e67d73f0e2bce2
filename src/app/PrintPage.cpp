/*
 * Paints the canvas and a one-line footer onto a single page of a paged device. printPagePdf runs
 * this painting into memory, while PrintCommands runs it on a printer. It works on the live scene,
 * so the readout's items, when not wanted, are hidden during the painting and shown again on
 * return. Sizes are taken from the device as it stands, so printPageLayout has to be applied to it
 * beforehand.
 */
#include "PrintPage.h"

#include "scene/Readout.h"
#include "scene/Canvas.h"
#include "scene/Fonts.h"
#include "scene/PaperWriting.h"
#include "scene/PrintColors.h"

#include <QBuffer>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <vector>

namespace {

constexpr double marginMm = 10;
// The band below the canvas that holds the footer.
constexpr double footerMm = 8;
constexpr double footerPoints = 10;
constexpr double millimetresPerInch = 25.4;

// Leaves the items off what is painted while it lives; each shows again
// after as it did before.
class LeftOff
{
public:
    explicit LeftOff(const std::vector<QGraphicsItem *> &items)
    {
        // Only items visible now are recorded, so one that was hidden already stays hidden
        // afterwards. The items must outlive this object.
        for (QGraphicsItem *item : items)
            if (item->isVisible()) {
                item->hide();
                hidden_.push_back(item);
            }
    }
    ~LeftOff()
    {
        for (QGraphicsItem *item : hidden_)
            item->show();
    }
    LeftOff(const LeftOff &) = delete;
    LeftOff &operator=(const LeftOff &) = delete;

private:
    std::vector<QGraphicsItem *> hidden_;
};

QString dateText(QDate date)
{
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

// The canvas in canvas pixels within `area`: the writing first, beneath
// every object, as on the board.
void paintCanvas(QPainter &painter, const QRectF &area, const Canvas &canvas)
{
    const QRectF whole(0, 0, Canvas::width, Canvas::height);
    painter.save();
    painter.translate(area.topLeft());
    painter.scale(area.width() / whole.width(), area.height() / whole.height());
    // Set after the transform, so the clip is in canvas pixels; it keeps objects that reach past
    // the canvas off the margins and the footer.
    painter.setClipRect(whole);
    paintWritingOnPaper(painter, canvas.writing());
    // Source and target are the same rectangle, so the painter's transform alone sets the size.
    canvas.scene()->render(&painter, whole, whole, Qt::IgnoreAspectRatio);
    painter.restore();
}

void paintFooter(QPainter &painter, const QRectF &band, QDate date)
{
    QFont font = BoardFonts::controls();
    // A size in points replaces one in pixels, so the footer is equally large on paper at any
    // resolution.
    font.setPointSizeF(footerPoints);
    painter.save();
    painter.setFont(font);
    painter.setPen(PrintColors::figure);
    painter.drawText(band, Qt::AlignLeft | Qt::AlignBottom,
                     QStringLiteral("相似と比　平行線と線分の比"));
    painter.drawText(band, Qt::AlignRight | Qt::AlignBottom, dateText(date));
    painter.restore();
}

} // namespace

QPageLayout printPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                       QMarginsF(marginMm, marginMm, marginMm, marginMm),
                       QPageLayout::Millimeter);
}

void paintPrintPage(QPagedPaintDevice &device, const Canvas &canvas, const Readout &readout,
                    const PrintedPage &page)
{
    const PrintColors::Printing forPaper;
    const std::vector<QGraphicsItem *> leftOff =
        page.withReadout ? std::vector<QGraphicsItem *>() : readout.items();
    // Declared before the painter and so destroyed after it: the painting has ended when the items
    // show again.
    const LeftOff withoutReadout(leftOff);

    QPainter painter(&device);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Device pixels from the corner within the margins.
    const double perMm = device.logicalDpiX() / millimetresPerInch;
    const QSizeF area(device.width(), device.height());
    // At 1200 dpi a millimetre is 1200 / 25.4, about 47.2 pixels, and the footer about 378.
    const double footer = footerMm * perMm;
    // The smaller ratio lets the canvas fit both ways. A4 landscape within its margins is 277 by
    // 190 mm, which leaves the canvas 277 by 182.
    const double scale = std::min(area.width() / Canvas::width,
                                  (area.height() - footer) / Canvas::height);
    const QSizeF canvasSize(Canvas::width * scale, Canvas::height * scale);
    const QRectF canvasArea(QPointF((area.width() - canvasSize.width()) / 2, 0), canvasSize);
    paintCanvas(painter, canvasArea, canvas);
    paintFooter(painter,
                QRectF(canvasArea.left(), canvasArea.bottom(), canvasArea.width(), footer),
                page.date);
}

QByteArray printPagePdf(const Canvas &canvas, const Readout &readout, const PrintedPage &page)
{
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    {
        // The inner block destroys the writer before the buffer is read. An empty result is what
        // saveToFile reports as a failure.
        QPdfWriter writer(&file);
        writer.setPageLayout(printPageLayout());
        writer.setTitle(QStringLiteral("平行線と線分の比 ") + dateText(page.date));
        writer.setCreator(QStringLiteral("平行線と線分の比"));
        paintPrintPage(writer, canvas, readout, page);
    }
    return file.data();
}
