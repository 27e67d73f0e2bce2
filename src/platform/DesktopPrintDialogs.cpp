/*
 * Sets up a printer with the page layout and job name, lets the user adjust it in the print
 * dialog, and paints on it only once accepted.
 */
#include "DesktopPrintDialogs.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

DesktopPrintDialogs::DesktopPrintDialogs(QWidget *window) : window_(window) {}

void DesktopPrintDialogs::prepare(QPrinter &printer, const QPageLayout &layout)
{
    printer.setPageLayout(layout);
    printer.setDocName(QStringLiteral("平行線と線分の比"));
    printer.setCreator(QStringLiteral("平行線と線分の比"));
}

void DesktopPrintDialogs::print(const QPageLayout &layout, const PaintPage &paint)
{
    QPrinter printer(QPrinter::HighResolution);
    // Done before the dialog is built on this printer, so that it opens with the layout's paper.
    prepare(printer, layout);
    QPrintDialog dialog(&printer, window_);
    dialog.setWindowTitle(QStringLiteral("印刷"));
    // One page: no range to choose.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    paint(printer);
}
