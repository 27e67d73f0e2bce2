// A bare 822 x 687 Qt window with one label: the page's start-up floor.
#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(822, 687);
    QLabel label(QStringLiteral("floor"), &window);
    label.move(8, 8);
    window.show();
    return app.exec();
}
