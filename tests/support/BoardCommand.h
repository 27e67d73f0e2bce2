#pragma once

class BoardWindow;
class QAction;
class QString;

// The board's command with this caption, wherever the board keeps it (its
// menu, a submenu, the command bar); null where it has none.
QAction *boardCommand(const BoardWindow &form, const QString &caption);
// Chooses the prepared figure of that name from "図を選ぶ".
void chooseFigure(BoardWindow &form, const QString &name);
