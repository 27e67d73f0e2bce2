#pragma once

#include "Lesson.h"

#include <QByteArray>
#include <QString>

class QImage;
struct ChosenFile;

// A lesson file is the board's picture as a PNG file that also holds the
// lesson, as text under its own keyword: any program shows the picture, and
// the board opens it again as the board.
namespace LessonFile {

// The largest file the board reads at all.
inline constexpr qint64 largestFile = 64 * 1024 * 1024;

// The PNG file of the picture with the lesson inside, or with the picture
// alone where the lesson is larger than the board reads back (`fits` false).
QByteArray picture(const QImage &picture, const Lesson &lesson, bool *fits = nullptr);

// The lesson in a lesson file's bytes, or why there is none.
ReadLesson read(QByteArrayView file);
// The same from a file on disk, read only up to its bound, and only from a
// regular file: a folder, a pipe or a device is refused at once.
ReadLesson readFile(const QString &path);
// The same by the name's bytes as the system gives them, valid UTF-8 or not.
ReadLesson readNamedFile(const QByteArray &path);
// The same from a file that the teacher chose: from its bytes where the
// browser handed them over, else from the disk, by the bytes of its name
// (Qt's file dialog shows a name that is not UTF-8 decoded).
ReadLesson readChosen(const ChosenFile &file);

} // namespace LessonFile
