#pragma once

#include "SaveDialogs.h"

#include <functional>

// The page's saving: the picture is written to the page's own scratch
// folder and handed to the browser as a download, which asks where to put
// it if the browser is set to ask. Nothing waits for a dialog.
class WebSaveDialogs : public SaveDialogs
{
public:
    // How the page tells the teacher something: a notice over the board.
    using ShowNotice = std::function<void(const QString &title, const QString &text)>;

    explicit WebSaveDialogs(ShowNotice showNotice);

    QString chooseFile(const QString &proposedPath) override;
    bool confirmReplace(const QString &path) override;
    void showFailure(const QString &message) override;
    bool written(const QString &path) override;

private:
    ShowNotice showNotice_;
};
