#include "Platform.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

// The desktop's address never changes under the board, and it has no share
// sheet of the kind a tablet has; its clipboard takes the link as text.
namespace Platform {

void onFragmentChanged(std::function<void(const QString &)>) {}

void copyLink(const QString &link, std::function<void(bool)> done)
{
    QGuiApplication::clipboard()->setText(link);
    if (done)
        done(true);
}

bool sharesLinks()
{
    return false;
}

void shareLink(const QString &, const QString &, std::function<void()> failed)
{
    if (failed)
        failed();
}

} // namespace Platform
