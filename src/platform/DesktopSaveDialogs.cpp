#include "DesktopSaveDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {

QString titleOf(SavedFile saved)
{
    return saved == SavedFile::printPage ? QStringLiteral("印刷用に保存")
                                         : QStringLiteral("画像を保存");
}

} // namespace

DesktopSaveDialogs::DesktopSaveDialogs(QWidget *window) : window_(window) {}

QString DesktopSaveDialogs::chooseFile(const QString &proposedPath)
{
    const QString path = QFileDialog::getSaveFileName(
        window_, titleOf(saving()), proposedPath,
        saving() == SavedFile::printPage ? QStringLiteral("PDF (*.pdf)")
                                         : QStringLiteral("PNG 画像 (*.png)"));
    confirmedByDialog_ = QFileInfo::exists(path) ? path : QString();
    return path;
}

bool DesktopSaveDialogs::confirmReplace(const QString &path)
{
    if (!confirmedByDialog_.isEmpty() && path == confirmedByDialog_)
        return true;
    const auto answer = QMessageBox::question(
        window_, titleOf(saving()),
        QStringLiteral("「%1」はすでにあります。置き換えますか？").arg(QDir::toNativeSeparators(path)),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes;
}

void DesktopSaveDialogs::showFailure(const QString &message)
{
    QMessageBox::warning(window_, titleOf(saving()) + QStringLiteral("できませんでした"), message);
}
