#include "Platform.h"
#include "PlatformBoard.h"

#include "PrintDialogs.h"
#include "WebOpenDialogs.h"
#include "WebReader.h"
#include "WebRecoveryStore.h"
#include "WebSaveDialogs.h"

#include <QClipboard>
#include <QDirIterator>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QFontDatabase>
#include <QWidget>

#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <functional>

// The page's local storage, which a browser may refuse (a private window,
// storage turned off): then nothing is remembered.
EM_JS(int, storedUniversalColors, (), {
    try {
        return window.localStorage.getItem('heikousen.colors.universal') === '1' ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, storeUniversalColors, (int universal), {
    try {
        window.localStorage.setItem('heikousen.colors.universal', universal ? '1' : '0');
    } catch (e) {
    }
});

EM_JS(int, storedFigureOnGrid, (), {
    try {
        return window.localStorage.getItem('heikousen.figure.onGrid') === '1' ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, storeFigureOnGrid, (int onGrid), {
    try {
        window.localStorage.setItem('heikousen.figure.onGrid', onGrid ? '1' : '0');
    } catch (e) {
    }
});

namespace {

// The one board that the page shows, from its showing on.
PlatformBoard *shownBoard = nullptr;

void showNoticeOnPage(const QString &title, const QString &text)
{
    if (shownBoard)
        shownBoard->showNotice(title, text);
}

// Tells the page's own script (index.html) that the board has ended.
void announceToThePage(const char *eventName)
{
    emscripten::val window = emscripten::val::global("window");
    window.call<void>("dispatchEvent", emscripten::val::global("Event").new_(std::string(eventName)));
}

// The browser shows the page's title on its tab, in its history and on the
// installed app's window.
void setPageTitle(const QString &title)
{
    emscripten::val::global("document").set("title", title.toStdString());
}

// Pictures reach the system clipboard only through the browser's
// asynchronous clipboard, on a secure (https or local) page.
bool browserTakesPictures()
{
    using emscripten::val;
    const val window = val::global("window");
    const val clipboard = val::global("navigator")["clipboard"];
    return window["isSecureContext"].as<bool>() && !window["ClipboardItem"].isUndefined() &&
           !clipboard.isUndefined() && !clipboard["write"].isUndefined();
}

// What the board does as the page goes (a reload, a closed tab): the page's
// script calls it on the page's pagehide.
std::function<void()> endingOfThePage;

void pageGoes()
{
    if (endingOfThePage)
        endingOfThePage();
}

} // namespace

EMSCRIPTEN_BINDINGS(board_page)
{
    emscripten::function("heikousenPageGoes", &pageGoes);
}

namespace Platform {

// The page has no file-size limit and writes only its own scratch files.
void prepareProcess() {}

qint64 fileSizeLimit()
{
    return -1;
}

// The subsets of the faces the board names, compiled in under :/fonts/board
// (see Platform.cmake): the browser's fonts are out of Qt's reach.
void loadFonts()
{
    // Only the fonts are there: a name filter would cost a regular expression.
    QDirIterator fonts(QStringLiteral(":/fonts/board"), QDir::Files);
    while (fonts.hasNext())
        QFontDatabase::addApplicationFont(fonts.next());
}

void loadQtTranslations() {}

// The board fills the page and has no title bar; its notices have one.
QIcon windowIcon()
{
    return QIcon();
}

bool noticesHaveTitleBars()
{
    return false;
}

void showBoard(PlatformBoard &board)
{
    shownBoard = &board;
    setPageTitle(board.window().windowTitle());
    QObject::connect(&board.window(), &QWidget::windowTitleChanged, &setPageTitle);
    // The page is the board's screen: the board fills it, scaled and centred
    // as in full screen, and follows its size.
    board.stayFullScreen();
    WebReader::follow(board.window());
}

void endBoard(QWidget &board)
{
    board.close();
    announceToThePage("boardended");
}

// Made with the board window, before the page shows it: its notices go to
// the board that is shown by the time it has any.
std::unique_ptr<SaveDialogs> makeSaveDialogs(QWidget &)
{
    return std::make_unique<WebSaveDialogs>(&showNoticeOnPage);
}

std::unique_ptr<PrintDialogs> makePrintDialogs(QWidget &)
{
    return nullptr;
}

std::unique_ptr<OpenDialogs> makeOpenDialogs(QWidget &)
{
    return std::make_unique<WebOpenDialogs>();
}

bool repaintsEachMoveAtOnce()
{
    return true;
}

void copyPicture(const QImage &picture)
{
    if (browserTakesPictures()) {
        QGuiApplication::clipboard()->setImage(picture);
        return;
    }
    showNoticeOnPage(QStringLiteral("コピーできません"),
                     QStringLiteral("このブラウザーでは、ページから画像をコピーできません。\n"
                                    "「画像を保存…」でダウンロードしてください。"));
}

bool rememberedUniversalColors()
{
    return storedUniversalColors() != 0;
}

void rememberUniversalColors(bool universal)
{
    storeUniversalColors(universal ? 1 : 0);
}

bool rememberedFigureOnGrid()
{
    return storedFigureOnGrid() != 0;
}

void rememberFigureOnGrid(bool onGrid)
{
    storeFigureOnGrid(onGrid ? 1 : 0);
}

// The page's own address, without the fragment it was opened with.
QString sharingAddress()
{
    const std::string href = emscripten::val::global("location")["href"].as<std::string>();
    QString address = QString::fromStdString(href);
    const qsizetype hash = address.indexOf(u'#');
    if (hash >= 0)
        address.truncate(hash);
    return address;
}

// Read as text only; the board parses it as numbers and shows none of it.
QString openingFragment()
{
    const std::string hash = emscripten::val::global("location")["hash"].as<std::string>();
    QString fragment = QString::fromStdString(hash);
    if (fragment.startsWith(u'#'))
        fragment.remove(0, 1);
    return fragment;
}

std::unique_ptr<RecoveryStore> makeRecoveryStore()
{
    return std::make_unique<WebRecoveryStore>();
}

// The browser's own leave warning, before a tab with unkept work closes or reloads.
void setHoldsUnkeptWork(bool unkept)
{
    emscripten::val recovery = emscripten::val::global("heikousenRecovery");
    if (!recovery.isUndefined())
        recovery.set("unkept", unkept);
}

// The page cannot stop a tab from going once the teacher has left it: the
// copy is kept as it goes.
void onEndedBySystem(std::function<void()> ending)
{
    endingOfThePage = std::move(ending);
}

} // namespace Platform
