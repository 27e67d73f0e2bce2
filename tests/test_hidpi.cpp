#include "ShownBoard.h"

#include "scene/Canvas.h"
#include "widgets/OptionButton.h"

#include <QPushButton>
#include <QTest>

#include <vector>

// The board on a high-density screen: run at a device pixel ratio of 2
// (QT_SCALE_FACTOR=2, set by CTest). Every figure line and memo stroke must be
// drawn at the screen's own resolution, on the device pixels that double its
// canvas pixels: edges that fall on device pixel edges come out in one clean
// colour, with the board's green right beside them. An upscaled canvas-pixel
// picture would show half-mixed colours or edges a device pixel off instead.
class TestHiDpi : public QObject
{
    Q_OBJECT

private slots:
    void runsAtRatioTwo();
    void figureLinesAreSharp_data();
    void figureLinesAreSharp();
    void memoStrokesAreSharp_data();
    void memoStrokesAreSharp();
};

namespace {

constexpr int ratio = 2;

QRect onDevice(const QRectF &canvasArea)
{
    return QRectF(canvasArea.topLeft() * ratio, canvasArea.size() * ratio).toRect();
}

// The area is exactly the colour, and so is none of the device pixels right
// across its edges, which are the board's green: across a line's width for a
// long line, on all four sides for a single dot.
void expectSharp(const QImage &image, const QRectF &canvasArea, const QColor &color)
{
    const QRect area = onDevice(canvasArea);
    QCOMPARE(countPixels(image, area, color), area.width() * area.height());
    std::vector<QRect> beside;
    if (area.height() <= area.width()) {
        beside.emplace_back(area.left(), area.top() - 1, area.width(), 1);
        beside.emplace_back(area.left(), area.bottom() + 1, area.width(), 1);
    }
    if (area.width() <= area.height()) {
        beside.emplace_back(area.left() - 1, area.top(), 1, area.height());
        beside.emplace_back(area.right() + 1, area.top(), 1, area.height());
    }
    for (const QRect &edge : beside)
        QCOMPARE(countPixels(image, edge, Ink::board), edge.width() * edge.height());
}

} // namespace

void TestHiDpi::runsAtRatioTwo()
{
    // Without the ratio the other cases would prove nothing.
    ShownBoard board;
    const Canvas &canvas = *board.c().canvas;
    QCOMPARE(canvas.devicePixelRatioF(), qreal(ratio));
    QCOMPARE(board.driver.canvasImage().size(), QSize(Canvas::width, Canvas::height) * ratio);
    QCOMPARE(canvas.drawingLayer().size(), QSize(Canvas::width, Canvas::height) * ratio);
    QCOMPARE(canvas.drawingLayer().devicePixelRatio(), qreal(ratio));
}

void TestHiDpi::figureLinesAreSharp_data()
{
    QTest::addColumn<bool>("grid");
    QTest::addColumn<QRectF>("line"); // what the line covers, in canvas pixels
    QTest::addColumn<QColor>("color");

    // The parallels are 4 pixels wide, centred on their y.
    QTest::newRow("p") << false << QRectF(540, 273, 20, 4) << Ink::white;
    QTest::newRow("q") << false << QRectF(540, 348, 20, 4) << Ink::white;
    QTest::newRow("r") << false << QRectF(540, 498, 20, 4) << Ink::white;
    // A grid hairline fills the canvas pixel row or column below and right of
    // its coordinate, as it does at a ratio of 1.
    QTest::newRow("grid line across") << true << QRectF(5, 50, 15, 1) << Ink::black;
    QTest::newRow("grid line down") << true << QRectF(50, 5, 1, 15) << Ink::black;
    // The dots every other pixel: the green beside a dot is the gaps.
    QTest::newRow("dot of a dotted grid line") << true << QRectF(10, 25, 1, 1)
                                               << Ink::black;
}

void TestHiDpi::figureLinesAreSharp()
{
    QFETCH(bool, grid);
    QFETCH(QRectF, line);
    QFETCH(QColor, color);
    ShownBoard board;
    if (grid)
        board.driver.click(board.c().gridButton);
    expectSharp(board.driver.canvasImage(), line, color);
}

void TestHiDpi::memoStrokesAreSharp_data()
{
    QTest::addColumn<int>("pen");
    QTest::addColumn<double>("y");
    QTest::addColumn<QRectF>("stroke"); // what the stroke covers, in canvas pixels

    // The thin pen's 3 pixels end on half canvas pixels, which only a layer of
    // the screen's resolution draws sharp. The thick pen's 6 pixels from a
    // pointer on a half pixel land on whole ones: a position rounded to whole
    // pixels would move the stroke by two device pixels.
    QTest::newRow("thin red, whole pixel") << 0 << 200.0 << QRectF(150, 198.5, 100, 3);
    QTest::newRow("thick red, half pixel") << 4 << 200.5 << QRectF(150, 197.5, 100, 6);
}

void TestHiDpi::memoStrokesAreSharp()
{
    QFETCH(int, pen);
    QFETCH(double, y);
    QFETCH(QRectF, stroke);
    ShownBoard board;
    QVERIFY(board.enter(Mode::memo));
    board.driver.click(board.c().penButtons[std::size_t(pen)]);
    board.driver.drag({100, y}, {300, y}, 8);

    expectSharp(board.driver.canvasImage(), stroke, Ink::red);
    if (QTest::currentTestFailed())
        return;
    // The stroke lies on the layer at the screen's resolution, not on a
    // canvas-pixel picture scaled up for the screen.
    const QImage &layer = board.c().canvas->drawingLayer();
    QCOMPARE(layer.devicePixelRatio(), qreal(ratio));
    expectSharp(layer, stroke, Ink::red);
}

QTEST_MAIN(TestHiDpi)
#include "test_hidpi.moc"
