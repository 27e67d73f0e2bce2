#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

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
