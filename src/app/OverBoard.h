#pragma once

#include <QtGlobal>

class QWidget;

// How large what opens over the board is drawn (a notice, a question): at
// the board's scale, never smaller than on the window as it opens, with
// buttons a finger's size where the board fills a screen.
struct OverBoard
{
    qreal scale = 1;
    // The least height of a button, in the screen's pixels: a fingertip's
    // where the board fills a screen (a blackboard, a tablet, the page),
    // less in a window, where a mouse or a pen is the rule.
    int buttonHeight = 30;
    // The least width of a button.
    int buttonWidth = 88;
};

OverBoard overBoard(const QWidget &window);
