#pragma once

#include <QByteArray>
#include <QString>

// A file's bytes as the board reads a lesson: only from a regular file, and
// at most `atMost` + 1 bytes, so that a file too large shows as one. Anything
// else (a folder, a named pipe, a device, a socket, or a link to one) is
// refused at once with its reason, and nothing waits on an open or a read:
// a pipe put in the file's place between the look and the open cannot block
// either. The path is the name's bytes as the system gives them, which need
// not be valid UTF-8 (a name from a Windows zip or USB stick).
struct ReadBytes
{
    QByteArray bytes;
    QString failure; // empty once read; else why not, in one line, for the teacher
};

ReadBytes readRegularFile(const QByteArray &path, qint64 atMost);

// The bytes of the file that a path as Qt shows it names: those it encodes
// to where such a file is there; else those of the one entry of its folder
// whose name shows as it does (a name that is not UTF-8, which Qt's file
// dialog lists decoded with replacement characters); else those it encodes to.
QByteArray fileNameBytes(const QString &shownPath);
