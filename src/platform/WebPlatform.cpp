#include "Platform.h"

#include "WebSaveDialogs.h"

#include "../app/BoardWindow.h"
#include "../app/Notice.h"
#include "../app/Presentation.h"

#include <QClipboard>
#include <QDirIterator>
#include <QGuiApplication>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QFontDatabase>
#include <QWidget>

#include <emscripten/val.h>

namespace {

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

// An icon whose picture is read when it is first drawn. In the page only the
// framed windows' title bars draw it; read at start, its PNG delayed the
// board's first frame by several milliseconds.
class IconReadWhenDrawn : public QIconEngine
{
public:
    explicit IconReadWhenDrawn(const QString &file) : file_(file) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    // The size asked for, in pixels, as the icon's own engine gives it.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return false; }
    QIconEngine *clone() const override { return new IconReadWhenDrawn(file_); }

private:
    const QIcon &icon()
    {
        if (icon_.isNull())
            icon_ = QIcon(file_);
        return icon_;
    }

    QString file_;
    QIcon icon_;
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

// Large enough for a title bar on a screen of two pixels to the page's pixel.
QIcon windowIcon()
{
    return QIcon(new IconReadWhenDrawn(QStringLiteral(":/icons/32x32/apps/" BOARD_APP_ID ".png")));
}

void showBoard(BoardWindow &board, const LaunchOptions &)
{
    setPageTitle(board.windowTitle());
    QObject::connect(&board, &QWidget::windowTitleChanged, &setPageTitle);
    // The page is the board's screen: the board fills it, scaled and centred
    // as in full screen, and follows its size.
    board.presentation().stayFullScreen();
}

void endBoard(QWidget &board)
{
    board.close();
    announceToThePage("boardended");
}

std::unique_ptr<SaveDialogs> makeSaveDialogs(QWidget &board)
{
    return std::make_unique<WebSaveDialogs>(board);
}

void copyPicture(const QImage &picture, QWidget &board)
{
    if (browserTakesPictures()) {
        QGuiApplication::clipboard()->setImage(picture);
        return;
    }
    showNotice(board, QStringLiteral("コピーできません"),
               QStringLiteral("このブラウザーでは、ページから画像をコピーできません。\n"
                              "「画像を保存…」でダウンロードしてください。"));
}

} // namespace Platform
