#include "WebOpenDialogs.h"

#include <QFileDialog>

// The page has no folders to start in.
void WebOpenDialogs::chooseFile(const QString &, Opened opened)
{
    QFileDialog::getOpenFileContent(
        QStringLiteral("PNG 画像 (*.png)"),
        [opened = std::move(opened)](const QString &fileName, const QByteArray &content) {
            // A cancelled picker answers with no name, or not at all.
            if (!fileName.isEmpty())
                opened({fileName, {}, content});
        });
}
