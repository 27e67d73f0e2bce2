#include "DesktopOpenDialogs.h"

#include "../app/LessonFile.h"
#include "../app/SavePicture.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>

void DesktopOpenDialogs::chooseFile(Opened opened)
{
    // Where the board proposes to save, so that the lesson saved last is at hand.
    const QString folder = QFileInfo(proposedPicturePath(QDateTime::currentDateTime())).path();
    const QString path = QFileDialog::getOpenFileName(window_, QStringLiteral("開く"), folder,
                                                      QStringLiteral("PNG 画像 (*.png)"));
    if (!path.isEmpty())
        opened(QFileInfo(path).fileName(), LessonFile::readFile(path));
}
