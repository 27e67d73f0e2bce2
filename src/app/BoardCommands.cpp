#include "BoardCommands.h"

#include "../ui/Fonts.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

BoardCommands::BoardCommands(QWidget *window)
    : QObject(window), window_(window), menu_(new QMenu(window))
{
    menu_->setFont(BoardFonts::controls());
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
    menu_->addAction(action);
    return action;
}

void BoardCommands::addSeparator()
{
    menu_->addSeparator();
}

void BoardCommands::popup(const QPoint &globalPosition)
{
    if (!menu_->isEmpty())
        menu_->popup(globalPosition);
}
