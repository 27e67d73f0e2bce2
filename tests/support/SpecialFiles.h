#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// 平行線.png in Shift_JIS, as a Windows zip or USB stick names a lesson: not UTF-8.
inline constexpr char shiftJisName[] = "\x95\xbd\x8d\x73\x90\xfc.png";

// Writes the bytes to the file of that name, the name's bytes as they are
// (Qt's own files take names as text). False if it could not.
[[nodiscard]] bool writeNamedFile(const QByteArray &name, const QByteArray &bytes);

// Paths that are no regular file, made for a test in a folder of its own:
// a named pipe with no writer and one with a writer holding it open, a
// character device that never ends (/dev/zero), a socket, a folder, and a
// symbolic link to each. Each with the reason the board gives for it.
class SpecialFiles
{
public:
    struct Entry
    {
        QString name;
        QString path;
        QString reason;
    };

    SpecialFiles();
    ~SpecialFiles();

    const std::vector<Entry> &entries() const { return entries_; }

private:
    QTemporaryDir folder_;
    int socket_ = -1;
    int writer_ = -1;
    std::vector<Entry> entries_;
};
