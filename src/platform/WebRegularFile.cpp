#include "RegularFile.h"

#include <QFile>
#include <QFileInfo>

// The page's files are its own scratch files, and what the browser hands over.
ReadBytes readRegularFile(const QByteArray &path, qint64 atMost)
{
    QFile file(QFile::decodeName(path));
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("ファイルを読めませんでした（%1）。").arg(file.errorString())};
    return {file.read(atMost + 1), {}};
}

QByteArray fileNameBytes(const QString &shownPath)
{
    return QFile::encodeName(shownPath);
}
