#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

// Where a running board keeps its recovery copy, a lesson file of the board
// as its last step left it, so that a crash, a killed program or a power cut
// loses nothing that the board had shown still for a moment: on the desktop
// a file of its own in the user's state folder, on the page the browser's
// storage for the site. Each running board has a copy of its own, so two
// boards never write over each other's.
class RecoveryStore
{
public:
    // A copy left by a board that did not end cleanly. Once taken, it is
    // this board's to bring back or discard, and no other board offers it.
    struct LeftCopy
    {
        QByteArray file;
        QDateTime kept;
        QString where; // for a note, where the copy was
    };

    virtual ~RecoveryStore() = default;

    // Puts the lesson file in place of this board's copy, whole or not at
    // all; what went wrong, for the teacher, if it did.
    virtual std::optional<QString> keep(const QByteArray &lessonFile) = 0;
    // This board's copy goes: nothing is left to recover.
    virtual void remove() = 0;

    // The newest copy left by a board that is no longer running, if any.
    virtual std::optional<LeftCopy> takeLeftCopy() = 0;
    // The taken copy goes, brought back or discarded.
    virtual void discardLeftCopy() = 0;
    // The taken copy cannot be read: it is put aside under another name,
    // never deleted; where it went, for a note.
    virtual QString setLeftCopyAside() = 0;
};
