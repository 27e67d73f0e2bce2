#include "Platform.h"
#include "PlatformBoard.h"

#include "DesktopOpenDialogs.h"
#include "DesktopPrintDialogs.h"
#include "DesktopRecoveryStore.h"
#include "DesktopSaveDialogs.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDirIterator>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QWidget>

#include <cerrno>
#include <csignal>

#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Platform {

void prepareProcess()
{
    std::signal(SIGXFSZ, SIG_IGN);
    static QTemporaryDir scratch;
    if (scratch.isValid()) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, scratch.path());
    }
}

qint64 fileSizeLimit()
{
    rlimit limit = {};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return -1;
    return static_cast<qint64>(limit.rlim_cur);
}

// Debian's IPA P fonts (and, where they are installed, the layout's own fonts)
// come through fontconfig.
void loadFonts() {}

// Debian's qt6-translations-l10n; where the language has none, or the system
// speaks English, Qt's own English stays.
void loadQtTranslations()
{
    auto *qt = new QTranslator(QCoreApplication::instance());
    if (qt->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
}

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

bool noticesHaveTitleBars()
{
    return true;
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

std::unique_ptr<PrintDialogs> makePrintDialogs(QWidget &board)
{
    return std::make_unique<DesktopPrintDialogs>(&board);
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

// ~/.config/heikousen/heikousen.conf ($XDG_CONFIG_HOME), made only when
// something is remembered; named in full, since Qt's own settings go elsewhere.
QSettings boardSettings()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QSettings(folder + QStringLiteral("/heikousen/heikousen.conf"), QSettings::IniFormat);
}

const QString universalColorsKey = QStringLiteral("colors/universal");
const QString figureOnGridKey = QStringLiteral("figure/onGrid");

} // namespace

bool rememberedUniversalColors()
{
    return boardSettings().value(universalColorsKey, false).toBool();
}

void rememberUniversalColors(bool universal)
{
    boardSettings().setValue(universalColorsKey, universal);
}

bool rememberedFigureOnGrid()
{
    return boardSettings().value(figureOnGridKey, false).toBool();
}

void rememberFigureOnGrid(bool onGrid)
{
    boardSettings().setValue(figureOnGridKey, onGrid);
}

QString sharingAddress()
{
    return QStringLiteral(BOARD_SITE_URL);
}

QString openingFragment()
{
    return {};
}

std::unique_ptr<RecoveryStore> makeRecoveryStore()
{
    return std::make_unique<DesktopRecoveryStore>();
}

void setHoldsUnkeptWork(bool) {}

namespace {

// A signal only writes a byte (never waiting, and leaving errno as it
// was); the event loop reads it and ends the board.
int endSignals[2] = {-1, -1};
std::function<void()> endingBySystem;

void signalled(int)
{
    const int error = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(endSignals[0], &byte, 1);
    errno = error;
}

} // namespace

void onEndedBySystem(std::function<void()> ending)
{
    endingBySystem = std::move(ending);
    if (endSignals[0] >= 0
        || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, endSignals) != 0)
        return;
    auto *notifier = new QSocketNotifier(endSignals[1], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char bytes[16];
        while (::read(endSignals[1], bytes, sizeof bytes) > 0) {
        }
        if (endingBySystem)
            endingBySystem();
        // Not quit(), which closes the windows first: one that holds unkept
        // work would ask, and a shutdown must not wait for an answer.
        QCoreApplication::exit(0);
    });
    struct sigaction action = {};
    action.sa_handler = signalled;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

} // namespace Platform
