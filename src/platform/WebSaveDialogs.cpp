#include "WebSaveDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <emscripten/val.h>

namespace {

// A download through the browser, which puts the file in its downloads folder
// or asks where, as it is set to, in every browser alike. (Qt's own
// QFileDialog::saveFileContent asks for a place with the file-system picker
// where the browser has one, and downloads elsewhere.)
void download(const QByteArray &content, const QString &fileName, const std::string &type)
{
    using emscripten::val;
    const val bytes = val::global("Uint8Array").new_(val(emscripten::typed_memory_view(
        static_cast<std::size_t>(content.size()), reinterpret_cast<const unsigned char *>(content.data()))));
    val parts = val::array();
    parts.call<void>("push", bytes);
    val options = val::object();
    options.set("type", type);
    const val url = val::global("URL").call<val>("createObjectURL", val::global("Blob").new_(parts, options));
    val link = val::global("document").call<val>("createElement", std::string("a"));
    link.set("href", url);
    link.set("download", fileName.toStdString());
    val body = val::global("document")["body"];
    body.call<void>("appendChild", link);
    link.call<void>("click");
    body.call<void>("removeChild", link);
    // Let go of once the browser has surely taken the file.
    val::global("setTimeout")(val::global("URL")["revokeObjectURL"].call<val>("bind", val::global("URL"), url),
                              60000);
}

} // namespace

WebSaveDialogs::WebSaveDialogs(ShowNotice showNotice) : showNotice_(std::move(showNotice)) {}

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
    showNotice_(saving() == SavedFile::printPage ? QStringLiteral("印刷用に保存できませんでした")
                                                 : QStringLiteral("画像を保存できませんでした"),
                message);
}

bool WebSaveDialogs::written(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showFailure(file.errorString());
        return false;
    }
    download(file.readAll(), QFileInfo(path).fileName(),
             saving() == SavedFile::printPage ? "application/pdf" : "image/png");
    file.close();
    file.remove();
    return true;
}
