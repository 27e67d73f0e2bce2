#include "Canvas.h"

#include "model/BoardModel.h"

#include "CanvasLine.h"
#include "model/Palette.h"
#include "ShownColors.h"

#include <QContextMenuEvent>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

Canvas::Canvas(QWidget *parent)
    : QGraphicsView(parent), layer_(QSize(width, height), BoardColors::board)
{
    auto *board = new QGraphicsScene(0, 0, width, height, this);
    // A few dozen items that move on every drag: a spatial index costs more
    // to keep up to date than it saves.
    board->setItemIndexMethod(QGraphicsScene::NoIndex);
    setScene(board);

    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setSceneRect(0, 0, width, height);
    setFixedSize(width, height);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    viewport()->setMouseTracking(true);
    // Fingers and pens come as touch and tablet events, hovering pens too.
    // Two fingers are a stray and a holder, never a pan of the view.
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    viewport()->setTabletTracking(true);
    viewport()->ungrabGesture(Qt::PanGesture);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    pieces_.setSingleShot(true);
    connect(&pieces_, &QTimer::timeout, this, &Canvas::drawNextPiece);
}

void Canvas::showWritingOf(const BoardModel &board)
{
    layer_.show(board.writing());
    layerChanged(sceneRect());
    connect(&board, &BoardModel::written, this, &Canvas::segmentWritten);
    connect(&board, &BoardModel::writingWiped, this, &Canvas::writingWiped);
    connect(&board, &BoardModel::writingToBeReplaced, this, &Canvas::writingToBeReplaced);
    connect(&board, &BoardModel::writingReplaced, this, &Canvas::writingReplaced);
}

void Canvas::writingWiped()
{
    layer_.cleared();
    layerChanged(sceneRect());
}

void Canvas::setUniversalColors(bool universal)
{
    if (universal == ShownColors::universal())
        return;
    ShownColors::setUniversal(universal);
    for (QGraphicsItem *item : scene()->items())
        if (auto *line = dynamic_cast<CanvasLine *>(item))
            line->showColor();
    layer_.showColors();
    layerChanged(sceneRect());
}

void Canvas::segmentWritten()
{
    matchLayerToScreen();
    layerChanged(layer_.added());
}

// Only where the writing changed is drawn afresh.
void Canvas::writingToBeReplaced(std::size_t kept)
{
    matchLayerToScreen();
    replaced_ = layer_.truncating(kept);
}

void Canvas::writingReplaced(std::size_t kept)
{
    layer_.truncated(replaced_);
    layerChanged(replaced_ | layer_.appended(kept));
    replaced_ = {};
}

void Canvas::showPictureOfWriting(const QImage &pictureOfAll)
{
    matchLayerToScreen();
    layer_.replacedWith(pictureOfAll);
    layerChanged(sceneRect());
}

// The layer is painted afresh in drawBackground, with no cache: asking the
// scene to repaint the area is all it takes. (invalidateScene() would only
// act on a cached background, so it repaints nothing here.)
void Canvas::layerChanged(const QRectF &area)
{
    scene()->update(area);
}

void Canvas::drawBackground(QPainter *painter, const QRectF &rect)
{
    matchLayerToScreen();
    // Enlarged, the view is whole pixels a little larger than the canvas.
    if (!sceneRect().contains(rect))
        painter->fillRect(rect, BoardColors::board);
    layer_.paint(painter, rect);
    drawWritingInPieces();
}

namespace {

// Long enough to draw thousands of segments, short enough that a pen moving
// meanwhile is seen to.
constexpr std::chrono::milliseconds pieceTime(40);

} // namespace

// The layer starts drawing afresh when it is painted at a new resolution or
// given new writing; it is drawn on as the board's events allow.
void Canvas::drawWritingInPieces()
{
    if (!layer_.drawingInPieces() || pieces_.isActive())
        return;
    pieces_.start(0);
    emit writingDrawnAfresh(layer_.drawnShare());
}

void Canvas::drawNextPiece()
{
    const bool whole = layer_.drawPiece(pieceTime);
    emit writingDrawnAfresh(whole ? 1.0 : layer_.drawnShare());
    if (whole)
        layerChanged(sceneRect());
    else
        pieces_.start(0);
}

void Canvas::showEvent(QShowEvent *event)
{
    QGraphicsView::showEvent(event);
    if (!sceneFirst_)
        sceneFirst_ = new SceneFirst(*scene(), this);
    window()->installEventFilter(sceneFirst_);
}

// A finger or pen holding the canvas when the board rescales under it (a
// tablet turned, a page resized, full screen entered) is let go where it was
// last seen, in canvas units as they were: held on, it would jump with the
// board. Its next touch starts afresh.
void Canvas::setScale(qreal scale)
{
    if (scale == scale_)
        return;
    if (contact_.held())
        contactCancelled();
    scale_ = scale;
    setTransform(QTransform::fromScale(scale, scale));
    setFixedSize(static_cast<int>(std::ceil(width * scale)),
                 static_cast<int>(std::ceil(height * scale)));
}

