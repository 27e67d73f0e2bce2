/*
 * Lets tests reach a board's commands by caption. One function searches the actions at any depth
 * below the window, the other walks the menu into a submenu and triggers the entry there.
 */
#include "BoardCommand.h"

#include "app/BoardCommands.h"
#include "app/BoardWindow.h"

#include <QAction>
#include <QMenu>

QAction *boardCommand(const BoardWindow &form, const QString &caption)
{
    for (QAction *action : form.findChildren<QAction *>())
        if (action->text() == caption)
            return action;
    // Callers must check for null before using the result.
    return nullptr;
}

void chooseFigure(BoardWindow &form, const QString &name)
{
    for (QAction *entry : form.commands().menu()->actions())
        if (entry->text() == QStringLiteral("図を選ぶ"))
            for (QAction *figure : entry->menu()->actions())
                if (figure->text() == name)
                    figure->trigger();
}
