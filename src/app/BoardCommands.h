#pragma once

#include <QFont>
#include <QKeySequence>
#include <QList>
#include <QObject>

class MenuStyle;
class QAction;
class QMenu;
class QPoint;
class QWidget;

// The board's commands beyond its controls. Each is an action of the window
// with its shortcuts, which work wherever the focus is in the window, and
// each is listed in the board's menu, which a right click beside the canvas
// or the Menu key opens. The menu is made when it is first needed, not with
// the window: the web page's first frame waits for everything made before it.
// The commands a lesson needs most are also buttons on the command bar, in
// the menu's order.
class BoardCommands : public QObject
{
    Q_OBJECT

public:
    explicit BoardCommands(QWidget *window);
    ~BoardCommands() override;

    // A command at the end of the menu; connect its triggered() to what it does.
    QAction *add(const QString &text, const QList<QKeySequence> &shortcuts = {});
    void addSeparator();
    // A submenu at the end of the menu, holding the commands.
    void addSubmenu(const QString &title, const QList<QAction *> &commands);
    // Also a button on the command bar.
    void putOnBar(QAction *command);
    const QList<QAction *> &onBar() const { return onBar_; }

    QMenu *menu();
    QFont menuFont() const { return menuFont_; }
    void setMenuFont(const QFont &font);
    // A finger's size at the scale shown.
    void setMenuEntryHeight(int height);
    void popup(const QPoint &globalPosition);

private:
    QWidget *window_;
    struct Submenu
    {
        QAction *entry;
        QList<QAction *> commands;
    };
    void build();
    void buildSubmenu(const Submenu &submenu);

    QList<QAction *> listed_; // the menu's entries, separators too
    QList<Submenu> submenus_;
    QList<QMenu *> menus_;    // the menu and its submenus, once made
    QList<QAction *> onBar_;
    int menuEntryHeight_ = 0;
    MenuStyle *menuStyle_ = nullptr;
    QFont menuFont_;
    QMenu *menu_ = nullptr;
};
