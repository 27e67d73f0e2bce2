#pragma once

#include <QByteArray>
#include <QString>

class QUrl;

// A file's name as the teacher is shown it: decoded as the system encodes
// names, with a replacement character for each byte that cannot be decoded
// (a Shift_JIS name from a Windows zip). The board opens the file by the
// name's own bytes, never by this.
QString shownFileName(const QByteArray &name);

// The same on one line, for a terminal: every control character, a newline
// or an escape among them, written as an escape (\n, \t, \x1b), and a
// backslash doubled.
QString oneLineFileName(const QByteArray &name);

// The bytes of a local file's name in a dropped URL, as the system gives
// them, valid UTF-8 or not.
QByteArray localFileName(const QUrl &url);
