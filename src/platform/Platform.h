#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

class OpenDialogs;
class PlatformBoard;
class PrintDialogs;
class RecoveryStore;
class QIcon;
class QImage;
class QWidget;
class QString;
class SaveDialogs;

// What differs between the desktop program and the web page, in one place.
// Exactly one implementation is built in, chosen by CMake: DesktopPlatform.cpp
// or WebPlatform.cpp. Everything above it is the same on both. Of the board
// it knows only what PlatformBoard offers, which main() hands to showBoard.
namespace Platform {

// Readies the process, once the application object is made and before
// any window. On the desktop a file-size limit (ulimit -f) then comes back
// as a write error, which saving tells, not as the signal that would end
// the board in the middle of a save; and what Qt's file dialogs keep of the
// teacher's folders (Qt writes it with no way to turn it off) goes to a
// scratch folder that goes with the program, so that the board writes
// nothing but what it says it writes.
void prepareProcess();

// The largest file the process may write, in bytes; -1 for no limit.
qint64 fileSizeLimit();

// Makes the faces that BoardFonts names available. The desktop has them
// installed; the page has no system fonts and brings its own. Call it after
// the application object is made and before the board window is.
void loadFonts();

// Qt's own words (its file dialogs' and message boxes' buttons and labels)
// in the system's language: on the desktop Qt's translations as the system
// has them installed; on the page none, which shows none of Qt's dialogs.
// Call it once the application object is made, before any window.
void loadQtTranslations();

// The board window's icon, compiled in: on the desktop every packaged size,
// for the window manager, the task bar and the dock. In the page none (the
// page's own icon comes from its manifest): the board has no title bar there.
QIcon windowIcon();

// Whether a notice has a title bar: on the desktop the window manager's; in
// the page none, since Qt would draw it with a close box of a fingertip's
// third and its own icon, and the notice's title stands inside it instead.
bool noticesHaveTitleBars();

// Shows the board window: on the desktop as a window of its own, or full
// screen as the launch options ask; in the page filling the page, scaled to
// fit it and centred. The page shows this board from then on: its notices
// and its repaints after pointer moves are this board's.
void showBoard(PlatformBoard &board);

// What "終了" does: the desktop program closes the window and quits; the page
// leaves a notice that the board has ended, with a way to open it again (a
// page cannot close its own tab).
void endBoard(QWidget &board);

// How saving the picture asks and tells, over the board's window: the
// desktop's file dialog, or the page's download.
std::unique_ptr<SaveDialogs> makeSaveDialogs(QWidget &board);

// How the board prints, over its window: the desktop's print dialog. None
// on the page, which has no print support (its page to print downloads as
// a PDF, as the picture does).
std::unique_ptr<PrintDialogs> makePrintDialogs(QWidget &board);

// How a lesson file is chosen to open: the desktop's file dialog, or the
// browser's file picker.
std::unique_ptr<OpenDialogs> makeOpenDialogs(QWidget &board);

// Whether the board repaints what a pointer move on the canvas changed at
// once, as it handles the move. The page does, within the browser's task for
// the move rather than in tasks of their own after it: the browser sends at
// most one move a frame, and each task that Qt's event loop asks of it has
// a price of its own. The desktop leaves the repaint to its event loop,
// which comes to it after any moves already waiting.
bool repaintsEachMoveAtOnce();

// Puts the board's picture on the clipboard, or tells the teacher, over the
// board's window, why it cannot: a browser may keep its clipboard to itself.
void copyPicture(const QImage &picture);

// Whether the board shows its inks in the universal colours, as the teacher
// last chose: on the desktop in the user's settings, on the page in its local
// storage. A board whose colours were never changed has nothing remembered,
// and shows them as they are.
bool rememberedUniversalColors();
void rememberUniversalColors(bool universal);

// Whether drags put the figure on the grid, as the teacher last chose,
// remembered where the colours are; nothing remembered is off.
bool rememberedFigureOnGrid();
void rememberFigureOnGrid(bool onGrid);

// Where the published page is, for a link that opens the board with a figure:
// on the page its own address; on the desktop the address that the build
// names, or empty, and then the board offers no sharing.
QString sharingAddress();

// The fragment of the address the page was opened at, without its '#';
// empty on the desktop.
QString openingFragment();

// Calls `changed` with the new fragment (without its '#') whenever the
// page's address changes in its fragment alone, as when a second shared
// link is opened in the tab that shows the board; never on the desktop.
void onFragmentChanged(std::function<void(const QString &fragment)> changed);

// Puts the link on the clipboard where the system lets it: the desktop's,
// or the browser's as far as the page is allowed. Call it within a click's
// handling: a browser lets a page write only in answer to the user. `done`
// follows, at once or once the browser answers, with whether it is there.
void copyLink(const QString &link, std::function<void(bool copied)> done);

// Whether the system offers its share sheet (the Web Share API, on tablets
// and phones), through which the link goes to another app.
bool sharesLinks();
// Hands the link to the share sheet; call it within a click's handling.
// `failed` follows if the sheet could not take it (not when the user closes
// the sheet without choosing).
void shareLink(const QString &title, const QString &link, std::function<void()> failed);

// Where this board keeps its recovery copy: on the desktop a file in the
// user's state folder, on the page the browser's storage for the site.
std::unique_ptr<RecoveryStore> makeRecoveryStore();

// Whether the board holds work that nothing has kept. The page has the
// browser warn before its tab is closed or reloaded; the desktop's window
// asks for itself.
void setHoldsUnkeptWork(bool unkept);

// Calls `ending` when the system ends the program, never waiting for the
// teacher: on the desktop at the termination and hang-up signals of a
// shutdown or a logout, and then quits; on the page as the page goes (a
// reload, a closed tab), which it cannot stop once the teacher has left it.
void onEndedBySystem(std::function<void()> ending);

} // namespace Platform
