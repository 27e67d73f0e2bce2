#include "SavePicture.h"

#include "platform/Platform.h"
#include "platform/SaveDialogs.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// Why the file could not be written, found from the folder and the file
// (Qt's save file reports a folder it cannot write in as a failed open),
// then the system's own words.
QString reason(const QString &path, const QFileDevice &file, qint64 size, bool cutShort = false)
{
    const QFileInfo folder(QFileInfo(path).absolutePath());
    const QFileInfo target(path);
    const qint64 limit = Platform::fileSizeLimit();
    const bool writeFailed = cutShort || file.error() == QFileDevice::WriteError
        || file.error() == QFileDevice::ResourceError;
    QString why;
    if (!folder.exists())
        why = QStringLiteral("保存先のフォルダーがありません。");
    else if (!folder.isDir())
        why = QStringLiteral("保存先はフォルダーではありません。");
    else if (!folder.isWritable() || file.error() == QFileDevice::PermissionsError)
        why = QStringLiteral("このフォルダーに書き込む権限がありません。");
    // Qt's save file reports a file it may not replace as a write error.
    else if (target.isDir() || (target.exists() && (!target.isWritable() || !writeFailed)))
        why = QStringLiteral("同じ名前のフォルダーかファイルがあり、置き換えられません。");
    else if (writeFailed && limit >= 0 && size > limit)
        why = QStringLiteral("書き込めませんでした。ファイルの大きさの上限（%1 バイト）を超えます。").arg(limit);
    else if (writeFailed)
        why = QStringLiteral("書き込めませんでした。ディスクがいっぱいかもしれません。");
    else
        why = QStringLiteral("このファイル名では保存できません。");
    return QStringLiteral("「%1」に保存できませんでした。\n%2\n（%3）")
        .arg(QDir::toNativeSeparators(path), why, file.errorString());
}

} // namespace

QString proposedPictureFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return QDir::homePath();
    return folder;
}

namespace {

QString proposedPath(const QDateTime &now, const QString &suffix)
{
    const QString folder = proposedPictureFolder();
    const QString name = QStringLiteral("平行線と線分の比-%1.%2")
                             .arg(now.toString(QStringLiteral("yyyy-MM-dd-HHmm")), suffix);
    return QDir(folder).filePath(name);
}

} // namespace

QString proposedPicturePath(const QDateTime &now)
{
    return proposedPath(now, QStringLiteral("png"));
}

QString proposedPrintPagePath(const QDateTime &now)
{
    return proposedPath(now, QStringLiteral("pdf"));
}

std::optional<QString> writePicture(const QByteArray &png, const QString &path)
{
    // Written beside the old file and put in its place only when complete;
    // never straight into it.
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return reason(path, file, png.size());
    // A write cut short by a full disk need not tell the file of an error.
    if (file.write(png) != png.size()) {
        const QString failure = reason(path, file, png.size(), true);
        file.cancelWriting();
        return failure;
    }
    if (!file.commit())
        return reason(path, file, png.size());
    return std::nullopt;
}

bool savePicture(const QByteArray &png, SaveDialogs &dialogs, const QDateTime &now)
{
    return saveBoardFile(png, dialogs, proposedPicturePath(now));
}

// The dialogs name a picture again after, as they do for every other save.
bool savePrintPage(const QByteArray &pdf, SaveDialogs &dialogs, const QDateTime &now)
{
    dialogs.setSaving(SavedFile::printPage);
    const bool saved = saveBoardFile(pdf, dialogs, proposedPrintPagePath(now));
    dialogs.setSaving(SavedFile::picture);
    return saved;
}

bool saveBoardFile(const QByteArray &content, SaveDialogs &dialogs, const QString &proposedPath)
{
    QString path = dialogs.chooseFile(proposedPath);
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + QFileInfo(proposedPath).suffix();
    if (QFileInfo::exists(path) && !dialogs.confirmReplace(path))
        return false;
    if (const auto failure = writePicture(content, path)) {
        dialogs.showFailure(*failure);
        return false;
    }
    return dialogs.written(path);
}
