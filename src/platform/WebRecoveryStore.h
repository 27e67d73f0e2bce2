#pragma once

#include "RecoveryStore.h"

// Recovery copies in the site's local storage, each under a key of its
// board's own, kept by the page's script (index.html, heikousenRecovery):
// the copy's time and its lesson file in base64. The page holds a Web Lock
// of its board's for as long as it lives, so a copy whose lock nobody holds
// was left by a page that did not end cleanly (a crash, a reload, a closed
// tab, a power cut).
class WebRecoveryStore final : public RecoveryStore
{
public:
    std::optional<QString> keep(const QByteArray &lessonFile) override;
    void remove() override;
    std::optional<LeftCopy> takeLeftCopy() override;
    void discardLeftCopy() override;
    QString setLeftCopyAside() override;
};
