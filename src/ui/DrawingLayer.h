#pragma once

#include "RoundDots.h"

#include <QColor>
#include <QImage>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QSize>

#include <vector>

class QPainter;

// One straight piece of a memo stroke, in canvas pixels, with the width and
// colour of the pen that drew it (an eraser's colour is the board's).
struct MemoSegment
{
    QPointF from;
    QPointF to;
    double width = 1;
    QColor color;

    bool operator==(const MemoSegment &) const = default;
};

// The canvas's persistent raster layer beneath every object. What is written
// on it is kept as its segments, oldest first; the image is only their
// picture at the screen's resolution, drawn afresh from them whenever that
// resolution changes, so that writing stays as sharp as the screen allows.
class DrawingLayer
{
public:
    DrawingLayer(QSize canvasSize, QColor blank);

    // Keeps the segment and draws it; returns the canvas area it touched.
    QRectF add(const MemoSegment &segment);
    void clear();
    const std::vector<MemoSegment> &segments() const { return segments_; }
    // Puts back writing that was kept, drawn afresh.
    void setSegments(std::vector<MemoSegment> segments);
    // Puts back writing with the picture that was drawn of it, when that
    // picture has the current resolution and shows its inks in the colours
    // they show in now; otherwise draws it afresh.
    void setSegments(std::vector<MemoSegment> segments, const QImage &picture);
    // The picture as it is, null while nothing has made it; drawing nothing.
    QImage currentImage() const { return image_; }
    // Keeps the segments and draws them, in one go; returns the canvas area
    // they touched.
    QRectF append(const std::vector<MemoSegment> &segments);
    // Keeps only the first count segments and draws afresh only where the
    // others lay; returns that canvas area.
    QRectF truncate(std::size_t count);

    // Draws the whole picture afresh when next needed: its inks show in other
    // colours now.
    void showColors();

    // Device pixels per canvas pixel.
    void setResolution(qreal resolution);
    qreal resolution() const { return resolution_; }

    // Paints the part of the layer within the canvas area exposed.
    void paint(QPainter *painter, const QRectF &exposed) const;
    // The picture of the writing; the blank colour all over before the first segment.
    const QImage &image() const;

private:
    void ensureImage() const;
    QSize pixelSize() const;
    void inDevicePixels(QPainter &painter) const;
    void draw(QPainter &painter, const MemoSegment &segment, const MemoSegment *previous) const;
    const MemoSegment *before(std::size_t index) const;
    void redraw(const QRectF &area);
    static QRectF touched(const MemoSegment &segment);
    static QString colorsKey();

    QSize canvasSize_;
    QColor blank_;
    std::vector<MemoSegment> segments_;
    qreal resolution_ = 1;
    // Null while nothing is written: a blank layer costs no canvas-sized image.
    mutable QImage image_; // its text "colors" says what colours it shows its inks in
    mutable QPen pen_; // kept from segment to segment: a stroke is many of them
    mutable RoundDots dots_; // at the current resolution
};
