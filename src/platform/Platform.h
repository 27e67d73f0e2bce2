#pragma once

class QWidget;

// What differs between the desktop program and the web page, in one place.
// Exactly one implementation is built in, chosen by CMake: DesktopPlatform.cpp
// or WebPlatform.cpp. Everything above it is the same on both.
namespace Platform {

// Makes the faces that BoardFonts names available. The desktop has them
// installed; the page has no system fonts and brings its own. Call it after
// the application object is made and before the board window is.
void loadFonts();

// Shows the board window: on the desktop as a window of its own, in the page
// filling the page, scaled to fit it and centred.
void showBoard(QWidget &board);

// What "終了" does: the desktop program closes the window and quits; the page
// leaves a notice that the board has ended, with a way to open it again (a
// page cannot close its own tab).
void endBoard(QWidget &board);

} // namespace Platform
