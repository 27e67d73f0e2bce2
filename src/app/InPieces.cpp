/*
 * Does the first piece within the call itself, and hands what is left to an object that runs one
 * piece for each firing of a zero-length timer. Between pieces the event loop runs, so the
 * progress is drawn while a filter on the whole application swallows new input. The object belongs
 * to the window; when the work ends it lifts the filter, removes the progress, and then calls
 * `done`.
 */
#include "InPieces.h"

#include "WorkProgress.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

bool isNewInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

class Pieces : public QObject
{
public:
    Pieces(QWidget &window, const QString &what, std::function<bool()> piece,
           std::function<double()> share, std::function<void()> done)
        : QObject(&window), progress_(new WorkProgress(window, what)), piece_(std::move(piece)),
          share_(std::move(share)), done_(std::move(done))
    {
        progress_->setParent(this);
        progress_->advance(share_());
        qApp->installEventFilter(this);
        next_.setSingleShot(true);
        connect(&next_, &QTimer::timeout, this, &Pieces::drawNext);
        next_.start(0);
    }

private:
    void drawNext()
    {
        if (!piece_()) {
            progress_->advance(share_());
            next_.start(0);
            return;
        }
        // The filter and the progress go before `done` runs, so that it finds the board taking
        // input again.
        qApp->removeEventFilter(this);
        delete progress_;
        // Held in a local, the function outlives this object should `done` destroy the window, and
        // this child with it.
        const auto done = std::move(done_);
        deleteLater();
        done();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (isNewInput(event->type()))
            return true;
        return QObject::eventFilter(watched, event);
    }

    WorkProgress *progress_;
    QTimer next_;
    std::function<bool()> piece_;
    std::function<double()> share_;
    std::function<void()> done_;
};

} // namespace

void runInPieces(QWidget &window, const QString &what, std::function<bool()> piece,
                 std::function<double()> share, std::function<void()> done)
{
    if (piece()) {
        done();
        return;
    }
    new Pieces(window, what, std::move(piece), std::move(share), std::move(done));
}
