#pragma once

#include "SaveDialogs.h"

class QWidget;

// The desktop's file dialog and message boxes, over the board's window.
class DesktopSaveDialogs : public SaveDialogs
{
public:
    explicit DesktopSaveDialogs(QWidget *window);

    QString chooseFile(const QString &proposedPath) override;
    bool confirmReplace(const QString &path) override;
    void showFailure(const QString &message) override;

private:
    QWidget *window_;
    // The file dialog asks before it returns a file that is there; that
    // file needs no second question.
    QString confirmedByDialog_;
};
