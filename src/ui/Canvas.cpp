#include "Canvas.h"

#include "Palette.h"

#include <QContextMenuEvent>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPainter>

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
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void Canvas::clear()
{
    layer_.clear();
    layerChanged(sceneRect());
}

void Canvas::setDrawingWidth(double width)
{
    drawingWidth_ = width;
}

void Canvas::drawSegment(QPointF from, QPointF to, const QColor &color)
{
    matchLayerToScreen();
    layerChanged(layer_.add({from, to, drawingWidth_, color}));
}

void Canvas::restoreWriting(std::size_t kept, const std::vector<MemoSegment> &added,
                            const QImage &pictureOfAll)
{
    matchLayerToScreen();
    if (kept == 0 && !pictureOfAll.isNull()) {
        layer_.setSegments(added, pictureOfAll);
        layerChanged(sceneRect());
        return;
    }
    const QRectF removed = layer_.truncate(kept);
    layerChanged(removed | layer_.append(added));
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
    layer_.paint(painter, rect);
}

const QImage &Canvas::drawingLayer() const
{
    matchLayerToScreen();
    return layer_.image();
}

// The writing is drawn afresh when the screen's resolution changes, never
// scaled from a coarser picture of it.
void Canvas::matchLayerToScreen() const
{
    layer_.setResolution(devicePixelRatioF());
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

void Canvas::mousePressEvent(QMouseEvent *event)
{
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
    emit pressed(event->button(), toCanvas(event->position()));
}

void Canvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A quick second click is a press like any other.
    mousePressEvent(event);
}

void Canvas::mouseMoveEvent(QMouseEvent *event)
{
    if (anObjectHoldsThePointer()) {
        QGraphicsView::mouseMoveEvent(event);
        return;
    }
    event->accept();
    emit moved(toCanvas(event->position()));
}

void Canvas::mouseReleaseEvent(QMouseEvent *event)
{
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
