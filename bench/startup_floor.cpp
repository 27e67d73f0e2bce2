// The floor for start-up: a bare Qt window with one label, built and ended
// exactly as the board's start-up benchmark is.
#include "FirstFrame.h"

#include "app/Presentation.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(Presentation::layoutSize);
    auto *label = new QLabel(QStringLiteral("Hello"), &window);
    label->move(8, 8);
    return showUntilFirstFrame(window);
}
