#pragma once

#include <QDate>
#include <QPageLayout>

class Canvas;
class QByteArray;
class QPagedPaintDevice;
class Readout;

// The board as a worksheet to hand out: the canvas on one page, A4 in
// landscape, in the print colours (PrintColors): black on white, its lines,
// letters, names and writing as outlines that print sharp at any size; the
// lesson's date in a footer.
struct PrintedPage
{
    QDate date;              // the lesson's
    bool withReadout = true; // the readout's rows and marks, where the board shows them
};

// A4 in landscape, with margins that every printer can print within.
QPageLayout printPageLayout();

// Paints the page on the device, whatever paper it was set to: the canvas
// as large as fits above the footer, and centred.
void paintPrintPage(QPagedPaintDevice &device, const Canvas &canvas, const Readout &readout,
                    const PrintedPage &page);

// The page as a PDF file, its letters embedded as text.
QByteArray printPagePdf(const Canvas &canvas, const Readout &readout, const PrintedPage &page);
