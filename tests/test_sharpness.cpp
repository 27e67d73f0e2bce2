#include "PresentedBoard.h"

#include "scene/FigureView.h"
#include "scene/NamePictures.h"
#include "scene/Canvas.h"
#include "widgets/OptionButton.h"
#include "model/Palette.h"
#include "scene/PictureObject.h"
#include "scene/TextLabel.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>

#include <cmath>
#include <memory>

// The enlarged board drawn at the screen's own resolution: lines along the
// axes on whole device pixels at any scale and ratio, the grid's solid and
// dotted lines alike in thickness and evenly spaced, writing drawn afresh at
// the new size, and letters, captions and indicators drawn at their size
// rather than scaled up from a smaller picture.
class TestSharpness : public QObject
{
    Q_OBJECT

private slots:
    void parallelsFillWholeDevicePixels_data();
    void parallelsFillWholeDevicePixels();
    void gridLinesEvenAndDistinct_data();
    void gridLinesEvenAndDistinct();
    void writingDrawnAfreshAtTheNewSize_data();
    void writingDrawnAfreshAtTheNewSize();
    void lettersDrawnAtTheirSize();
    void namePictureMovedAsIfDrawnThere_data();
    void namePictureMovedAsIfDrawnThere();
    void controlsDrawnAtTheirSize_data() { addScaleRows(); }
    void controlsDrawnAtTheirSize();
};

namespace {

// Every scale and ratio worth telling apart: fractional and whole scales,
// full screen, and full screen at a device pixel ratio of 2.
void addDeviceScaleRows()
{
    QTest::addColumn<Showing>("showing");
    QTest::newRow("1") << Showing{TestScreens::hd, 0, false};
    QTest::newRow("1.25") << Showing{TestScreens::hd, 1, false};
    QTest::newRow("1.5") << Showing{TestScreens::hd, 2, false};
    QTest::newRow("1.75") << Showing{TestScreens::uhd, 3, false};
    QTest::newRow("2") << Showing{TestScreens::uhd, 4, false};
    QTest::newRow("2.5") << Showing{TestScreens::uhd, 5, false};
    QTest::newRow("full screen 1920 x 1080") << Showing{TestScreens::hd, 0, true};
    QTest::newRow("full screen 3840 x 2160") << Showing{TestScreens::uhd, 0, true};
    QTest::newRow("full screen 1920 x 1080 at ratio 2")
        << Showing{TestScreens::hdAtRatio2, 0, true};
}

qreal devicePixelsPerCanvasPixel(const PresentedBoard &board)
{
    return board.scale() * board.c().canvas->devicePixelRatioF();
}

// A run of pixels of one colour along a column or a row of the image.
struct Run
{
    int first;
    int length;
};

// Runs of the colour along the column (or row) at `at`, from `from` to `to`.
std::vector<Run> runs(const QImage &image, bool alongColumn, int at, int from, int to,
                      const QColor &color)
{
    std::vector<Run> found;
    const QRgb wanted = color.rgb();
    for (int i = from; i < to; ++i) {
        const QRgb pixel = alongColumn ? image.pixel(at, i) : image.pixel(i, at);
        if (pixel != wanted)
            continue;
        if (!found.empty() && found.back().first + found.back().length == i)
            ++found.back().length;
        else
            found.push_back({i, 1});
    }
    return found;
}

} // namespace

void TestSharpness::parallelsFillWholeDevicePixels_data()
{
    addDeviceScaleRows();
}

