#include "WebRecoveryStore.h"

#include <emscripten/val.h>

#include <string>

namespace {

emscripten::val recovery()
{
    return emscripten::val::global("heikousenRecovery");
}

bool pageKeepsCopies()
{
    return !recovery().isUndefined();
}

} // namespace

// A board too large for the browser's storage is told so by the board, once.
std::optional<QString> WebRecoveryStore::keep(const QByteArray &lessonFile)
{
    if (!pageKeepsCopies())
        return QStringLiteral("このページでは控えを残せません。");
    const std::string failure =
        recovery().call<std::string>("keep", lessonFile.toBase64().toStdString());
    if (failure.empty())
        return std::nullopt;
    return QStringLiteral("ブラウザーの保存領域に入りきりませんでした（%1）。")
        .arg(QString::fromStdString(failure));
}

void WebRecoveryStore::remove()
{
    if (pageKeepsCopies())
        recovery().call<void>("remove");
}

std::optional<RecoveryStore::LeftCopy> WebRecoveryStore::takeLeftCopy()
{
    if (!pageKeepsCopies())
        return std::nullopt;
    const emscripten::val left = recovery().call<emscripten::val>("left");
    if (left.isNull() || left.isUndefined())
        return std::nullopt;
    const QByteArray file =
        QByteArray::fromBase64(QByteArray::fromStdString(left["file"].as<std::string>()));
    return LeftCopy{file, QDateTime::fromMSecsSinceEpoch(qint64(left["time"].as<double>())),
                    QString::fromStdString(left["key"].as<std::string>())};
}

void WebRecoveryStore::discardLeftCopy()
{
    if (pageKeepsCopies())
        recovery().call<void>("discardLeft");
}

QString WebRecoveryStore::setLeftCopyAside()
{
    if (!pageKeepsCopies())
        return {};
    return QString::fromStdString(recovery().call<std::string>("setLeftAside"));
}
