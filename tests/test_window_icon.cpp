#include "ui/IconReadWhenDrawn.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

// The web page's window icon: read from its file only when first drawn, and
// then drawn as an icon made straight from the file would be.
class TestWindowIcon : public QObject
{
    Q_OBJECT

private slots:
    void readWhenFirstDrawn();
    void sizes_data();
    void sizes();
    void missingFileIsNull();

private:
    // A 32 x 32 picture of one colour, written to the folder.
    QString writePicture(const QColor &colour);

    QTemporaryDir folder_;
};

QString TestWindowIcon::writePicture(const QColor &colour)
{
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(colour);
    const QString file = folder_.filePath(QStringLiteral("icon.png"));
    picture.save(file);
    return file;
}

void TestWindowIcon::readWhenFirstDrawn()
{
    const QString file = folder_.filePath(QStringLiteral("icon.png"));
    QFile::remove(file);
    const QIcon icon(new IconReadWhenDrawn(file));
    // Written after the icon was made: only a late reading finds it.
    writePicture(Qt::red);
    const QImage drawn = icon.pixmap(QSize(32, 32), 1.0).toImage();
    QCOMPARE(drawn.size(), QSize(32, 32));
    QCOMPARE(drawn.pixelColor(16, 16), QColor(Qt::red));
}

void TestWindowIcon::sizes_data()
{
    QTest::addColumn<int>("asked");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("pixels");
    QTest::newRow("smaller") << 16 << 1.0 << QSize(16, 16);
    QTest::newRow("smaller, two pixels to the point") << 16 << 2.0 << QSize(32, 32);
    QTest::newRow("larger: never enlarged") << 64 << 1.0 << QSize(32, 32);
}

void TestWindowIcon::sizes()
{
    QFETCH(int, asked);
    QFETCH(qreal, ratio);
    QFETCH(QSize, pixels);
    const QString file = writePicture(Qt::blue);
    const QIcon late(new IconReadWhenDrawn(file));
    const QIcon direct(file);
    const QPixmap drawn = late.pixmap(QSize(asked, asked), ratio);
    QCOMPARE(drawn.size(), pixels);
    QCOMPARE(drawn.devicePixelRatio(), ratio);
    QCOMPARE(drawn.toImage(), direct.pixmap(QSize(asked, asked), ratio).toImage());
    QCOMPARE(late.actualSize(QSize(asked, asked)), direct.actualSize(QSize(asked, asked)));
}

void TestWindowIcon::missingFileIsNull()
{
    QVERIFY(QIcon(new IconReadWhenDrawn(folder_.filePath(QStringLiteral("none.png")))).isNull());
    QVERIFY(!QIcon(new IconReadWhenDrawn(writePicture(Qt::green))).isNull());
}

QTEST_MAIN(TestWindowIcon)
#include "test_window_icon.moc"
