#include "CommandBar.h"

#include "BoardCommands.h"

#include "scene/Fonts.h"

#include <QAction>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

namespace {

QToolButton *barButton(QWidget *window)
{
    auto *button = new QToolButton(window);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFocusPolicy(Qt::TabFocus);
    button->hide();
    return button;
}

} // namespace

CommandBar::CommandBar(QWidget &window, BoardCommands &commands)
    : QObject(&window), window_(window), commands_(commands)
{
    makeButtons();
}

void CommandBar::makeButtons()
{
    for (QAction *command : commands_.onBar()) {
        QToolButton *button = barButton(&window_);
        // The button follows the command: caption, greyed, checked.
        button->setDefaultAction(command);
        buttons_.push_back(button);
    }
    QToolButton *menu = barButton(&window_);
    menu->setText(QStringLiteral("メニュー"));
    connect(menu, &QToolButton::clicked, this, &CommandBar::openMenu);
    buttons_.push_back(menu);
}

// Beside the button, over the board only while it is open.
void CommandBar::openMenu()
{
    const QToolButton *menu = menuButton();
    commands_.popup(menu->mapToGlobal(QPoint(0, menu->height())));
}

// Read after the canvas, where the bar stands beside it.
void CommandBar::followInTabOrder(QWidget *before)
{
    for (QToolButton *button : buttons_) {
        QWidget::setTabOrder(before, button);
        before = button;
    }
}

void CommandBar::readAfter(QWidget *before, const QList<QAction *> &commands)
{
    for (QToolButton *button : buttons_)
        if (commands.contains(button->defaultAction())) {
            QWidget::setTabOrder(before, button);
            before = button;
        }
}

void CommandBar::hide()
{
    for (QToolButton *button : buttons_)
        button->hide();
}

// The commands that may show now (full screen, for one, is not offered where
// the board is always full screen), "メニュー" last.
std::vector<QToolButton *> CommandBar::offered() const
{
    std::vector<QToolButton *> shown;
    for (QToolButton *button : buttons_)
        if (button == menuButton() || button->defaultAction()->isVisible())
            shown.push_back(button);
    return shown;
}

void CommandBar::setFontPixels(int pixels)
{
    QFont font = BoardFonts::controls();
    font.setPixelSize(pixels);
    for (QToolButton *button : buttons_)
        if (button->font() != font)
            button->setFont(font);
}

int CommandBar::widestCaption() const
{
    int widest = 0;
    for (QToolButton *button : offered())
        widest = std::max(widest, button->sizeHint().width());
    return widest;
}

int CommandBar::columnWidth(const Sizes &sizes)
{
    setFontPixels(sizes.fontPixels);
    return std::max(sizes.finger, widestCaption());
}

void CommandBar::place(const QRect &area, Flow flow, const Sizes &sizes)
{
    for (QToolButton *button : buttons_)
        if (button != menuButton() && !button->defaultAction()->isVisible())
            button->hide();
    if (flow == Flow::column)
        placeColumn(area, sizes);
    else
        placeRows(area, sizes);
}

// As large as the captions can be in the column's width; where even the
// smallest leaves a caption too wide, that command stays in the menu alone.
void CommandBar::placeColumn(const QRect &area, const Sizes &sizes)
{
    int pixels = sizes.fontPixels;
    setFontPixels(pixels);
    while (pixels > smallestFontPixels && widestCaption() > area.width())
        setFontPixels(--pixels);
    // One width for all, as wide as the widest caption that fits needs.
    const int height = std::max(sizes.finger, menuButton()->sizeHint().height());
    const int width = std::min(area.width(), std::max(sizes.finger, widestCaption()));
    int top = area.top();
    for (QToolButton *button : offered()) {
        const bool fits = button->sizeHint().width() <= width && top + height <= area.bottom() + 1;
        if (!fits && button != menuButton()) {
            button->hide();
            continue;
        }
        button->setGeometry(area.left(), top, width, height);
        button->show();
        top += height + sizes.gap;
    }
}

// Left to right, a new row where one is full; a command for which no row is
// left stays in the menu alone.
void CommandBar::placeRows(const QRect &area, const Sizes &sizes)
{
    setFontPixels(sizes.fontPixels);
    for (const auto &[button, geometry] : rowPlaces(area, sizes)) {
        if (geometry.isNull()) {
            button->hide();
            continue;
        }
        button->setGeometry(geometry);
        button->show();
    }
}

int CommandBar::rowsHeight(int width, const Sizes &sizes)
{
    setFontPixels(sizes.fontPixels);
    int bottom = 0;
    for (const auto &placed : rowPlaces(QRect(0, 0, width, QWIDGETSIZE_MAX), sizes))
        bottom = std::max(bottom, placed.second.bottom() + 1);
    return bottom;
}

std::vector<std::pair<QToolButton *, QRect>> CommandBar::rowPlaces(const QRect &area,
                                                                   const Sizes &sizes) const
{
    const int height = std::max(sizes.finger, menuButton()->sizeHint().height());
    std::vector<std::pair<QToolButton *, QRect>> places;
    int left = area.left();
    int top = area.top();
    for (QToolButton *button : offered()) {
        const int width = std::max(sizes.finger, button->sizeHint().width());
        if (left + width > area.right() + 1 && left > area.left()) {
            left = area.left();
            top += height + sizes.gap;
        }
        const bool roomLeft = top + height <= area.bottom() + 1;
        if (!roomLeft && button != menuButton()) {
            places.emplace_back(button, QRect());
            continue;
        }
        places.emplace_back(button,
                            QRect(left, std::min(top, area.bottom() + 1 - height), width, height));
        left += width + sizes.gap;
    }
    return places;
}