// Down a column across p, q and r, also once p has moved by a fraction of a
// pixel: each is a run of white exactly as thick as 4 canvas pixels times
// the scale rounded, centred on its height, with the board's green right
// beside it.
void TestSharpness::parallelsFillWholeDevicePixels()
{
    QFETCH(Showing, showing);
    PresentedBoard board(showing);
    QVERIFY(board.ready);
    const qreal k = devicePixelsPerCanvasPixel(board);
    // At one device pixel to the canvas pixel a line between whole pixels
    // keeps the smoothed edges that it has always had.
    const double pY = k == 1 ? 275 : 278.3;
    board.driver.move({30, 275});
    board.driver.drag({30, 275}, {30, pY}, 3);
    const int thickness = qRound(4 * k);
    const QImage shown = board.driver.canvasImage();
    for (double x : {560.5, 600.25, 720.75}) {
        const int column = int(x * k);
        for (double y : {pY, 350.0, 500.0}) {
            const int from = int((y - 10) * k), to = int((y + 10) * k);
            const std::vector<Run> white = runs(shown, true, column, from, to, Qt::white);
            QCOMPARE(white.size(), std::size_t(1));
            QCOMPARE(white[0].length, thickness);
            QVERIFY(std::abs(white[0].first + thickness / 2.0 - y * k) <= 1);
            QCOMPARE(shown.pixelColor(column, white[0].first - 1), BoardColors::board);
            QCOMPARE(shown.pixelColor(column, white[0].first + thickness), BoardColors::board);
        }
    }
}

void TestSharpness::gridLinesEvenAndDistinct_data()
{
    addDeviceScaleRows();
}

// Every grid line is one run of black as thick as a canvas pixel times the
// scale rounded (at least one pixel), at its coordinate times the scale
// rounded, so the spacing varies by at most one device pixel. Along a solid
// line every pixel is black; along a dotted one dots and gaps alternate,
// each as long as the line is thick.
void TestSharpness::gridLinesEvenAndDistinct()
{
    QFETCH(Showing, showing);
    PresentedBoard board(showing);
    QVERIFY(board.ready);
    board.clickControl(board.c().gridButton);
    const qreal k = devicePixelsPerCanvasPixel(board);
    const int thickness = std::max(1, qRound(k));
    const QImage shown = board.driver.canvasImage();

    // Across the lines: down a column between two vertical lines, along a
    // row between two horizontal ones, where the figure leaves the grid bare,
    // and where the dotted lines have a dot (their dots start at 0).
    for (bool horizontal : {true, false}) {
        const int count = horizontal ? 26 : 33;
        const int between = int((horizontal ? 787.5 : 612.5) * k);
        const int across = between - between % (2 * thickness);
        const std::vector<Run> black =
            runs(shown, horizontal, across, 0, qRound(25 * (count - 1) * k) + thickness,
                 Qt::black);
        QCOMPARE(black.size(), std::size_t(count));
        for (int j = 0; j < count; ++j) {
            QCOMPARE(black[std::size_t(j)].first, qRound(25 * j * k));
            QCOMPARE(black[std::size_t(j)].length, thickness);
        }
    }

    // Along y = 25 (dotted) and y = 50 (solid), and x = 25 and x = 50, away
    // from the lines that cross them.
    for (bool horizontal : {true, false}) {
        const int length = horizontal ? qRound(800 * k) : qRound(120 * k);
        for (int line : {1, 2}) {
            const int at = qRound(25 * line * k);
            for (int i = 0; i < length; ++i) {
                const double canvas = i / k;
                const double beside = std::fmod(canvas, 25);
                if (beside < 2 || beside > 23)
                    continue;
                const QRgb pixel = horizontal ? shown.pixel(i, at) : shown.pixel(at, i);
                const bool dot = line == 2 || (i / thickness) % 2 == 0;
                QVERIFY2((pixel == QColor(Qt::black).rgb()) == dot,
                         qPrintable(QStringLiteral("pixel %1 along the line at %2").arg(i).arg(at)));
            }
        }
    }
}

void TestSharpness::writingDrawnAfreshAtTheNewSize_data()
{
    QTest::addColumn<QString>("screen");
    QTest::newRow("1920 x 1080") << TestScreens::hd;
    QTest::newRow("1920 x 1080 at ratio 2") << TestScreens::hdAtRatio2;
}

