#pragma once

#include "BoardDriver.h"
#include "Ink.h"

#include "app/BoardWindow.h"
#include "app/Mode.h"

#include <QList>
#include <QString>

class QAbstractButton;

// The fixture of every suite: a board window as the teacher first sees it,
// shown, exposed and painted once, with the driver that sends it a teacher's
// events.
struct ShownBoard
{
    ShownBoard();

    const Controls &c() const { return form.controls(); }

    // Clicks the tool button that leads to the mode: the mode's own button,
    // or for figure mode the button of the tool that is on. True if the board
    // is then in that mode.
    [[nodiscard]] bool enter(Mode mode);

    // The mode, the memo pen's colour, and whether each tool button's caption
    // is bold and each pen button, line colour button and slot box is enabled
    // and checked: what a click that belongs to neither tool must leave alone.
    QList<int> controlsSnapshot() const;

    // The button that the controls name so: "resetButton", or "penButtons[4]"
    // for one of a row; null for a name that they do not have.
    QAbstractButton *button(const QString &name) const;

    BoardWindow form;
    BoardDriver driver{form};
};

// The data column "mode" of a test that holds in every mode: a row for each.
void addModeRows();
