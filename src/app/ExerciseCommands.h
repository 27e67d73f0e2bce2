#pragma once

#include "model/LengthToFind.h"

#include <QObject>

#include <array>

class BoardCommands;
class BoardModel;
class QAction;

// The readout as an exercise, in the board's menu after "長さと比", which
// they need shown: "問題にする" (also on the command bar, and the key X)
// shows B'C' as "x", the length a textbook most often asks for; "x にする長さ"
// chooses which of the four it is, as a tap on a length in the readout
// does; "答えを見る" shows the answer, as a tap on the "x" does. None is a
// step of the history, as showing the readout is none.
class ExerciseCommands : public QObject
{
    Q_OBJECT

public:
    ExerciseCommands(BoardCommands &commands, BoardModel &board, QAction &measure);

    // Shows what the readout asks now, checked or not, and names A'B' as the
    // readout does (AB′ while A' is A); it follows the readout, and is told
    // when the figure changes that naming.
    void follow();

private:
    void ask(bool asked);
    void askFor(std::size_t segment);
    void showAnswer(bool shown);
    void setLengthToFind(const LengthToFind &find);

    BoardModel &board_;
    QAction *ask_ = nullptr;
    std::array<QAction *, 4> lengths_{}; // in the order of Segment
    QAction *answer_ = nullptr;
};
