#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

class BoardWindow;
class Question;
class RecoveryStore;

// Keeps a recovery copy of the board, so that a crash, a killed program or
// a power cut loses nothing but what the last moment did: after every step,
// once the board has been still for a moment (never while a button is held,
// never on the path of a move), the board is written as a lesson file to
// the store. A board that is kept (as it opened, saved, a lesson opened)
// has no copy, and a clean end removes it.
//
// At the start, a copy left by a board that did not end cleanly is offered
// back; bringing it back is one step, which undo takes back. One that cannot
// be read is set aside with a note, and the board starts as usual.
class RecoveryCopy : public QObject
{
    Q_OBJECT

public:
    // How long the board is still before its copy is written, and how long
    // a stream of quick steps may put it off at most.
    static constexpr int stillMs = 1000;
    static constexpr int longestDelayMs = 10'000;

    RecoveryCopy(BoardWindow &board, std::unique_ptr<RecoveryStore> store);
    ~RecoveryCopy() override;

    // Offers a copy that a board left, if there is one.
    void offerLeftCopy();
    // The question that offers it, while it is open.
    Question *offer() const;
    // Writes the copy now, if the board holds work that nothing has kept
    // (else removes it); false if it could not be written.
    bool keepNow();

private:
    void stepped();
    void keptChanged();
    void keepWhenStill();

    BoardWindow &board_;
    std::unique_ptr<RecoveryStore> store_;
    QTimer still_;
    QTimer longest_;
    QPointer<Question> offer_;
    bool failureTold_ = false;
    bool ended_ = false; // cleanly: nothing is left to keep
};
