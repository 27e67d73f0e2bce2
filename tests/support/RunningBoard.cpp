/*
 * Starts the board program as a separate process and works it from outside: input goes in through
 * xdotool, and results come back as screen pixels or an exit status. The constructor looks up the
 * window's id by process id, and pointer moves, focus() and pixel reads all use that id, so a test
 * checks started() first. Keys go to whichever window has the focus, which focus() or
 * waitForDialog() sets beforehand.
 */
#include "RunningBoard.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QThread>

namespace {

constexpr int canvasLeft = 8;
constexpr int canvasTop = 48;

bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// Canvas (100, 50) becomes window pixel (108, 98).
QPoint inWindow(QPointF canvas)
{
    return QPoint(qRound(canvas.x()) + canvasLeft, qRound(canvas.y()) + canvasTop);
}

// The first visible window that matches, once there is one.
QString searchWindow(const QStringList &how)
{
    QProcess search;
    // With --sync xdotool itself waits for a match, for which the next line allows 20 seconds. If
    // none comes, the output is empty and so is the returned id.
    search.start(QStringLiteral("xdotool"), QStringList{"search", "--sync", "--onlyvisible"} + how);
    search.waitForFinished(20000);
    return QString::fromLatin1(search.readAllStandardOutput()).split('\n').value(0).trimmed();
}

} // namespace

RunningBoard::RunningBoard(const QProcessEnvironment &environment, const QStringList &arguments)
{
    QProcessEnvironment board = QProcessEnvironment::systemEnvironment();
    board.insert("QT_QPA_PLATFORM", "xcb");
    board.remove("QT_SCALE_FACTOR");
    // The caller's values go in last, so they can replace even the platform and scale settings
    // above.
    for (const QString &name : environment.keys())
        board.insert(name, environment.value(name));
    process_.setProcessEnvironment(board);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral(BOARD_PROGRAM), arguments);
    if (!process_.waitForStarted())
        return;
    window_ = searchWindow({"--pid", QString::number(process_.processId())});
    // The first frame, and the start's posted calls, before any event.
    QThread::msleep(400);
}

RunningBoard::~RunningBoard()
{
    kill();
}

void RunningBoard::kill()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.kill();
    process_.waitForFinished();
}

bool RunningBoard::end()
{
    // A process that dies of the signal itself counts as a crash exit, so the result is true only
    // if the board handles SIGTERM and exits with 0.
    process_.terminate();
    return ended();
}

bool RunningBoard::ended(int waitMs)
{
    return process_.waitForFinished(waitMs) && process_.exitStatus() == QProcess::NormalExit
        && process_.exitCode() == 0;
}

void RunningBoard::click(QPoint at, int button)
{
    move(at, {"click", QString::number(button)});
}

void RunningBoard::press(QPointF canvas)
{
    move(inWindow(canvas), {"mousedown", "1"});
}

void RunningBoard::moveTo(QPointF canvas)
{
    move(inWindow(canvas), {});
}

void RunningBoard::release(QPointF canvas)
{
    move(inWindow(canvas), {"mouseup", "1"});
}

void RunningBoard::drag(QPointF from, QPointF to, int steps)
{
    press(from);
    // Starts at 1 because the press already stands at from; x from 10 to 50 in 4 steps visits 20,
    // 30, 40 and 50.
    for (int i = 1; i <= steps; ++i)
        moveTo(from + (to - from) * i / steps);
    release(to);
}

void RunningBoard::focus()
{
    xdotool({"windowfocus", "--sync", window_});
}

void RunningBoard::key(const QString &keys)
{
    xdotool({"key", "--clearmodifiers", keys});
}

void RunningBoard::type(const QString &text)
{
    xdotool({"type", text});
}

void RunningBoard::move(QPoint at, const QStringList &then)
{
    // Move and button action share one xdotool call, so they run in order, with no second process
    // to start in between.
    xdotool(QStringList{"mousemove", "--window", window_, QString::number(at.x()),
                        QString::number(at.y())} + then);
}

QColor RunningBoard::shownAt(QPoint inWindow) const
{
    const QImage shown = QGuiApplication::primaryScreen()
                             ->grabWindow(window_.toULongLong(), inWindow.x(), inWindow.y(), 1, 1)
                             .toImage();
    return shown.isNull() ? QColor() : shown.pixelColor(0, 0);
}

bool RunningBoard::waitForQuestion()
{
    return QTest::qWaitFor([this] {
        // The bare board's green is 128, so a value below 110 at this point means that it is
        // dimmed.
        const QColor shown = shownAt({canvasLeft + 40, canvasTop + 600});
        return shown.isValid() && shown.green() < 110;
    }, 30000);
}

bool RunningBoard::waitForDialog(const QString &title)
{
    const QString dialog = searchWindow({"--name", title});
    return !dialog.isEmpty() && xdotool({"windowfocus", "--sync", dialog});
}
