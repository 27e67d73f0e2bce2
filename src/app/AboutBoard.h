#pragma once

class BoardCommands;
class QWidget;

// "このソフトについて…" in the board's menu: the program, its licence and
// where its source is.
void addAboutCommand(BoardCommands &commands, QWidget &window);
