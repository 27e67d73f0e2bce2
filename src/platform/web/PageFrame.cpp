#include "PageFrame.h"

#include <QGraphicsScene>
#include <QWheelEvent>

#include <algorithm>

PageFrame::PageFrame(QWidget &board)
{
    auto *scene = new QGraphicsScene(this);
    scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    setScene(scene);
    board_ = scene->addWidget(&board);

    // The bands beside the board continue its window's colour.
    setBackgroundBrush(board.palette().window());
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scene is the page itself, so nothing is left to align or scroll.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    setFocusPolicy(Qt::NoFocus);
    // The board's drawing layer and pictures are images: scaled, they stay smooth.
    setRenderHint(QPainter::SmoothPixmapTransform);
    setWindowTitle(board.windowTitle());
    fitBoard();
}

// The board belongs to whoever made it, not to the frame's scene.
PageFrame::~PageFrame()
{
    if (board_)
        board_->setWidget(nullptr);
}

double PageFrame::fitScale(QSizeF page, QSizeF board)
{
    return std::min(page.width() / board.width(), page.height() / board.height());
}

void PageFrame::fitBoard()
{
    if (!board_)
        return;
    const QSizeF page = viewport()->size();
    const QSizeF board = board_->size();
    const double scale = fitScale(page, board);
    board_->setScale(scale);
    board_->setPos((page.width() - board.width() * scale) / 2,
                   (page.height() - board.height() * scale) / 2);
    setSceneRect(QRectF(QPointF(0, 0), page));
}

void PageFrame::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    fitBoard();
}

void PageFrame::wheelEvent(QWheelEvent *event)
{
    event->accept();
}
