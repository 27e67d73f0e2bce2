#pragma once

class QString;
class QWidget;

// The board as the platform layer sees it: all that the desktop's and the
// page's code may ask of the application, which main() provides. The
// platform defines what it asks, so that it depends on nothing above it.
class PlatformBoard
{
public:
    virtual ~PlatformBoard() = default;

    virtual QWidget &window() = 0;
    // Shows the window as the launch options ask: full screen or not.
    virtual void openAsLaunched() = 0;
    // Keeps the board filling its screen, scaled and centred, as the
    // screen's size changes.
    virtual void stayFullScreen() = 0;
    // A message over the window, at the board's scale, that the teacher
    // closes with OK; nothing waits for it.
    virtual void showNotice(const QString &title, const QString &text) = 0;
};
