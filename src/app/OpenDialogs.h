#pragma once

#include "Lesson.h"

#include <QString>

#include <functional>

// How the teacher chooses a lesson file to open: the desktop's file dialog,
// or the browser's file picker, which answers later. Tests answer in its place.
class OpenDialogs
{
public:
    using Opened = std::function<void(const QString &fileName, const ReadLesson &read)>;

    virtual ~OpenDialogs() = default;

    // Asks for a file and reads it as a lesson; `opened` is called with
    // what was read, and not at all when the teacher cancels.
    virtual void chooseFile(Opened opened) = 0;
};
