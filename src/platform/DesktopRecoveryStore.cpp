#include "DesktopRecoveryStore.h"
#include "RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

namespace {

// No copy is larger than the largest lesson file the board reads.
constexpr qint64 largestCopy = 64 * 1024 * 1024;

// A lock is another board's for as long as that board runs, however long:
// never stale by its age alone.
std::unique_ptr<QLockFile> lockFor(const QString &copyPath)
{
    QString lockPath = copyPath;
    lockPath.replace(lockPath.size() - 4, 4, QStringLiteral(".lock"));
    auto lock = std::make_unique<QLockFile>(lockPath);
    lock->setStaleLockTime(0);
    return lock;
}

QString copyName(const QString &id)
{
    return QStringLiteral("recovery-%1.png").arg(id);
}

} // namespace

QString DesktopRecoveryStore::defaultFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::home().filePath(QStringLiteral(".local/state"));
    return QDir(state).filePath(QStringLiteral("heikousen"));
}

DesktopRecoveryStore::DesktopRecoveryStore(QString folder)
    : folder_(std::move(folder)),
      id_(QStringLiteral("%1-%2")
              .arg(QCoreApplication::applicationPid())
              .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')))
{
}

DesktopRecoveryStore::~DesktopRecoveryStore() = default;

QString DesktopRecoveryStore::copyPath() const
{
    return QDir(folder_).filePath(copyName(id_));
}

// Made with the first copy: a board that never has anything to keep
// writes nothing at all.
bool DesktopRecoveryStore::lockOwnCopy()
{
    if (ownLock_)
        return true;
    if (!QDir().mkpath(folder_))
        return false;
    auto lock = lockFor(copyPath());
    if (!lock->tryLock(0))
        return false;
    ownLock_ = std::move(lock);
    return true;
}

std::optional<QString> DesktopRecoveryStore::keep(const QByteArray &lessonFile)
{
    if (!lockOwnCopy())
        return QStringLiteral("「%1」を作れませんでした。").arg(QDir::toNativeSeparators(folder_));
    // Written beside the copy and put in its place only when complete, so
    // that a crash or a power cut in the middle leaves the last copy whole.
    QSaveFile file(copyPath());
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly) || file.write(lessonFile) != lessonFile.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return why;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

void DesktopRecoveryStore::remove()
{
    if (!ownLock_)
        return;
    QFile::remove(copyPath());
    ownLock_.reset();
}

std::optional<RecoveryStore::LeftCopy> DesktopRecoveryStore::takeLeftCopy()
{
    letGoOfLeftCopy();
    const QFileInfoList copies = QDir(folder_).entryInfoList(
        {QStringLiteral("recovery-*.png")}, QDir::Files | QDir::Hidden, QDir::Time);
    for (const QFileInfo &copy : copies) {
        if (copy.fileName() == copyName(id_) || copy.isSymLink() || !copy.isFile())
            continue;
        auto lock = lockFor(copy.filePath());
        if (!lock->tryLock(0))
            continue; // its board still runs
        const ReadBytes file = readRegularFile(QFile::encodeName(copy.filePath()), largestCopy);
        if (!file.failure.isEmpty())
            continue;
        leftLock_ = std::move(lock);
        leftPath_ = copy.filePath();
        return LeftCopy{file.bytes, copy.lastModified(), leftPath_};
    }
    return std::nullopt;
}

void DesktopRecoveryStore::discardLeftCopy()
{
    if (!leftPath_.isEmpty())
        QFile::remove(leftPath_);
    letGoOfLeftCopy();
}

QString DesktopRecoveryStore::setLeftCopyAside()
{
    if (leftPath_.isEmpty())
        return {};
    const QFileInfo copy(leftPath_);
    QString aside = copy.dir().filePath(QStringLiteral("unreadable-") + copy.fileName());
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = copy.dir().filePath(QStringLiteral("unreadable-%1-%2").arg(n).arg(copy.fileName()));
    if (!QFile::rename(leftPath_, aside))
        aside.clear();
    letGoOfLeftCopy();
    return aside;
}

void DesktopRecoveryStore::letGoOfLeftCopy()
{
    leftLock_.reset();
    leftPath_.clear();
}