// Strokes written at a scale of 1 and then shown full screen are the same,
// pixel for pixel, as strokes written full screen: the layer is drawn afresh
// from the strokes, at the scale times the screen's ratio.
void TestSharpness::writingDrawnAfreshAtTheNewSize()
{
    QFETCH(QString, screen);
    const auto write = [](PresentedBoard &b) {
        b.driver.click(b.c().memoButton);
        b.driver.move({100, 450.5});
        b.driver.drag({100, 450.5}, {300, 470.25}, 10);
        b.driver.click(b.c().penButtons[7]); // the thick eraser
        b.driver.move({150, 440});
        b.driver.drag({150, 440}, {180, 480}, 3);
    };
    PresentedBoard before({screen, 0, false});
    QVERIFY(before.ready);
    write(before);
    before.pressKeys(QKeySequence(Qt::Key_F11));
    before.how.fullScreen = true;
    QVERIFY(before.settled());

    PresentedBoard after({screen, 0, true});
    QVERIFY(after.ready);
    write(after);

    const qreal k = devicePixelsPerCanvasPixel(after);
    const QImage &layer = after.c().canvas->drawingLayer();
    QCOMPARE(layer.devicePixelRatio(), k);
    QCOMPARE(layer.size(), QSize(int(std::ceil(806 * k)), int(std::ceil(630 * k))));
    QCOMPARE(before.c().canvas->drawingLayer(), layer);
    QCOMPARE(before.driver.canvasImage(), after.driver.canvasImage());
}

namespace {

// Of the pixels of an object that are not its background, the share in
// between its ink and its background: the smoothed edge. Drawn at a larger
// size the edge stays about one device pixel wide, so its share shrinks;
// a small picture scaled up keeps the same share.
double edgeShare(const QImage &image, const QRect &area, const QColor &ink)
{
    int inked = 0, edge = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == BoardColors::board)
                continue;
            ++inked;
            edge += c != ink;
        }
    return inked == 0 ? 1 : double(edge) / inked;
}

QRect onDevice(const QRectF &canvasArea, qreal k)
{
    return QRectF(canvasArea.topLeft() * k, canvasArea.size() * k).toAlignedRect();
}

} // namespace

void TestSharpness::lettersDrawnAtTheirSize()
{
    PresentedBoard small;
    PresentedBoard large({TestScreens::uhd, 0, true});
    QVERIFY(small.ready && large.ready);
    const qreal k = devicePixelsPerCanvasPixel(large);
    const FigureItems &items = small.form.figureView().items();
    const QImage atOne = small.driver.canvasImage();
    const QImage enlarged = large.driver.canvasImage();
    const std::array<const QGraphicsItem *, 3> letters{items.ell.namePicture,
                                                       items.parallelNames[1],
                                                       items.pointLabels[0]};
    for (const QGraphicsItem *item : letters) {
        const QRectF area = item->sceneBoundingRect();
        const double one = edgeShare(atOne, area.toAlignedRect(), BoardColors::white);
        const double many = edgeShare(enlarged, onDevice(area, k), BoardColors::white);
        QVERIFY2(many < one * 0.6, qPrintable(QStringLiteral("edges %1 at 1, %2 enlarged")
                                                  .arg(one)
                                                  .arg(many)));
    }
}

void TestSharpness::namePictureMovedAsIfDrawnThere_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::newRow("by whole pixels at 1") << 1.0 << QPointF(8, 8) << QPointF(11, 14);
    QTest::newRow("a quarter pixel on at 1.25") << 1.25 << QPointF(8, 8) << QPointF(9, 8);
    QTest::newRow("a half pixel on at 1.5") << 1.5 << QPointF(8, 8) << QPointF(8, 9);
    QTest::newRow("by whole pixels at 1.5") << 1.5 << QPointF(8, 8) << QPointF(10, 12);
    QTest::newRow("a fifth of a pixel on at 1.2") << 1.2 << QPointF(8.5, 8) << QPointF(9, 8.5);
}

