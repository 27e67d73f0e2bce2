#include "Platform.h"
#include "PlatformBoard.h"

#include "WebOpenDialogs.h"
#include "WebSaveDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QDirIterator>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QTimer>
#include <QFontDatabase>
#include <QWidget>

#include <functional>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/val.h>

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

// Runs a task once the window's first frame is on the screen: after its first
// paint, in a task of its own after the browser's next frame, so that the
// page's loading does not wait on it.
class AfterFirstFrame : public QObject
{
public:
    AfterFirstFrame(QWidget &window, std::function<void()> task) : QObject(&window), task_(std::move(task))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            emscripten_request_animation_frame(&AfterFirstFrame::frameBegun, this);
        }
        return false;
    }

private:
    static EM_BOOL frameBegun(double, void *self)
    {
        auto *after = static_cast<AfterFirstFrame *>(self);
        QTimer::singleShot(0, after, [after] {
            after->task_();
            after->deleteLater();
        });
        return EM_FALSE;
    }

    std::function<void()> task_;
};

} // namespace

namespace Platform {

// The subsets of the faces the board names, compiled in under :/fonts/board
// (see Platform.cmake): the browser's fonts are out of Qt's reach.
void loadFonts()
{
    // Only the fonts are there: a name filter would cost a regular expression.
    QDirIterator fonts(QStringLiteral(":/fonts/board"), QDir::Files);
    while (fonts.hasNext())
        QFontDatabase::addApplicationFont(fonts.next());
}

// The board fills the page and has no title bar; its notices have one.
QIcon windowIcon()
{
    return QIcon();
}

void showBoard(PlatformBoard &board)
{
    shownBoard = &board;
    setPageTitle(board.window().windowTitle());
    QObject::connect(&board.window(), &QWidget::windowTitleChanged, &setPageTitle);
    // The page is the board's screen: the board fills it, scaled and centred
    // as in full screen, and follows its size.
    board.stayFullScreen();
    // The notices' title bars show the application's icon. Qt reads and
    // encodes it as soon as it reaches a window, which at start-up held back
    // the first frame by some ten milliseconds; so it comes after that frame. Large enough for a
    // title bar on a screen of two pixels to the page's pixel.
    new AfterFirstFrame(board.window(), [] {
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/32x32/apps/" BOARD_APP_ID ".png")));
    });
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

std::unique_ptr<OpenDialogs> makeOpenDialogs(QWidget &)
{
    return std::make_unique<WebOpenDialogs>();
}

void pointerMoveHandled(QWidget &)
{
    if (shownBoard)
        shownBoard->repaintNow();
}

void copyPicture(const QImage &picture, QWidget &)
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

} // namespace Platform
