/*
 * Asks for a PNG through the file dialog and hands over its name and path, leaving the content
 * empty.
 */
#include "DesktopOpenDialogs.h"

#include <QFileDialog>
#include <QFileInfo>

void DesktopOpenDialogs::chooseFile(const QString &folder, Opened opened)
{
    const QString path = QFileDialog::getOpenFileName(window_, QStringLiteral("開く"), folder,
                                                      QStringLiteral("PNG 画像 (*.png)"));
    if (!path.isEmpty())
        opened({QFileInfo(path).fileName(), path, {}});
}