// A name picture that follows a transversal is drawn at its new place as if
// filled there afresh, also when it moved by a fraction of a device pixel.
void TestSharpness::namePictureMovedAsIfDrawnThere()
{
    QFETCH(qreal, scale);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    const auto paintedAt = [scale](PictureObject &picture, QPointF at, bool smoothing) {
        QImage device(QSize(120, 120), QImage::Format_ARGB32_Premultiplied);
        device.fill(Qt::black);
        QPainter painter(&device);
        painter.setRenderHint(QPainter::Antialiasing, smoothing);
        painter.scale(scale, scale);
        painter.translate(at);
        picture.paint(&painter, nullptr, nullptr);
        return device;
    };
    const std::unique_ptr<PictureObject> moved(makeNamePicture(QStringLiteral("\u2113"), 24, 34));
    const std::unique_ptr<PictureObject> fresh(makeNamePicture(QStringLiteral("\u2113"), 24, 34));
    paintedAt(*moved, from, false);
    const QImage copied = paintedAt(*moved, to, false);
    // A smoothing painter fills the picture straight onto the device; its
    // background's edges are smoothed, so only the pixels within them count.
    const QImage filled = paintedAt(*fresh, to, true);
    const QRect within = QTransform::fromScale(scale, scale)
                             .mapRect(QRectF(to, fresh->size()))
                             .toAlignedRect()
                             .adjusted(1, 1, -1, -1);
    QCOMPARE(copied.copy(within), filled.copy(within));
}

// Captions at the layout's fonts enlarged, fitting their controls; the
// indicators of check boxes and option buttons enlarged with them.
void TestSharpness::controlsDrawnAtTheirSize()
{
    QFETCH(Showing, showing);
    QFETCH(double, scale);
    PresentedBoard board(showing);
    PresentedBoard atOne;
    QVERIFY(board.ready && atOne.ready);
    const auto indicator = [](const QAbstractButton *button) {
        QStyleOptionButton option;
        option.initFrom(button);
        const bool box = qobject_cast<const QCheckBox *>(button) != nullptr;
        return button->style()
            ->subElementRect(box ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator,
                             &option, button)
            .size();
    };
    for (std::size_t i = 0; i < board.c().layout.size(); ++i) {
        const QWidget *control = board.c().layout[i].control;
        if (control == board.c().canvas)
            continue;
        const QWidget *original = atOne.c().layout[i].control;
        QCOMPARE(control->font().family(), original->font().family());
        QCOMPARE(control->font().pixelSize(), qRound(original->font().pixelSize() * scale));
        const auto *button = qobject_cast<const QAbstractButton *>(control);
        const QString caption =
            button ? button->text() : qobject_cast<const QLabel *>(control)->text();
        int room = control->width();
        if (button && !qobject_cast<const QPushButton *>(control)) {
            QStyleOptionButton option;
            option.initFrom(button);
            const bool box = qobject_cast<const QCheckBox *>(button) != nullptr;
            room = button->style()
                       ->subElementRect(box ? QStyle::SE_CheckBoxContents
                                            : QStyle::SE_RadioButtonContents,
                                        &option, button)
                       .width();
        }
        QVERIFY2(control->fontMetrics().horizontalAdvance(caption) <= room, qPrintable(caption));
        if (button && !qobject_cast<const QPushButton *>(control)) {
            const QSize wanted = indicator(qobject_cast<const QAbstractButton *>(original)) * scale;
            QVERIFY(std::abs(indicator(button).width() - wanted.width()) <= 1);
            QVERIFY(std::abs(indicator(button).height() - wanted.height()) <= 1);
        }
    }
}

QTEST_MAIN(TestSharpness)
#include "test_sharpness.moc"
