#pragma once

#include "BoardDriver.h"
#include "WindowPointer.h"

#include "app/BoardWindow.h"

#include <QImage>
#include <QMetaType>
#include <QPointF>
#include <QString>

class QScreen;

// The screens of tests/screens/presentation-screens.json, on which the
// presentation suites run (Qt's offscreen platform, given that file).
namespace TestScreens {
inline const QString hd = QStringLiteral("1920x1080");
inline const QString uhd = QStringLiteral("3840x2160");
inline const QString hdAtRatio2 = QStringLiteral("1920x1080 at ratio 2");
QScreen *named(const QString &name);
} // namespace TestScreens

// How a board is shown: the screen it opens on, then the zoom steps that
// Ctrl+plus takes from the window as it opens, or full screen by F11.
struct Showing
{
    QString screen = TestScreens::hd;
    int zoomSteps = 0;
    bool fullScreen = false;
    // On a screen of nearly the board's shape the board gives up some of
    // its size to the command bar: any scale up to the fitting one will do.
    bool smallerForCommands = false;
};
Q_DECLARE_METATYPE(Showing)

// A board window opened on a screen, shown as asked through the board's own
// keys, driven by a window-system pointer (and by the canvas driver).
struct PresentedBoard
{
    explicit PresentedBoard(const Showing &how = {});

    const Controls &c() const { return form.controls(); }
    qreal scale() const;
    // Where the layout's origin lies in the window, as the test expects it:
    // the centring margins in full screen, none in a window.
    QPointF expectedOrigin() const;
    qreal expectedScale() const;
    // The middle of a control where the layout, enlarged, puts it.
    QPointF layoutCentre(const QWidget *control) const;
    void clickControl(const QWidget *control);
    void pressKeys(const QKeySequence &keys);
    // Waits until the window has the size that the showing gives it.
    bool settled();

    Showing how;
    BoardWindow form;
    BoardDriver driver{form};
    WindowPointer pointer{form};
    // Shown, active and at the scale asked for.
    bool ready = false;
};

// Whether any touch screen has been registered with Qt (a test's touch
// screen is, from its first use on).
bool touchScreenKnown();

// The scales that every behaviour is checked at: columns "showing" and
// "scale". Scale 1 comes first.
void addScaleRows();

// The colour of the device pixel that shows a canvas position.
QColor canvasPixel(const QImage &canvas, QPointF at, qreal devicePixelsPerCanvasPixel);
