#include "WebOpenDialogs.h"

#include "../app/LessonFile.h"

#include <QFileDialog>

void WebOpenDialogs::chooseFile(Opened opened)
{
    QFileDialog::getOpenFileContent(
        QStringLiteral("PNG 画像 (*.png)"),
        [opened = std::move(opened)](const QString &fileName, const QByteArray &content) {
            // A cancelled picker answers with no name, or not at all.
            if (!fileName.isEmpty())
                opened(fileName, LessonFile::read(content));
        });
}
