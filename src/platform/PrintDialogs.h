#pragma once

#include <functional>

class QPageLayout;
class QPagedPaintDevice;

// How the board's page goes to a printer: the system's print dialog, in
// which the teacher chooses the printer and its settings, then the page
// painted on it. Only the desktop prints; tests answer in its place.
class PrintDialogs
{
public:
    using PaintPage = std::function<void(QPagedPaintDevice &printer)>;

    virtual ~PrintDialogs() = default;

    // Asks for the printer, the paper proposed as the layout says, and
    // paints the page on it; nothing if the teacher cancels.
    virtual void print(const QPageLayout &layout, const PaintPage &paint) = 0;
};
