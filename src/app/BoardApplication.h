#pragma once

#include <QApplication>

// The board's application object. Qt is given the program's name alone (the
// board's own launch option is read before), so no Qt option can mirror the
// layout, restyle it or make it read a file. The widget style is fixed too, because the
// layout's small controls are measured for it.
class BoardApplication : public QApplication
{
public:
    explicit BoardApplication(char *programName);
};
