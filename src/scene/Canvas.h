#pragma once

#include "CanvasContact.h"
#include "DrawingLayer.h"
#include "SceneFirst.h"

#include <QColor>
#include <QEvent>
#include <QGraphicsView>
#include <QImage>
#include <QTimer>

class BoardModel;
class QGraphicsScene;
class QTabletEvent;
class QTouchEvent;

// The board: a fixed 806 x 630 pixel canvas whose scene coordinates are its
// pixels. Beneath every object lies the drawing layer, a persistent raster
// image of the board's writing, which the model keeps and the layer draws.
//
// Pointer events that belong to the canvas are passed on as pressed, moved
// and released, with real-number positions in canvas pixels. A press over a
// label or picture belongs to that object: it, and everything up to the
// release, never reaches these signals. From a press on the canvas until the
// last button is up, every event belongs to the canvas, wherever the pointer is.
//
// A finger on a touch screen and a pen tip act as the left button. The first
// contact down (mouse button, finger or pen) holds the canvas until it lifts;
// every other contact meanwhile is ignored. A contact that the system cancels
// ends as a release where it was last seen.
class Canvas : public QGraphicsView
{
    Q_OBJECT

public:
    static constexpr int width = 806;
    static constexpr int height = 630;

    explicit Canvas(QWidget *parent = nullptr);

    // Shows the canvas enlarged by the factor, drawn afresh at that size;
    // positions are still given in canvas pixels.
    void setScale(qreal scale);
    qreal scale() const { return scale_; }
    // Whether a left press at the position would be taken by a label or a
    // picture rather than by the canvas.
    bool objectTakesPressAt(QPointF position) const;
    // Whether the canvas holds the pointer from a press until the last release.
    bool holdsPointer() const { return canvasHoldsPointer_; }

    // Paints every ink in the universal colours, or as it is (ShownColors):
    // the writing, every line, and the board's picture with them.
    void setUniversalColors(bool universal);

    // Shows the board's writing and follows it as it changes.
    void showWritingOf(const BoardModel &board);
    // The picture of what has been written, at the screen's resolution;
    // board colour all over before the first segment.
    const QImage &drawingLayer() const;
    // The writing it shows, as its segments, oldest first.
    const std::vector<MemoSegment> &writing() const { return layer_.segments(); }
    // The writing given back whole comes with the picture that was drawn of
    // it: shown at once where it fits the screen.
    void showPictureOfWriting(const QImage &pictureOfAll);
    // The drawing layer's picture as it is, without drawing anything; null
    // when there is none.
    QImage writingPicture() const { return layer_.currentImage(); }

signals:
    void pressed(Qt::MouseButton button, QPointF position);
    // A pen's eraser end touched down: a left press whose stroke erases.
    void eraserPressed(QPointF position);
    void moved(QPointF position);
    void released(QPointF position);
    // A large lesson's writing is drawn afresh in pieces between events
    // (a new screen, an open, other colours): told the share drawn after
    // each piece, 1 once it is whole and shown.
    void writingDrawnAfresh(double share);

protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class End { tip, eraser };

    // One pointer's steps on the canvas, whatever the device, in viewport
    // positions: the mouse's own events, or those made for a finger or pen.
    void pointerPressed(QMouseEvent *event, End end = End::tip);
    void pointerMoved(QMouseEvent *event);
    void pointerReleased(QMouseEvent *event);
    bool takesFromTheMouse(QMouseEvent *event);

    // Fingers and pens (CanvasContacts.cpp).
    bool fingerEvent(QTouchEvent *event);
    bool holdingFingerLost(const QTouchEvent *event) const;
    void penEvent(QTabletEvent *event);
    bool canvasIsFree() const { return !contact_.held() && !mouseHeld_; }
    void touchDown(CanvasContact contact, End end);
    void contactMoved(QPointF at);
    void contactLifted(QPointF at);
    void contactCancelled();
    void contactStep(QEvent::Type type, QPointF at, End end = End::tip);

    QPointF toCanvas(QPointF viewportPosition) const;
    bool anObjectHoldsThePointer() const;
    void matchLayerToScreen() const;
    void layerChanged(const QRectF &area);
    void segmentWritten();
    void writingWiped();
    void writingToBeReplaced(std::size_t kept);
    void writingReplaced(std::size_t kept);
    void drawWritingInPieces();
    void drawNextPiece();

    mutable DrawingLayer layer_;
    QRectF replaced_; // where the writing that a replacement takes back lay
    QTimer pieces_; // the next piece of writing drawn afresh, between events
    SceneFirst *sceneFirst_ = nullptr; // watches the window that shows the canvas
    qreal scale_ = 1;
    bool canvasHoldsPointer_ = false;
    bool mouseHeld_ = false;      // a mouse button went down on the canvas and is still held
    bool strayMouse_ = false;     // a mouse button went down while a finger or pen held it
    CanvasContact contact_;       // the finger or pen holding the canvas, if any
    QPointF lastPointerPosition_; // where the canvas last saw a pointer, in viewport pixels
};
