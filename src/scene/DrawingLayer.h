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

// The canvas's persistent raster layer beneath every object: the picture of
// the board's writing, which the board's model keeps as its segments, oldest
// first. The image is only their picture at the screen's resolution, drawn
// afresh from them whenever that resolution changes, so that writing stays
// as sharp as the screen allows. The model tells the layer of each change.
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

    // The writing it shows; none until told. It must outlive the layer.
    void show(const std::vector<MemoSegment> &segments);
    const std::vector<MemoSegment> &segments() const { return *segments_; }

    // The last segment was just written: draws it; returns the canvas area
    // it touched.
    QRectF added();
    // All the writing was wiped.
    void cleared();
    // Before only the first count segments are kept: finds where the others
    // lie, the canvas area returned, which truncated() draws afresh once
    // they are gone.
    QRectF truncating(std::size_t count);
    void truncated(const QRectF &area);
    // The writing was replaced whole, with the picture that was drawn of
    // it: shown at once when that picture has the current resolution and
    // shows its inks in the colours they show in now; otherwise drawn afresh.
    void replacedWith(const QImage &picture);
    // The picture as it is, null while nothing has made it or while it is
    // being drawn afresh; drawing nothing.
    QImage currentImage() const { return image_; }
    // The segments from index `from` on were just written: draws them, in
    // one go; returns the canvas area they touched.
    QRectF appended(std::size_t from);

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
    const std::vector<MemoSegment> *segments_;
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
