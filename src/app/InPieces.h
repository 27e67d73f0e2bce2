#pragma once

#include <QString>

#include <functional>

class QWidget;

// Runs work too long for one go (a large lesson's picture) in pieces between
// the board's events. The first piece runs at once: work that it finishes is
// done before this returns, as if it had been done in one go. Otherwise,
// until the work is done, the teacher sees its progress (WorkProgress) and
// the board takes no new press, key or drop: nothing new changes what the
// work is making. What was already held still moves and lets go.
//
// `piece` does some of the work and says whether all of it is done; `share`
// tells how much is. `done` follows the last piece; if the window goes
// first, it never comes.
void runInPieces(QWidget &window, const QString &what, std::function<bool()> piece,
                 std::function<double()> share, std::function<void()> done);
