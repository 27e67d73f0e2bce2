#pragma once

class QWidget;

// The board as screen readers read it in the page. Qt's own tree for the
// page names no check box or option button, marks nothing disabled, puts
// every option button in one group, keeps each box where it first was and
// the canvas's description as it first was, and waits behind an English
// button to be switched on. Instead the board tells the page's script
// (web/board-reader.js) what the desktop tells AT-SPI: every shown control,
// in the order Tab visits them from the canvas, with its name, role,
// checked and disabled states, group and box, and the canvas's description;
// the script keeps a tree of the page's own elements from it, and a press
// on one of them presses the control.
namespace WebReader {

// Starts telling the page about the window, from now until the page goes.
void follow(QWidget &window);

} // namespace WebReader
