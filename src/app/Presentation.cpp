#include "Presentation.h"

#include "BoardCommands.h"
#include "Controls.h"

#include "../ui/Canvas.h"
#include "../ui/Fonts.h"
#include "../ui/ScaledStyle.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QScreen>
#include <QWidget>

#include <algorithm>

Presentation::Presentation(QWidget &window, const Controls &controls, BoardCommands &commands)
    : QObject(&window), window_(window), controls_(controls), commands_(commands)
{
    addCommands(commands);
    window_.installEventFilter(this);
}

Presentation::~Presentation() = default;

void Presentation::addCommands(BoardCommands &commands)
{
    fullScreenAction_ =
        commands.add(QStringLiteral("全画面表示"), {QKeySequence(Qt::Key_F11)});
    fullScreenAction_->setCheckable(true);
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

void Presentation::showWindowedAt(qreal scale)
{
    windowedScale_ = scale;
    filledArea_ = QSize();
    window_.setFixedSize(qRound(layoutSize.width() * scale), qRound(layoutSize.height() * scale));
    layOut(scale, QPointF(0, 0));
}

// The window's frame stays within the screen's available area.
bool Presentation::fitsOnScreen(qreal scale) const
{
    const QScreen *screen = window_.screen();
    if (!screen)
        return false;
    const QSize frame = window_.frameGeometry().size() - window_.size();
    const QSize needed(qRound(layoutSize.width() * scale) + frame.width(),
                       qRound(layoutSize.height() * scale) + frame.height());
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
    const qreal scale = fittingScale(area);
    const QPointF origin((area.width() - layoutSize.width() * scale) / 2,
                         (area.height() - layoutSize.height() * scale) / 2);
    layOut(scale, origin);
}

void Presentation::layOut(qreal scale, QPointF origin)
{
    scale_ = scale;
    // The controls take the scaled style when they are first enlarged; until
    // then they keep the application's own (the slot boxes have it already).
    if (scale != 1) {
        for (const ControlPlacement &placed : controls_.layout)
            if (placed.control != controls_.canvas && placed.control->style() != controls_.style)
                placed.control->setStyle(controls_.style);
    }
    controls_.style->setScale(scale);
    layOutControls(controls_, scale, origin);
    QFont menuFont = commands_.menuFont();
    menuFont.setPixelSize(qRound(BoardFonts::controls().pixelSize() * scale));
    commands_.setMenuFont(menuFont);
}

// In full screen the board follows the size that the window is given.
bool Presentation::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &window_ && event->type() == QEvent::Resize && fullScreen_)
        fillArea(window_.size());
    return QObject::eventFilter(watched, event);
}
