#pragma once

#include "platform/OpenDialogs.h"
#include "platform/SaveDialogs.h"

#include <QFileInfo>
#include <QStringList>

// Saves where the test says (an empty path: the teacher cancels), and keeps
// what the board told.
struct SavingTo : SaveDialogs
{
    QString path;
    QStringList failures;

    QString chooseFile(const QString &) override { return path; }
    bool confirmReplace(const QString &) override { return true; }
    void showFailure(const QString &message) override { failures << message; }
};

// Opens the file the test says, read as the desktop reads it.
struct OpeningFrom : OpenDialogs
{
    QString path;

    void chooseFile(const QString &, Opened opened) override
    {
        opened({QFileInfo(path).fileName(), path, {}});
    }
};
