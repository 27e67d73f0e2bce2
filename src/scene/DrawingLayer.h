#pragma once

#include "model/MemoSegment.h"
#include "SegmentPainter.h"
#include "WritingInPieces.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSize>

#include <chrono>
#include <optional>
#include <vector>

class QPainter;

// The canvas's persistent raster layer beneath every object. What is written
// on it is kept as its segments, oldest first; the image is only their
// picture at the screen's resolution, drawn afresh from them whenever that
// resolution changes, so that writing stays as sharp as the screen allows.
//
// A large lesson's writing is drawn afresh in pieces (drawPiece), between
// the board's events. Meanwhile the layer shows the picture it had, scaled,
// or the blank board where it had none; what is written meanwhile is drawn
// on that at once, and in its turn on the fresh picture.
class DrawingLayer
{
public:
    // Writing of this many segments or more is drawn afresh in pieces.
    static constexpr std::size_t inPiecesFrom = 20'000;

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
    // The picture as it is, null while nothing has made it or while it is
    // being drawn afresh; drawing nothing.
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

    // Whether the picture is being drawn afresh in pieces.
    bool drawingInPieces() const { return fresh_.has_value(); }
    // Draws the next piece for about the time given; true once the fresh
    // picture is whole and is the layer's.
    bool drawPiece(std::chrono::milliseconds time);
    // The share of the writing drawn afresh so far, from 0 to 1.
    double drawnShare() const;

    // Paints the part of the layer within the canvas area exposed.
    void paint(QPainter *painter, const QRectF &exposed) const;
    // The picture of the writing; the blank colour all over before the
    // first segment. A picture being drawn in pieces is finished first.
    const QImage &image() const;

private:
    void ensureImage() const;
    void drawAfresh(bool shownPictureStandsIn);
    void drawOnStandIn(const MemoSegment &segment, const MemoSegment *previous);
    QSize pixelSize() const;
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
    mutable SegmentPainter painter_; // at the current resolution
    // While the picture is drawn afresh in pieces: the fresh one, and what
    // is shown meanwhile (null: the blank board).
    mutable std::optional<WritingInPieces> fresh_;
    mutable QImage standIn_;
    SegmentPainter standInPainter_;
};
