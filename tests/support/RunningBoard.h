#pragma once

#include <QColor>
#include <QPoint>
#include <QPointF>
#include <QProcess>
#include <QString>
#include <QStringList>

// The real program, started on the X server of the test's DISPLAY (Xvfb)
// and driven through it by Debian's xdotool, as a teacher's mouse and keys
// drive it. Its window stands at the screen's corner, with no window
// manager to move it.
class RunningBoard
{
public:
    // With `environment` over the test's own (HOME, XDG_STATE_HOME, ...).
    RunningBoard(const QProcessEnvironment &environment, const QStringList &arguments = {});
    ~RunningBoard();

    bool started() const { return !window_.isEmpty(); }
    // SIGKILL: no chance to keep or clean anything.
    void kill();
    // SIGTERM, as a shutdown or a logout ends it. True if it ended of itself
    // with status 0.
    bool end();
    // True once it has ended of itself with status 0.
    bool ended(int waitMs = 10000);

    // In the window's own pixels.
    void click(QPoint at, int button = 1);
    // In canvas pixels.
    void press(QPointF canvas);
    void moveTo(QPointF canvas);
    void release(QPointF canvas);
    void drag(QPointF from, QPointF to, int steps);
    // Gives the board's window the keyboard.
    void focus();
    // Keys as xdotool names them ("Return", "ctrl+s"), to the focused window.
    void key(const QString &keys);
    void type(const QString &text);

    // Whether a question stands over the board, as the screen shows it: the
    // canvas dimmed around it.
    bool waitForQuestion();
    // The colour that the screen shows at a point of the board's window.
    QColor shownAt(QPoint inWindow) const;
    // The window of the board's dialog of that title, once it shows.
    bool waitForDialog(const QString &title);

private:
    void move(QPoint at, const QStringList &then);

    QProcess process_;
    QString window_;
};

// Where the layout puts the controls, in the window.
namespace BoardControls {
inline const QPoint resetButton(176, 24), gridButton(244, 24), linesButton(292, 24),
    memoButton(500, 24), quitButton(780, 24);
} // namespace BoardControls
