#include "Canvas.h"

#include "Palette.h"

#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPainter>

Canvas::Canvas(QWidget *parent) : QGraphicsView(parent)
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

    segmentPen_.setCapStyle(Qt::RoundCap);
    segmentPen_.setJoinStyle(Qt::RoundJoin);
    setDrawingWidth(drawingWidth_);
}

// A blank layer is not kept: the board colour stands for it until the first
// segment, so start-up and a board without writing never pay for a
// canvas-sized image, and a reset gives its memory back.
void Canvas::clear()
{
    layer_ = QImage();
    layerChanged(sceneRect());
}

void Canvas::setDrawingWidth(double width)
{
    drawingWidth_ = width;
    segmentPen_.setWidthF(width);
}

void Canvas::drawSegment(QPointF from, QPointF to, const QColor &color)
{
    matchLayerToScreen(devicePixelRatioF());
    {
        QPainter painter(&layer_);
        painter.setRenderHint(QPainter::Antialiasing);
        if (segmentPen_.color() != color)
            segmentPen_.setColor(color);
        painter.setPen(segmentPen_);
        painter.drawLine(from, to);
    }
    const double reach = drawingWidth_ / 2 + 2;
    const QRectF touched = QRectF(from, to).normalized().adjusted(-reach, -reach, reach, reach);
    layerChanged(touched);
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
    const QRectF exposed = rect.intersected(QRectF(0, 0, width, height));
    if (layer_.isNull()) {
        painter->fillRect(exposed, BoardColors::board);
        return;
    }
    const qreal ratio = layer_.devicePixelRatio();
    const QRectF source(exposed.topLeft() * ratio, exposed.size() * ratio);
    painter->drawImage(exposed, layer_, source);
}

const QImage &Canvas::drawingLayer() const
{
    matchLayerToScreen(devicePixelRatioF());
    return layer_;
}

// Creates the layer, blank, or gives it the screen's resolution, keeping
// what is on it.
void Canvas::matchLayerToScreen(qreal ratio) const
{
    if (!layer_.isNull() && layer_.devicePixelRatio() == ratio)
        return;
    QImage sharper(QSize(width, height) * ratio, QImage::Format_RGB32);
    sharper.setDevicePixelRatio(ratio);
    sharper.fill(BoardColors::board);
    if (!layer_.isNull()) {
        QPainter painter(&sharper);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(0, 0, width, height), layer_);
    }
    layer_ = std::move(sharper);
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
