#include "Platform.h"
#include "PlatformBoard.h"

#include "DesktopOpenDialogs.h"
#include "DesktopSaveDialogs.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDirIterator>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QSettings>
#include <QWidget>

namespace Platform {

// Debian's IPA P fonts (and, where they are installed, the layout's own fonts)
// come through fontconfig.
void loadFonts() {}

// (The folder holds only the icons: a name filter would cost a regular
// expression at every start.)
QIcon windowIcon()
{
    QIcon icon;
    QDirIterator sizes(QStringLiteral(":/icons"), QDir::Files, QDirIterator::Subdirectories);
    while (sizes.hasNext())
        icon.addFile(sizes.next());
    return icon;
}

QIcon noticeIcon()
{
    return QIcon();
}

void showBoard(PlatformBoard &board)
{
    board.openAsLaunched();
}

void endBoard(QWidget &board)
{
    board.close();
    QCoreApplication::quit();
}

std::unique_ptr<SaveDialogs> makeSaveDialogs(QWidget &board)
{
    return std::make_unique<DesktopSaveDialogs>(&board);
}

std::unique_ptr<OpenDialogs> makeOpenDialogs(QWidget &board)
{
    return std::make_unique<DesktopOpenDialogs>(&board);
}

bool repaintsEachMoveAtOnce()
{
    return false;
}

void copyPicture(const QImage &picture)
{
    QGuiApplication::clipboard()->setImage(picture);
}

namespace {

// ~/.config/heikousen/heikousen.conf, made only when something is remembered.
QSettings boardSettings()
{
    return QSettings(QStringLiteral("heikousen"), QStringLiteral("heikousen"));
}

const QString universalColorsKey = QStringLiteral("colors/universal");

} // namespace

bool rememberedUniversalColors()
{
    return boardSettings().value(universalColorsKey, false).toBool();
}

void rememberUniversalColors(bool universal)
{
    boardSettings().setValue(universalColorsKey, universal);
}

QString sharingAddress()
{
    return QStringLiteral(BOARD_SITE_URL);
}

QString openingFragment()
{
    return {};
}

} // namespace Platform
