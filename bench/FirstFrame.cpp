#include "FirstFrame.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

// A window's children paint in the same pass as the window itself, and the
// pass is flushed to the screen before control returns to the event loop:
// a quit queued at the window's first paint runs just after its first frame
// has gone to the screen.
class FirstPaint : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

} // namespace

int showUntilFirstFrame(QWidget &window)
{
    FirstPaint watcher;
    window.installEventFilter(&watcher);
    // A window that never paints must fail the measurement, not stall it.
    QTimer::singleShot(5000, qApp, [] {
        std::fprintf(stderr, "no first frame within 5 s\n");
        QCoreApplication::exit(3);
    });
    window.show();
    return QApplication::exec();
}
