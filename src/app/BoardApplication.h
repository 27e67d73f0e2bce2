#pragma once

#include <QApplication>

// The board's application object. The board takes no arguments: Qt is given
// the program's name alone, so no option can mirror the layout, restyle it
// or make it read a file. The widget style is fixed too, because the
// layout's small controls are measured for it.
class BoardApplication : public QApplication
{
public:
    explicit BoardApplication(char *programName);
};
