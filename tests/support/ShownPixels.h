#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

// What a window shows against what it would show painted afresh. On a real
// window system the grab reads the window's pixels as the server holds them;
// on the offscreen platform it reads the backing store. Either holds only
// what the window repainted, step by step, while a fresh paint draws every
// widget and object anew.
namespace ShownPixels {

// The window's pixels as shown, in device pixels; the whole window, or the
// part of it that a child widget covers.
QImage asShown(const QWidget &window, const QWidget *part = nullptr);
// The same painted afresh.
QImage paintedAfresh(const QWidget &window, const QWidget *part = nullptr);

// How many pixels of two pictures differ by more than smoothing does, in any
// colour channel, and where they lie. (A repaint of part of a slanted line
// can smooth its edge pixels a few levels differently from a repaint of the
// whole: Qt's rasterizer starts from the clip. Anything left behind or
// missing differs by far more.)
struct Difference
{
    int beyondSmoothing = 0;
    QRect where;
    QSize shownSize, freshSize;

    bool none() const { return shownSize == freshSize && beyondSmoothing == 0; }
    QString describe() const;
};
Difference between(const QImage &a, const QImage &b);

// The window shown as painted afresh, after the event loop has delivered
// every repaint that is due; on failure the message says what differs.
bool showsAsPaintedAfresh(const QWidget &window, QString *message,
                          const QWidget *part = nullptr);

} // namespace ShownPixels
