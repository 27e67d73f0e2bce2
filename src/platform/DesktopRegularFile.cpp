/*
 * Reads a regular file into memory up to a limit, giving a message for the user in place of the
 * bytes on failure, and finds the on-disk bytes of a name known only as decoded text. The kind of
 * file is checked before opening and again on the descriptor, since the path may lead elsewhere by
 * then.
 */
#include "RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString notAFile(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("フォルダーは開けません。");
    if (S_ISFIFO(mode))
        return QStringLiteral("名前付きパイプは開けません。");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("デバイスは開けません。");
    if (S_ISSOCK(mode))
        return QStringLiteral("ソケットは開けません。");
    return QStringLiteral("普通のファイルではないため開けません。");
}

QString cannotRead(int error)
{
    QString why;
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        why = QStringLiteral("ファイルがありません");
        break;
    case EACCES:
    case EPERM:
        why = QStringLiteral("読む権限がありません");
        break;
    default:
        why = QString::fromLocal8Bit(std::strerror(error));
    }
    return QStringLiteral("ファイルを読めませんでした（%1）。").arg(why);
}

} // namespace

ReadBytes readRegularFile(const QByteArray &path, qint64 atMost)
{
    struct stat info = {};
    if (::stat(path.constData(), &info) != 0)
        return {{}, cannotRead(errno)};
    if (!S_ISREG(info.st_mode))
        return {{}, notAFile(info.st_mode)};
    // O_NONBLOCK keeps the open from waiting for a writer should a pipe have taken the path's
    // place since stat().
    const int descriptor = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return {{}, cannotRead(errno)};
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        const QString failure = notAFile(info.st_mode);
        ::close(descriptor);
        return {{}, failure};
    }
    QFile file;
    // Once this succeeds the QFile closes the descriptor; until then each way out must close it.
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return {{}, cannotRead(EIO)};
    }
    // One byte past the limit tells a longer file from one that just fits: with atMost 10, 11
    // bytes mean too long.
    ReadBytes read{file.read(atMost + 1), {}};
    if (file.error() != QFileDevice::NoError)
        return {{}, cannotRead(EIO)};
    return read;
}

QByteArray fileNameBytes(const QString &shownPath)
{
    const QByteArray encoded = QFile::encodeName(shownPath);
    struct stat info = {};
    // lstat() finds a symbolic link itself, even one whose target is gone.
    if (::lstat(encoded.constData(), &info) == 0)
        return encoded;
    const QFileInfo shown(shownPath);
    const QByteArray folder = QFile::encodeName(shown.absolutePath());
    DIR *entries = ::opendir(folder.constData());
    if (!entries)
        return encoded;
    QByteArray found;
    int matches = 0;
    while (const dirent *entry = ::readdir(entries))
        if (QFile::decodeName(entry->d_name) == shown.fileName()) {
            found = folder + '/' + entry->d_name;
            ++matches;
        }
    ::closedir(entries);
    // Different bytes can decode to the same text; with two matches neither is picked, and the
    // plain encoding is returned.
    return matches == 1 ? found : encoded;
}
