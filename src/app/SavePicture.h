#pragma once

#include <QString>

#include <optional>

class QByteArray;
class QDateTime;
class SaveDialogs;

// The folder that pictures of the board are proposed to go to: the
// pictures folder, or home.
QString proposedPictureFolder();

// Where a picture of the board taken at `now` is proposed to go: in the
// proposed folder, named after the lesson's date and time.
QString proposedPicturePath(const QDateTime &now);
// The same for the page to print, a PDF file.
QString proposedPrintPagePath(const QDateTime &now);

// Writes the picture's PNG file, whole or not at all: a file that is
// there stays as it was unless the new one is complete. Returns what went
// wrong, for the teacher, if it did.
std::optional<QString> writePicture(const QByteArray &png, const QString &path);

// Asks where to save, asks before replacing a file, writes, and tells any
// failure. True once the file is written.
bool savePicture(const QByteArray &png, SaveDialogs &dialogs, const QDateTime &now);
// The same for the page to print, a PDF file.
bool savePrintPage(const QByteArray &pdf, SaveDialogs &dialogs, const QDateTime &now);
// The same for any file of the board, proposed at the path; a name chosen
// without a suffix takes the proposed one's.
bool saveBoardFile(const QByteArray &content, SaveDialogs &dialogs, const QString &proposedPath);
