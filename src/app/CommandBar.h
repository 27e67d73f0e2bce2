#pragma once

#include <QList>
#include <QObject>
#include <QRect>

#include <utility>
#include <vector>

class BoardCommands;
class QAction;
class QToolButton;
class QWidget;

// The commands a lesson needs most, as buttons beside the board that a
// finger reaches on a screen with no keyboard and no right button. Each
// shows its command's caption, greyed while the command cannot act, and
// checked while a command that is on or off is on. The last, "メニュー",
// opens the board's menu, which holds every command; so every command is
// one or two taps away. A command whose caption does not fit where the bar
// is laid out is left to the menu.
class CommandBar : public QObject
{
    Q_OBJECT

public:
    // How the bar is laid out: in one column down a band beside the board,
    // or in rows across a band below it.
    enum class Flow { column, rows };

    // The smallest captions that a class still reads from a board's edge.
    static constexpr int smallestFontPixels = 11;

    struct Sizes
    {
        int finger = 24; // the smallest width and height of a button
        int fontPixels = 12; // the captions' size, where they fit
        int gap = 4;
    };

    CommandBar(QWidget &window, BoardCommands &commands);

    void place(const QRect &area, Flow flow, const Sizes &sizes);
    // How wide a column must be for every caption at its size.
    int columnWidth(const Sizes &sizes);
    // How high the rows are that hold every offered command in this width.
    int rowsHeight(int width, const Sizes &sizes);
    void hide();
    void followInTabOrder(QWidget *before);
    // These commands' buttons are read after the control instead, with the
    // controls they belong to.
    void readAfter(QWidget *before, const QList<QAction *> &commands);

    // The command buttons in the menu's order, then "メニュー"; shown or not.
    const std::vector<QToolButton *> &buttons() const { return buttons_; }
    QToolButton *menuButton() const { return buttons_.back(); }

private:
    void makeButtons();
    void openMenu();
    void setFontPixels(int pixels);
    int widestCaption() const;
    void placeColumn(const QRect &area, const Sizes &sizes);
    void placeRows(const QRect &area, const Sizes &sizes);
    // Where each offered button stands in rows across the area; a null
    // rectangle for one left to the menu.
    std::vector<std::pair<QToolButton *, QRect>> rowPlaces(const QRect &area,
                                                           const Sizes &sizes) const;
    std::vector<QToolButton *> offered() const;

    QWidget &window_;
    BoardCommands &commands_;
    std::vector<QToolButton *> buttons_;
};
