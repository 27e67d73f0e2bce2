#pragma once

#include <QString>

// What a save writes: the board's picture, or its page to print (a PDF).
enum class SavedFile { picture, printPage };

// How saving the board's picture talks to the teacher: where to save it,
// whether to replace a file that is there, and what went wrong. The desktop
// answers with its file dialog and message boxes, the web page with the
// browser's download; tests answer in its place.
class SaveDialogs
{
public:
    virtual ~SaveDialogs() = default;

    // What the saves from now on write, which the dialogs name; a picture
    // until told otherwise.
    void setSaving(SavedFile saved) { saving_ = saved; }
    SavedFile saving() const { return saving_; }

    // The file to save to, proposed first; empty when the teacher cancels.
    virtual QString chooseFile(const QString &proposedPath) = 0;
    // Whether to replace the file that is at the path.
    virtual bool confirmReplace(const QString &path) = 0;
    virtual void showFailure(const QString &message) = 0;
    // The picture is whole in the file: where the file is all the teacher
    // gets (the desktop), nothing is left to do. False if the teacher does
    // not get it after all (the page could not hand it to the browser).
    virtual bool written(const QString &path)
    {
        (void)path;
        return true;
    }

private:
    SavedFile saving_ = SavedFile::picture;
};
