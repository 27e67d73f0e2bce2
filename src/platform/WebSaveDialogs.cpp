#include "WebSaveDialogs.h"

#include "../app/Notice.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

WebSaveDialogs::WebSaveDialogs(QWidget &window) : window_(window) {}

// The proposed name, in the page's scratch folder; the browser's download
// gives the file its place.
QString WebSaveDialogs::chooseFile(const QString &proposedPath)
{
    return QDir::temp().filePath(QFileInfo(proposedPath).fileName());
}

// The scratch file is the page's own, left from an earlier save at most.
bool WebSaveDialogs::confirmReplace(const QString &)
{
    return true;
}

void WebSaveDialogs::showFailure(const QString &message)
{
    showNotice(window_, QStringLiteral("画像を保存できませんでした"), message);
}

void WebSaveDialogs::written(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showFailure(file.errorString());
        return;
    }
    QFileDialog::saveFileContent(file.readAll(), QFileInfo(path).fileName());
    file.close();
    file.remove();
}
