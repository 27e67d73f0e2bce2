#include "ShownBoard.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <cstdlib>

// What the desktop learns from the window: the desktop file name that finds
// the board's menu entry, and the icon, which must be the packaged one in
// every packaged size. The packaged PNGs must still be the SVG's pictures.
class TestDesktop : public QObject
{
    Q_OBJECT

private slots:
    void windowNamesItsDesktopEntry();
    void windowIconIsThePackagedIcon();
    void pngsAreTheSvgRendered_data();
    void pngsAreTheSvgRendered();
};

namespace {

const QString packaging = QStringLiteral(BOARD_PACKAGING_DIR);
const QString hicolor = packaging + QStringLiteral("/icons/hicolor");

QString desktopEntryValue(const QString &path, const QString &key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QString prefix = key + QLatin1Char('=');
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    return {};
}

// The packaged PNG sizes, from their folders: "16x16" and so on.
QList<int> packagedSizes()
{
    QList<int> sizes;
    for (const QString &folder : QDir(hicolor).entryList({QStringLiteral("*x*")}, QDir::Dirs))
        sizes << folder.section(QLatin1Char('x'), 0, 0).toInt();
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

QString packagedPng(const QString &id, int size)
{
    return QStringLiteral("%1/%2x%2/apps/%3.png").arg(hicolor).arg(size).arg(id);
}

QImage argb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

void TestDesktop::windowNamesItsDesktopEntry()
{
    const ShownBoard board;
    const QString id = QGuiApplication::desktopFileName();
    QVERIFY(!id.isEmpty());
    const QString entry = packaging + QLatin1Char('/') + id + QStringLiteral(".desktop");
    QVERIFY2(QFile::exists(entry), qPrintable(entry));
    QCOMPARE(desktopEntryValue(entry, QStringLiteral("Icon")), id);
    QVERIFY(QFile::exists(hicolor + QStringLiteral("/scalable/apps/") + id +
                          QStringLiteral(".svg")));
}

void TestDesktop::windowIconIsThePackagedIcon()
{
    const ShownBoard board;
    const QIcon icon = board.form.windowIcon();
    const QList<int> sizes = packagedSizes();
    QVERIFY(sizes.contains(16) && sizes.contains(256));
    QList<int> available;
    for (const QSize &size : icon.availableSizes())
        available << size.width();
    std::sort(available.begin(), available.end());
    QCOMPARE(available, sizes);
    const QString id = QGuiApplication::desktopFileName();
    // A pixmap keeps its colours premultiplied by alpha: compare them so.
    const auto premultiplied = [](const QImage &image) {
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    for (int size : sizes)
        QCOMPARE(premultiplied(icon.pixmap(size).toImage()),
                 premultiplied(QImage(packagedPng(id, size))));
}

void TestDesktop::pngsAreTheSvgRendered_data()
{
    QTest::addColumn<int>("size");
    for (int size : packagedSizes())
        QTest::addRow("%dx%d", size, size) << size;
}

void TestDesktop::pngsAreTheSvgRendered()
{
    QFETCH(int, size);
    const QString renderer = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    if (renderer.isEmpty())
        QSKIP("rsvg-convert (Debian: librsvg2-bin) is not installed");
    const ShownBoard board; // names the files
    const QString id = QGuiApplication::desktopFileName();
    QProcess render;
    render.start(renderer, {QStringLiteral("-w"), QString::number(size), QStringLiteral("-h"),
                            QString::number(size),
                            hicolor + QStringLiteral("/scalable/apps/") + id +
                                QStringLiteral(".svg")});
    QVERIFY(render.waitForFinished());
    QCOMPARE(render.exitCode(), 0);
    const QImage fresh = argb(QImage::fromData(render.readAllStandardOutput(), "PNG"));
    const QImage kept = argb(QImage(packagedPng(id, size)));
    QCOMPARE(kept.size(), QSize(size, size));
    QCOMPARE(fresh.size(), kept.size());
    // A renderer of another version may round a little differently.
    int worst = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const QRgb a = fresh.pixel(x, y);
            const QRgb b = kept.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
        }
    QVERIFY2(worst <= 8, "the PNG is not the SVG rendered: run packaging/render-icons.sh");
}

QTEST_MAIN(TestDesktop)
#include "test_desktop.moc"
