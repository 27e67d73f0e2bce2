#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// A file that the teacher chose to open. The desktop tells where it is; the
// browser hands over its bytes, as a page never sees the file itself.
struct ChosenFile
{
    QString name;       // without its folder
    QString path;       // where it is, on the desktop; empty on the page
    QByteArray content; // its bytes, on the page
};

// How the teacher chooses a lesson file to open: the desktop's file dialog,
// or the browser's file picker, which answers later. Tests answer in its place.
class OpenDialogs
{
public:
    using Opened = std::function<void(const ChosenFile &file)>;

    virtual ~OpenDialogs() = default;

    // Asks for a file, starting in the folder given where the platform has
    // folders; `opened` is called with the file, and not at all when the
    // teacher cancels.
    virtual void chooseFile(const QString &folder, Opened opened) = 0;
};
