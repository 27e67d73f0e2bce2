#include "Presentation.h"

#include "BoardCommands.h"
#include "CommandBar.h"
#include "Controls.h"

#include "scene/Canvas.h"
#include "scene/Fonts.h"
#include "widgets/ScaledStyle.h"

#include <QAction>
#include <QEvent>
#include <QInputDevice>
#include <QMenu>
#include <QScreen>
#include <QTouchEvent>
#include <QWidget>

#include <QtMath>

#include <algorithm>
#include <iterator>

Presentation::Presentation(QWidget &window, const Controls &controls, BoardCommands &commands)
    : QObject(&window), window_(window), controls_(controls), commands_(commands)
{
    addCommands(commands);
    window_.installEventFilter(this);
    // A touch on the canvas is the canvas's own; it is seen on its way there.
    canvasViewport_ = controls_.canvas->viewport();
    canvasViewport_->installEventFilter(this);
    for (const QInputDevice *device : QInputDevice::devices())
        if (device->type() == QInputDevice::DeviceType::TouchScreen)
            touchScreenSeen_ = true;
}

Presentation::~Presentation() = default;

void Presentation::addCommands(BoardCommands &commands)
{
    fullScreenAction_ =
        commands.add(QStringLiteral("全画面表示"), {QKeySequence(Qt::Key_F11)});
    fullScreenAction_->setCheckable(true);
    // Full screen is left by a tap as by Esc.
    commands.putOnBar(fullScreenAction_);
    connect(fullScreenAction_, &QAction::triggered, this, &Presentation::toggleFullScreen);
    zoomInAction_ = commands.add(QStringLiteral("拡大"), {QKeySequence(Qt::CTRL | Qt::Key_Plus),
                                                        QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    connect(zoomInAction_, &QAction::triggered, this, &Presentation::zoomIn);
    zoomOutAction_ = commands.add(QStringLiteral("縮小"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    connect(zoomOutAction_, &QAction::triggered, this, &Presentation::zoomOut);
    actualSizeAction_ =
        commands.add(QStringLiteral("実際のサイズ"), {QKeySequence(Qt::CTRL | Qt::Key_0)});
    connect(actualSizeAction_, &QAction::triggered, this, &Presentation::actualSize);

    // Esc only leaves full screen; elsewhere the key stays free.
    leaveAction_ = new QAction(this);
    leaveAction_->setShortcut(Qt::Key_Escape);
    leaveAction_->setShortcutContext(Qt::WindowShortcut);
    window_.addAction(leaveAction_);
    connect(leaveAction_, &QAction::triggered, this, &Presentation::leaveFullScreen);
    updateCommands();
}

// Full screen fills the screen; the window's scales wait until it is left.
void Presentation::updateCommands()
{
    fullScreenAction_->setChecked(fullScreen_);
    leaveAction_->setEnabled(fullScreen_);
    zoomInAction_->setEnabled(!fullScreen_);
    zoomOutAction_->setEnabled(!fullScreen_);
    actualSizeAction_->setEnabled(!fullScreen_);
}

qreal Presentation::fittingScale(QSize area)
{
    return std::min(qreal(area.width()) / layoutSize.width(),
                    qreal(area.height()) / layoutSize.height());
}

void Presentation::toggleFullScreen()
{
    if (fullScreen_)
        leaveFullScreen();
    else
        enterFullScreen();
}

void Presentation::enterFullScreen()
{
    if (fullScreen_) {
        updateCommands();
        return;
    }
    if (window_.isVisible())
        windowedGeometry_ = window_.geometry();
    else
        windowedGeometry_.reset();
    fullScreen_ = true;
    updateCommands();
    window_.setMinimumSize(0, 0);
    window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window_.showFullScreen();
    followScreen(window_.screen());
    fillScreen();
}

void Presentation::stayFullScreen()
{
    onlyFullScreen_ = true;
    for (QAction *action :
         {fullScreenAction_, leaveAction_, zoomInAction_, zoomOutAction_, actualSizeAction_})
        action->setVisible(false);
    enterFullScreen();
    // Already full screen, the bar still drops the commands withdrawn.
    placeCommands();
}

// The screen that holds the window; the board is laid out for it at once, so
// that the first frame in full screen is the right one. Where no window
// manager places full-screen windows, the window fills the screen by itself.
void Presentation::fillScreen()
{
    const QRect screenArea = window_.screen()->geometry();
    window_.setGeometry(screenArea);
    fillArea(screenArea.size());
}

void Presentation::followScreen(QScreen *screen)
{
    disconnect(screenFollowed_);
    if (screen)
        screenFollowed_ = connect(screen, &QScreen::geometryChanged, this, [this] {
            if (fullScreen_)
                fillScreen();
        });
}

void Presentation::leaveFullScreen()
{
    if (!fullScreen_ || onlyFullScreen_) {
        updateCommands();
        return;
    }
    disconnect(screenFollowed_);
    fullScreen_ = false;
    updateCommands();
    window_.showNormal();
    showWindowedAt(windowedScale_);
    if (windowedGeometry_)
        window_.setGeometry(*windowedGeometry_);
}

void Presentation::zoomIn()
{
    if (fullScreen_)
        return;
    for (qreal step : steps)
        if (step > windowedScale_ && fitsOnScreen(step)) {
            showWindowedAt(step);
            keepOnScreen();
            return;
        }
}

void Presentation::zoomOut()
{
    if (fullScreen_)
        return;
    const auto smaller = std::find_if(steps.rbegin(), steps.rend(),
                                      [this](qreal step) { return step < windowedScale_; });
    if (smaller != steps.rend())
        showWindowedAt(*smaller);
}

void Presentation::actualSize()
{
    if (!fullScreen_)
        showWindowedAt(1);
}

void Presentation::showCommandsIn(CommandBar &bar)
{
    bar_ = &bar;
    if (fullScreen_) {
        const QSize area = filledArea_;
        filledArea_ = QSize();
        fillArea(area);
    } else if (touchScreenSeen_) {
        showWindowedAt(windowedScale_);
    } else {
        placeCommands();
    }
}

void Presentation::touchScreenSeen()
{
    if (touchScreenSeen_)
        return;
    touchScreenSeen_ = true;
    if (!bar_ || fullScreen_)
        return;
    // The strip makes the window taller: a zoomed window that no longer fits
    // takes the largest step that does.
    qreal scale = windowedScale_;
    while (scale > steps.front() && !fitsOnScreen(scale))
        scale = *std::prev(std::find(steps.begin(), steps.end(), scale));
    showWindowedAt(scale);
    keepOnScreen();
}

QSize Presentation::windowSize(qreal scale) const
{
    const int strip = showsCommandStrip() ? commandStripHeight : 0;
    return QSize(qRound(layoutSize.width() * scale),
                 qRound((layoutSize.height() + strip) * scale));
}

void Presentation::showWindowedAt(qreal scale)
{
    windowedScale_ = scale;
    filledArea_ = QSize();
    window_.setFixedSize(windowSize(scale));
    layOut(scale, QPointF(0, 0));
}

// The window's frame stays within the screen's available area.
bool Presentation::fitsOnScreen(qreal scale) const
{
    const QScreen *screen = window_.screen();
    if (!screen)
        return false;
    const QSize frame = window_.frameGeometry().size() - window_.size();
    const QSize needed = windowSize(scale) + frame;
    const QSize available = screen->availableGeometry().size();
    return needed.width() <= available.width() && needed.height() <= available.height();
}

// A window that has grown past the right or bottom of the available area
// moves back into it.
void Presentation::keepOnScreen()
{
    const QScreen *screen = window_.screen();
    if (!screen || !window_.isVisible())
        return;
    const QRect available = screen->availableGeometry();
    const QSize frame = window_.frameGeometry().size();
    QPoint place = window_.pos();
    place.setX(std::max(available.left(), std::min(place.x(), available.right() + 1 - frame.width())));
    place.setY(std::max(available.top(), std::min(place.y(), available.bottom() + 1 - frame.height())));
    if (place != window_.pos())
        window_.move(place);
}

// The whole board enlarged to fit the area and centred in it.
void Presentation::fillArea(QSize area)
{
    if (area == filledArea_)
        return;
    filledArea_ = area;
    if (layOutUpright(area))
        return;
    qreal scale = fittingScale(area);
    QPointF origin((area.width() - layoutSize.width() * scale) / 2,
                   (area.height() - layoutSize.height() * scale) / 2);
    if (bar_)
        makeRoomForCommands(area, scale, origin);
    layOut(scale, origin);
}

// Where the board fills the area's height the command bar stands in a
// column right of the canvas, elsewhere in a row below it.
bool Presentation::commandsInColumn(QSize area)
{
    return area.width() * layoutSize.height() >= area.height() * layoutSize.width();
}

// Where the band that the board leaves is too narrow for the bar, the board
// moves towards the area's edge (a 4:3 screen, an iPad), and where that is
// not enough it gives up as much of its size as the bar needs (a 5:4
// screen, a page of nearly the board's own shape). A moved board stands at
// whole pixels, as a board at a scale of 1 does in a window.
// The bar keeps clear of the canvas.
QRectF Presentation::canvasInLayout() const
{
    for (const ControlPlacement &placed : controls_.layout)
        if (placed.control == controls_.canvas)
            return placed.geometry;
    return {};
}

namespace {

// A finger's size: WCAG's 44 CSS pixels where the board fills a screen or a
// page; in a window, whose layout leaves little room, 24 at a scale of 1.
int fingerSize(bool fullScreen, qreal scale)
{
    const int windowed = qRound(24 * scale);
    return fullScreen ? std::max(44, windowed) : windowed;
}

int commandGap(qreal scale)
{
    return qRound(4 * std::min<qreal>(scale, 2));
}

CommandBar::Sizes commandSizes(bool fullScreen, qreal scale)
{
    CommandBar::Sizes sizes;
    sizes.finger = fingerSize(fullScreen, scale);
    const int layoutFont = qRound(BoardFonts::controls().pixelSize() * scale);
    sizes.fontPixels = fullScreen ? std::max(14, layoutFont) : layoutFont;
    sizes.gap = commandGap(scale);
    return sizes;
}

// Along one axis: moves the board's origin towards the area's start, to a
// whole pixel, until the room past the canvas's far edge is what is needed;
// false where the area's edge comes first.
bool moveForRoom(qreal length, qreal &origin, qreal canvasEnd, qreal scale, qreal needed)
{
    const qreal room = length - origin - canvasEnd * scale;
    if (room >= needed)
        return true;
    origin = std::floor(origin - std::min(needed - room, origin));
    return length - origin - canvasEnd * scale >= needed;
}

} // namespace

void Presentation::makeRoomForCommands(QSize area, qreal &scale, QPointF &origin)
{
    const QRectF canvas = canvasInLayout();
    const CommandBar::Sizes sizes = commandSizes(true, scale);
    const bool column = commandsInColumn(area);
    const auto neededAt = [&](int fontPixels) {
        CommandBar::Sizes smaller = sizes;
        smaller.fontPixels = fontPixels;
        return (column ? bar_->columnWidth(smaller) : sizes.finger) + 2 * commandGap(scale);
    };
    const qreal needed = neededAt(sizes.fontPixels);
    const qreal length = column ? area.width() : area.height();
    const qreal canvasEnd = column ? canvas.right() : canvas.bottom();
    qreal &along = column ? origin.rx() : origin.ry();
    if (moveForRoom(length, along, canvasEnd, scale, needed))
        return;
    // Smaller captions, as the column makes them where they do not fit,
    // before a smaller board; where the board must give up size all the
    // same, it gives it up for captions at their size.
    if (column)
        for (int pixels = sizes.fontPixels - 1; pixels >= CommandBar::smallestFontPixels; --pixels)
            if (moveForRoom(length, along, canvasEnd, scale, neededAt(pixels)))
                return;
    // At the area's start, the board as large as leaves the room; centred across.
    scale = (length - needed) / canvasEnd;
    along = 0;
    if (column)
        origin.setY(std::floor((area.height() - layoutSize.height() * scale) / 2));
    else
        origin.setX(std::floor((area.width() - layoutSize.width() * scale) / 2));
}


void Presentation::layOut(qreal scale, QPointF origin)
{
    upright_.reset();
    scale_ = scale;
    origin_ = origin;
    // The controls take the scaled style when they are first enlarged; until
    // then they keep the application's own (the slot boxes have it already).
    if (scale != 1) {
        for (const ControlPlacement &placed : controls_.layout)
            if (placed.control != controls_.canvas && placed.control->style() != controls_.style)
                placed.control->setStyle(controls_.style);
    }
    controls_.style->setScale(scale);
    layOutControls(controls_, scale, origin);
    scaleMenu();
    placeCommands();
}

// Upright at the scale of the page's width, where the controls fit so; the
// bar is placed with them, its rows measured.
bool Presentation::layOutUpright(QSize area)
{
    const qreal scale = fittingScale(area);
    upright_ = ::layOutUpright(controls_, area, scale, bar_);
    if (!upright_)
        return false;
    scale_ = scale;
    scaleMenu();
    commands_.setMenuEntryHeight(fingerSize(fullScreen_, scale_));
    if (bar_)
        bar_->place(upright_->band, CommandBar::Flow::rows, upright_->sizes);
    return true;
}

void Presentation::scaleMenu()
{
    QFont menuFont = commands_.menuFont();
    menuFont.setPixelSize(qRound(BoardFonts::controls().pixelSize() * scale_));
    commands_.setMenuFont(menuFont);
}

void Presentation::placeCommands()
{
    // Upright, the bar's rows take their part of the page's height: the
    // whole is laid out again for the commands offered now.
    if (upright_) {
        const QSize area = filledArea_;
        filledArea_ = QSize();
        fillArea(area);
        return;
    }
    commands_.setMenuEntryHeight(fingerSize(fullScreen_, scale_));
    if (!bar_)
        return;
    const QRectF board(origin_, QSizeF(layoutSize) * scale_);
    if (fullScreen_) {
        placeCommandsBeside(board);
        return;
    }
    if (!showsCommandStrip()) {
        bar_->hide();
        return;
    }
    const int margin = qRound(4 * scale_);
    const QRect strip(0, qRound(layoutSize.height() * scale_), window_.width(),
                      qRound(commandStripHeight * scale_));
    bar_->place(strip.adjusted(qRound(canvasInLayout().left() * scale_), margin, -margin, -margin),
                CommandBar::Flow::rows, commandSizes(false, scale_));
}

// In the wider of the bands that the board leaves: down the right of the
// canvas, from its top, or across below it. Both run from the canvas's edge,
// across the layout's margin, so that a narrow band still takes a finger.
void Presentation::placeCommandsBeside(QRectF board)
{
    const QRectF layoutCanvas = canvasInLayout();
    const QRectF canvas(board.topLeft() + layoutCanvas.topLeft() * scale_,
                        layoutCanvas.size() * scale_);
    const CommandBar::Sizes sizes = commandSizes(true, scale_);
    const int gap = sizes.gap;
    const int right = qCeil(canvas.right()) + gap;
    const int below = qCeil(canvas.bottom()) + gap;
    const QSize area = filledArea_;
    const int beside = area.width() - gap - right;
    const int under = area.height() - gap - below;
    // Only an area too small for the board and a finger's button together.
    if (std::max(beside, under) < sizes.finger) {
        bar_->hide();
        return;
    }
    if (commandsInColumn(area))
        bar_->place(QRect(right, qRound(canvas.top()), beside,
                          area.height() - gap - qRound(canvas.top())),
                    CommandBar::Flow::column, sizes);
    else
        bar_->place(QRect(qRound(canvas.left()), below, area.width() - gap - qRound(canvas.left()),
                          under),
                    CommandBar::Flow::rows, sizes);
}

// In full screen the board follows the size that the window is given.
bool Presentation::eventFilter(QObject *watched, QEvent *event)
{
    // A touch on the canvas is seen as it ends, so that a strip that grows
    // the window moves nothing under a finger that is down; one beside it
    // as it begins (it may be taken by no widget, and then never ends here).
    const bool canvasTouchEnded = watched == canvasViewport_ &&
        (event->type() == QEvent::TouchEnd || event->type() == QEvent::TouchCancel);
    const bool windowTouched = watched == &window_ && event->type() == QEvent::TouchBegin;
    if (!touchScreenSeen_ && (canvasTouchEnded || windowTouched)) {
        const QInputDevice *device = static_cast<QTouchEvent *>(event)->device();
        if (device && device->type() == QInputDevice::DeviceType::TouchScreen)
            touchScreenSeen();
    }
    if (watched == &window_ && event->type() == QEvent::Resize && fullScreen_)
        fillArea(window_.size());
    return QObject::eventFilter(watched, event);
}
