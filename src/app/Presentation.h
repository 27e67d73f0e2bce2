#pragma once

#include "UprightLayout.h"

#include <QObject>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <array>
#include <optional>

class BoardCommands;
class CommandBar;
class QAction;
class QScreen;
class QWidget;
struct Controls;

// How large the board is shown: the window at one of a few fixed scales, or
// full screen with the whole board enlarged to fill the screen's height or
// width and centred, the bands beside it in the window's colour; on a screen
// or a page taller than wide, the controls in the bands above and below the
// canvas at a finger's size, where they fit (UprightLayout.h). Everything
// is laid out from the layout enlarged by the one scale, and the canvas's
// view is enlarged by it, so that every control and object is drawn afresh
// at its size. The window as it opens is the layout at a scale of 1.
class Presentation : public QObject
{
    Q_OBJECT

public:
    // The window's client area at a scale of 1.
    static constexpr QSize layoutSize{822, 687};
    // Below the layout in a window, once a touch screen is known: the
    // command bar's strip, at a scale of 1.
    static constexpr int commandStripHeight = 32;
    // The scales of the window, smallest first.
    static constexpr std::array<qreal, 7> steps{1, 1.25, 1.5, 1.75, 2, 2.5, 3};

    // Adds its commands to the board's menu.
    Presentation(QWidget &window, const Controls &controls, BoardCommands &commands);
    ~Presentation() override;

    qreal scale() const { return scale_; }
    bool isFullScreen() const { return fullScreen_; }

    // The bar is laid out with the board from now on: in the band that full
    // screen leaves beside the board, and in a window below the layout once
    // a touch screen has been seen (a desktop with only a mouse and keys
    // keeps the window as it always was).
    void showCommandsIn(CommandBar &bar);
    bool showsCommandStrip() const { return bar_ && touchScreenSeen_; }
    void touchScreenSeen();
    // The window's client area at a scale.
    QSize windowSize(qreal scale) const;

    void enterFullScreen();
    // Full screen for good, where the board has nowhere else to be (a web
    // page): the commands that would leave it or scale a window are withdrawn.
    void stayFullScreen();
    void leaveFullScreen();
    void toggleFullScreen();
    // The next larger step that fits on the window's screen, if any.
    void zoomIn();
    // The next smaller step.
    void zoomOut();
    void actualSize();

    // The scale at which the whole board fits into the area, centred.
    static qreal fittingScale(QSize area);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addCommands(BoardCommands &commands);
    void updateCommands();
    void showWindowedAt(qreal scale);
    void fillArea(QSize area);
    void layOut(qreal scale, QPointF origin);
    bool layOutUpright(QSize area);
    void scaleMenu();
    bool fitsOnScreen(qreal scale) const;
    void keepOnScreen();
    void followScreen(QScreen *screen);
    void fillScreen();
    void placeCommands();
    void placeCommandsBeside(QRectF board);
    QRectF canvasInLayout() const;
    void makeRoomForCommands(QSize area, qreal &scale, QPointF &origin);
    static bool commandsInColumn(QSize area);

    QWidget &window_;
    const Controls &controls_;
    BoardCommands &commands_;
    qreal scale_ = 1;
    qreal windowedScale_ = 1;
    bool fullScreen_ = false;
    bool onlyFullScreen_ = false;
    QSize filledArea_;
    // The window's place and size before it went full screen.
    std::optional<QRect> windowedGeometry_;
    // While full screen, the screen's geometry changes (a projector's new
    // resolution, a browser page resized) are followed.
    QMetaObject::Connection screenFollowed_;
    CommandBar *bar_ = nullptr;
    // Compared with, never called: the filter also sees the events of its
    // destruction, when the canvas is no longer whole.
    QObject *canvasViewport_ = nullptr;
    bool touchScreenSeen_ = false;
    QPointF origin_;
    // Where the bar stands while the board is laid out upright.
    std::optional<UprightCommands> upright_;
    QAction *fullScreenAction_ = nullptr;
    QAction *leaveAction_ = nullptr;
    QAction *zoomInAction_ = nullptr;
    QAction *zoomOutAction_ = nullptr;
    QAction *actualSizeAction_ = nullptr;
};
