#pragma once

#include "../app/SaveDialogs.h"

class QWidget;

// The page's saving: the picture is written to the page's own scratch
// folder and handed to the browser as a download, which asks where to put
// it if the browser is set to ask. Nothing waits for a dialog.
class WebSaveDialogs : public SaveDialogs
{
public:
    explicit WebSaveDialogs(QWidget &window);

    QString chooseFile(const QString &proposedPath) override;
    bool confirmReplace(const QString &path) override;
    void showFailure(const QString &message) override;
    void written(const QString &path) override;

private:
    QWidget &window_;
};
