#include "BoardCommands.h"

#include "scene/Fonts.h"
#include "widgets/MenuStyle.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QWidget>

BoardCommands::BoardCommands(QWidget *window)
    : QObject(window), window_(window), menuFont_(BoardFonts::controls())
{
}

BoardCommands::~BoardCommands() = default;

QAction *BoardCommands::add(const QString &text, const QList<QKeySequence> &shortcuts)
{
    auto *action = new QAction(text, window_);
    action->setShortcuts(shortcuts);
    action->setShortcutContext(Qt::WindowShortcut);
    // Shown beside the command, so the menu teaches its keys.
    action->setShortcutVisibleInContextMenu(true);
    window_->addAction(action);
    listed_.append(action);
    if (menu_)
        menu_->addAction(action);
    return action;
}

void BoardCommands::putOnBar(QAction *command)
{
    onBar_.append(command);
}

void BoardCommands::addSeparator()
{
    auto *separator = new QAction(window_);
    separator->setSeparator(true);
    listed_.append(separator);
    if (menu_)
        menu_->addAction(separator);
}

void BoardCommands::addSubmenu(const QString &title, const QList<QAction *> &commands)
{
    auto *entry = new QAction(title, window_);
    listed_.append(entry);
    submenus_.append({entry, commands});
    if (menu_) {
        menu_->addAction(entry);
        buildSubmenu(submenus_.back());
    }
}

QMenu *BoardCommands::menu()
{
    if (!menu_)
        build();
    return menu_;
}

void BoardCommands::build()
{
    menu_ = new QMenu(window_);
    // Made after the menu, so that it outlives it.
    menuStyle_ = new MenuStyle;
    menuStyle_->setParent(window_);
    menuStyle_->setMinimumEntryHeight(menuEntryHeight_);
    menus_.append(menu_);
    menu_->addActions(listed_);
    for (const Submenu &submenu : submenus_)
        buildSubmenu(submenu);
    for (QMenu *menu : menus_) {
        menu->setFont(menuFont_);
        menu->setStyle(menuStyle_);
    }
}

void BoardCommands::buildSubmenu(const Submenu &submenu)
{
    auto *menu = new QMenu(submenu.entry->text(), menu_);
    menu->addActions(submenu.commands);
    menu->setFont(menuFont_);
    menu->setStyle(menuStyle_);
    submenu.entry->setMenu(menu);
    menus_.append(menu);
}

void BoardCommands::setMenuFont(const QFont &font)
{
    menuFont_ = font;
    for (QMenu *menu : menus_)
        menu->setFont(font);
}

void BoardCommands::setMenuEntryHeight(int height)
{
    if (height == menuEntryHeight_)
        return;
    menuEntryHeight_ = height;
    if (!menuStyle_)
        return;
    menuStyle_->setMinimumEntryHeight(height);
    // A menu measures its entries again only on a change of style or font.
    for (QMenu *menu : menus_) {
        QEvent styleChanged(QEvent::StyleChange);
        QCoreApplication::sendEvent(menu, &styleChanged);
    }
}

void BoardCommands::popup(const QPoint &globalPosition)
{
    QMenu *commandMenu = menu();
    if (!commandMenu->isEmpty())
        commandMenu->popup(globalPosition);
}
