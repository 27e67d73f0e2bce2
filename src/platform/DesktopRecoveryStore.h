#pragma once

#include "RecoveryStore.h"

#include <QLockFile>
#include <QString>

#include <memory>

// Recovery copies as files in a folder (the user's state folder, by
// default): recovery-ID.png, written through QSaveFile, beside the lock
// file recovery-ID.lock that its board holds while it runs. A copy whose
// lock no running program holds was left by a board that did not end
// cleanly.
class DesktopRecoveryStore final : public RecoveryStore
{
public:
    // $XDG_STATE_HOME/heikousen, else ~/.local/state/heikousen.
    static QString defaultFolder();

    explicit DesktopRecoveryStore(QString folder = defaultFolder());
    ~DesktopRecoveryStore() override;

    std::optional<QString> keep(const QByteArray &lessonFile) override;
    void remove() override;
    std::optional<LeftCopy> takeLeftCopy() override;
    void discardLeftCopy() override;
    QString setLeftCopyAside() override;

    // This board's copy, written or not.
    QString copyPath() const;

private:
    bool lockOwnCopy();
    void letGoOfLeftCopy();

    QString folder_;
    QString id_;
    std::unique_ptr<QLockFile> ownLock_;
    std::unique_ptr<QLockFile> leftLock_;
    QString leftPath_;
};
