#pragma once

#include "PrintDialogs.h"

class QPrinter;
class QWidget;

// The system's print dialog over the board's window, as Qt's print support
// offers it (CUPS on Linux).
class DesktopPrintDialogs : public PrintDialogs
{
public:
    explicit DesktopPrintDialogs(QWidget *window);

    void print(const QPageLayout &layout, const PaintPage &paint) override;

    // The printer as the dialog first shows it: the layout's paper, and the
    // board's name for the job.
    static void prepare(QPrinter &printer, const QPageLayout &layout);

private:
    QWidget *window_;
};
