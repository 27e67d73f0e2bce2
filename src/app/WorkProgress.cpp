/*
 * Shows progress through calls alone, with no timer of its own: the constructor starts the clock,
 * and each advance() stores the percentage and checks the time passed. The first call at or past
 * the threshold builds the notice, so work that reports nothing more never shows one. From then on
 * an event filter on the window keeps the notice in place.
 */
#include "WorkProgress.h"

#include "OverBoard.h"

#include "model/Palette.h"

#include <QApplication>
#include <QEvent>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

int scaled(qreal length, qreal scale)
{
    return static_cast<int>(std::lround(length * scale));
}

} // namespace

WorkProgress::WorkProgress(QWidget &window, QString what)
    : QObject(&window), window_(window), what_(std::move(what))
{
    lasted_.start();
    QApplication::setOverrideCursor(Qt::BusyCursor);
}

WorkProgress::~WorkProgress()
{
    // Qt stacks override cursors, so this takes off just the one the constructor pushed.
    QApplication::restoreOverrideCursor();
    // The window owns the notice as its parent; if it has deleted it already, the QPointer is null
    // and this does nothing.
    delete notice_;
}

void WorkProgress::advance(double share)
{
    // 0.426 gives 43; a share of 1.2 is held at 100.
    percent_ = std::clamp(static_cast<int>(std::lround(share * 100)), 0, 100);
    if (!notice_ && lasted_.elapsed() >= noticeAfterMs)
        showNotice();
    if (bar_)
        bar_->setValue(percent_);
}

// A frame within the board's window, not a window of its own: it takes
// nothing from the teacher and needs nothing of the window system.
void WorkProgress::showNotice()
{
    const qreal scale = overBoard(window_).scale;
    notice_ = new QFrame(&window_);
    notice_->setObjectName(QStringLiteral("workProgress"));
    notice_->setFrameShape(QFrame::Box);
    notice_->setAutoFillBackground(true);
    QFont font = window_.font();
    // QFontInfo gives pixels even for a font set in points, where QFont::pixelSize() is -1.
    font.setPixelSize(std::max(1, scaled(QFontInfo(font).pixelSize(), scale)));
    notice_->setFont(font);
    auto *layout = new QVBoxLayout(notice_);
    const int margin = scaled(12, scale);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(scaled(8, scale));
    auto *text = new QLabel(what_, notice_);
    text->setTextFormat(Qt::PlainText);
    layout->addWidget(text);
    bar_ = new QProgressBar(notice_);
    bar_->setRange(0, 100);
    bar_->setValue(percent_);
    bar_->setAccessibleName(what_);
    bar_->setMinimumWidth(scaled(280, scale));
    layout->addWidget(bar_);
    notice_->adjustSize();
    placeNotice();
    notice_->show();
    notice_->raise();
    window_.installEventFilter(this);
}

// At the foot of the board, in the middle, where the work's end is awaited.
void WorkProgress::placeNotice()
{
    if (!notice_)
        return;
    const QSize size = notice_->sizeHint();
    const int margin = scaled(24, overBoard(window_).scale);
    // At scale 1, a 300 by 60 notice in a 1000 by 700 window stands at 350, 616.
    notice_->setGeometry((window_.width() - size.width()) / 2,
                         window_.height() - size.height() - margin, size.width(), size.height());
}

bool WorkProgress::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &window_ && event->type() == QEvent::Resize)
        placeNotice();
    // The base returns false, so the window still handles its own resize.
    return QObject::eventFilter(watched, event);
}
