#include "SpecialFiles.h"

#include <QFile>

#include <algorithm>
#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <unistd.h>

bool writeNamedFile(const QByteArray &name, const QByteArray &bytes)
{
    const int descriptor = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (descriptor < 0)
        return false;
    QFile file;
    if (!file.open(descriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return false;
    }
    return file.write(bytes) == bytes.size();
}

SpecialFiles::SpecialFiles()
{
    const QString pipe = folder_.filePath("pipe.png");
    const QString writtenPipe = folder_.filePath("written-pipe.png");
    ::mkfifo(QFile::encodeName(pipe).constData(), 0600);
    ::mkfifo(QFile::encodeName(writtenPipe).constData(), 0600);
    // Opened for reading and writing, a pipe's open never waits.
    writer_ = ::open(QFile::encodeName(writtenPipe).constData(), O_RDWR | O_NONBLOCK);
    const QString socket = folder_.filePath("socket.png");
    socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray socketName = QFile::encodeName(socket);
    std::memcpy(address.sun_path, socketName.constData(),
                std::min(sizeof(address.sun_path) - 1, std::size_t(socketName.size())));
    ::bind(socket_, reinterpret_cast<const sockaddr *>(&address), sizeof(address));
    const QString folder = folder_.filePath("folder.png");
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
    const QString pipeReason = QStringLiteral("名前付きパイプは開けません。");
    entries_ = {{"a named pipe", pipe, pipeReason},
                {"a named pipe with a writer", writtenPipe, pipeReason},
                {"/dev/zero", "/dev/zero", QStringLiteral("デバイスは開けません。")},
                {"a socket", socket, QStringLiteral("ソケットは開けません。")},
                {"a folder", folder, QStringLiteral("フォルダーは開けません。")}};
    for (std::size_t i = 0, count = entries_.size(); i < count; ++i) {
        const Entry target = entries_[i];
        const QString link = folder_.filePath(QStringLiteral("link-%1.png").arg(i));
        QFile::link(target.path, link);
        entries_.push_back({"a link to " + target.name, link, target.reason});
    }
}

SpecialFiles::~SpecialFiles()
{
    if (writer_ >= 0)
        ::close(writer_);
    if (socket_ >= 0)
        ::close(socket_);
}
