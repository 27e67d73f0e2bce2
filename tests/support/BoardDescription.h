#pragma once

#include <QColor>
#include <QLatin1String>
#include <QString>
#include <QTest>

#include <variant>
#include <vector>

class BoardWindow;

// How much of a board a description covers.
enum class BoardScope {
    // Everything the window holds: the board, the tools' state (the mode,
    // what a drag holds, a stroke or a line under way, the pen's width), the
    // pointer's last place, the chosen pen and line colour, and the state of
    // every button.
    all,
    // The board itself, as undo, a lesson file or a shared board gives it
    // back: the figure's numbers and objects, the straight lines and their
    // boxes, the slot of the next line, the grid and every memo segment;
    // none of the tools' state.
    board,
    // The board as it shows: leaves out what it keeps but never shows, the
    // colour, heights and visibility of lines parked outside the canvas, the
    // slot of the next line, which only line mode reads, and the points that
    // ℓ and m turn about, which a grab of a top end measures again before
    // any use.
    shown,
    // Everything but what a reset keeps by design: the pointer's last place,
    // the chosen pen and line colour with their option buttons, and the
    // heights and colour of parked slot lines.
    reset,
};

// One value of a board: what it belongs to (a line, a label, a button), its
// number there if it is one of several, and which of its values it is.
struct BoardEntry
{
    QString subject;
    int index = -1;
    QLatin1String field;
    std::variant<double, bool, QColor, QString> value;

    // "slot line 3", then "slot line 3 colour".
    QString item() const;
    QString name() const;
    QString shownValue() const;
    bool sameName(const BoardEntry &other) const
    {
        return index == other.index && field == other.field && subject == other.subject;
    }
};

// A board's state as named values, read from the objects on the canvas, the
// tools and the controls, so that a failed comparison names what differs.
class BoardDescription
{
public:
    // Empty, for a board described later.
    BoardDescription() = default;
    explicit BoardDescription(const BoardWindow &form, BoardScope scope = BoardScope::all);


    // What differs from the expected board, one line for each value; numbers
    // may differ by up to the tolerance (with none, 0 and -0 differ too).
    // Empty when nothing differs.
    QString differencesFrom(const BoardDescription &expected, double tolerance = 0) const;
    bool operator==(const BoardDescription &other) const
    {
        return differencesFrom(other).isEmpty();
    }

private:
    std::vector<BoardEntry> entries_;
};

// Fails the test, naming what differs, unless the boards are alike.
#define EXPECT_SAME_BOARD(actual, expected)                                                        \
    do {                                                                                           \
        const QString differs_ = (actual).differencesFrom(expected);                               \
        if (!differs_.isEmpty())                                                                   \
            QFAIL(qPrintable(QLatin1String(#actual " differs from " #expected ":\n") +             \
                             differs_));                                                           \
    } while (false)
