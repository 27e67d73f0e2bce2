// Saves a picture of the whole X screen once the board's window shows on it.
// Used by scripts/run.sh on machines without a display.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <cstdio>

namespace {

// The window has shown once the board's green appears where its canvas lies.
bool boardIsShown(const QImage &screen)
{
    return screen.width() > 100 && screen.height() > 100 &&
           screen.pixelColor(100, 100) == QColor(0, 128, 0);
}

// The virtual screen is black but for the window: keep what is not black.
QImage windowArea(const QImage &screen)
{
    QRect area;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            if ((screen.pixel(x, y) & 0xffffff) != 0)
                area |= QRect(x, y, 1, 1);
    return area.isEmpty() ? screen : screen.copy(area);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: screen-grab FILE.png\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    QImage shot;
    for (int attempt = 0; attempt < 100; ++attempt) {
        shot = app.primaryScreen()->grabWindow(0).toImage();
        if (boardIsShown(shot))
            break;
        QThread::msleep(100);
    }
    QThread::msleep(300); // let the last paint land
    shot = app.primaryScreen()->grabWindow(0).toImage();
    return windowArea(shot).save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
