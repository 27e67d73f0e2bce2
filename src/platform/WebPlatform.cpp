#include "Platform.h"

#include "web/PageFrame.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QPointer>
#include <QWidget>

#include <emscripten/val.h>

namespace {

// The page's one frame around the board, while the board is shown.
QPointer<PageFrame> page;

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

} // namespace

namespace Platform {

// The subsets of the faces the board names, compiled in under :/fonts/board
// (see Platform.cmake): the browser's fonts are out of Qt's reach.
void loadFonts()
{
    QDirIterator fonts(QStringLiteral(":/fonts/board"), {QStringLiteral("*.ttf")}, QDir::Files);
    while (fonts.hasNext())
        QFontDatabase::addApplicationFont(fonts.next());
}

void showBoard(QWidget &board)
{
    setPageTitle(board.windowTitle());
    QObject::connect(&board, &QWidget::windowTitleChanged, &setPageTitle);
    page = new PageFrame(board);
    // The board is the page's content for as long as it lives.
    QObject::connect(&board, &QObject::destroyed, page, &QObject::deleteLater);
    page->showFullScreen();
}

void endBoard(QWidget &)
{
    if (page)
        page->close();
    announceToThePage("boardended");
}

} // namespace Platform