// The scene gives a press to the topmost object whose shape meets the
// pointer's pixel and that takes the button; lines take none. Only the
// objects that take it are looked at: a line's bounds come from its stroked
// shape, which is costly to make on every move.
bool Canvas::objectTakesPressAt(QPointF position) const
{
    const QPoint pixel = viewportTransform().map(position).toPoint();
    const QRectF area = viewportTransform().inverted().mapRect(QRectF(pixel, QSizeF(1, 1)));
    const QList<QGraphicsItem *> all = scene()->items(Qt::AscendingOrder);
    return std::any_of(all.begin(), all.end(), [&area](const QGraphicsItem *item) {
        if (!(item->acceptedMouseButtons() & Qt::LeftButton) || !item->isVisible() ||
            !item->sceneBoundingRect().intersects(area))
            return false;
        QPainterPath areaPath;
        areaPath.addRect(area);
        return item->collidesWithPath(item->mapFromScene(areaPath), Qt::IntersectsItemShape);
    });
}

const QImage &Canvas::drawingLayer() const
{
    matchLayerToScreen();
    return layer_.image();
}

// The writing is drawn afresh when the screen's resolution or the scale
// changes, never scaled from a coarser picture of it.
void Canvas::matchLayerToScreen() const
{
    layer_.setResolution(devicePixelRatioF() * scale_);
}

QPointF Canvas::toCanvas(QPointF viewportPosition) const
{
    // mapToScene() takes whole pixels only; keep the fractions that a
    // high-density screen gives.
    return viewportTransform().inverted().map(viewportPosition);
}

bool Canvas::anObjectHoldsThePointer() const
{
    return scene()->mouseGrabberItem() != nullptr;
}

namespace {

// Mouse events made from a finger or a pen, by Qt or by the system, arrive
// beside the touch and tablet events that the canvas takes itself; only the
// mouse's own count.
bool comesFromTheMouse(const QMouseEvent *event)
{
    if (event->source() == Qt::MouseEventSynthesizedBySystem ||
        event->source() == Qt::MouseEventSynthesizedByQt)
        return false;
    const QPointingDevice *device = event->pointingDevice();
    if (!device)
        return true;
    switch (device->type()) {
    case QInputDevice::DeviceType::TouchScreen:
    case QInputDevice::DeviceType::Stylus:
    case QInputDevice::DeviceType::Airbrush:
    case QInputDevice::DeviceType::Puck:
        return false;
    default:
        return true;
    }
}

} // namespace

// The mouse has the canvas unless a finger or pen holds it; a button pressed
// meanwhile stays a stray until every button is up. What is not the mouse's
// own is swallowed, so that nothing else acts on it either.
bool Canvas::takesFromTheMouse(QMouseEvent *event)
{
    event->accept();
    if (!comesFromTheMouse(event))
        return false;
    if (contact_.held() || strayMouse_) {
        strayMouse_ = event->buttons() != Qt::NoButton;
        return false;
    }
    return true;
}

void Canvas::mousePressEvent(QMouseEvent *event)
{
    if (!takesFromTheMouse(event))
        return;
    pointerPressed(event);
    mouseHeld_ = event->buttons() != Qt::NoButton;
}

void Canvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A quick second click is a press like any other.
    mousePressEvent(event);
}

void Canvas::mouseMoveEvent(QMouseEvent *event)
{
    if (!takesFromTheMouse(event))
        return;
    pointerMoved(event);
    mouseHeld_ = event->buttons() != Qt::NoButton;
}

void Canvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (!takesFromTheMouse(event))
        return;
    pointerReleased(event);
    mouseHeld_ = event->buttons() != Qt::NoButton;
}

void Canvas::pointerPressed(QMouseEvent *event, End end)
{
    lastPointerPosition_ = event->position();
    // A first button down starts afresh, even if the release that ended the
    // last hold never came (another program took the pointer meanwhile).
    if ((event->buttons() & ~event->button()) == Qt::NoButton)
        canvasHoldsPointer_ = false;
    if (!canvasHoldsPointer_) {
        // Labels and pictures take their presses; the scene then holds the
        // pointer for them until the release.
        QGraphicsView::mousePressEvent(event);
        if (anObjectHoldsThePointer())
            return;
    }
    canvasHoldsPointer_ = true;
    event->accept();
    if (end == End::eraser)
        emit eraserPressed(toCanvas(event->position()));
    else
        emit pressed(event->button(), toCanvas(event->position()));
}

void Canvas::pointerMoved(QMouseEvent *event)
{
    lastPointerPosition_ = event->position();
    if (anObjectHoldsThePointer()) {
        QGraphicsView::mouseMoveEvent(event);
        return;
    }
    event->accept();
    emit moved(toCanvas(event->position()));
}

void Canvas::pointerReleased(QMouseEvent *event)
{
    lastPointerPosition_ = event->position();
    if (!canvasHoldsPointer_ && anObjectHoldsThePointer()) {
        QGraphicsView::mouseReleaseEvent(event);
        return;
    }
    if (event->buttons() == Qt::NoButton)
        canvasHoldsPointer_ = false;
    event->accept();
    emit released(toCanvas(event->position()));
}

// A right press on the canvas resets the board; no menu opens over it. The
// Menu key's request goes on to the window.
void Canvas::contextMenuEvent(QContextMenuEvent *event)
{
    if (event->reason() == QContextMenuEvent::Mouse)
        event->accept();
    else
        event->ignore();
}
