#include "HeldNames.h"
#include "ShownBoard.h"

#include "scene/FigureView.h"
#include "tools/FigureDrag.h"
#include "tools/MemoPen.h"
#include "tools/StraightLines.h"
#include "scene/Canvas.h"
#include "widgets/Captions.h"
#include "widgets/OptionButton.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

// The memo pen through "メモ", the pen buttons and real strokes on the
// canvas, checked in the program's state and in the pixels it shows.
class TestMemoPen : public QObject
{
    Q_OBJECT

private slots:
    void dragDrawsWithTheChosenPen_data();
    void dragDrawsWithTheChosenPen();
    void clickWithoutMovementLeavesNoMark();
    void eraserLeavesLinesWhole_data();
    void eraserLeavesLinesWhole();
    void writingStaysWhenMemoModeEnds();
    void reentryStartsWithTheThinRedPen();
    void middleReleaseEndsTheStroke();
    void strokeOutsideTheCanvasIsClipped();
    void rightPressWipesTheWriting();
    void leavingMemoModeEndsTheStroke_data();
    void leavingMemoModeEndsTheStroke();
    void eachSegmentRepaintsOnlyWhereItLies_data();
    void eachSegmentRepaintsOnlyWhereItLies();
};

namespace {

using Ink::board;
using Ink::red;
using Ink::yellow;
using Ink::blue;
using Ink::white;

struct Board : ShownBoard
{
    // Enters memo mode, which takes the thin red pen, then takes this pen.
    [[nodiscard]] bool memoWithPen(int pen)
    {
        if (!enter(Mode::memo))
            return false;
        driver.click(c().penButtons[std::size_t(pen)]);
        return true;
    }
    // A straight horizontal stroke in several moves.
    void stroke(double y, double fromX = 450, double toX = 650)
    {
        driver.drag({fromX, y}, {toX, y}, 8);
    }
    int count(const QRect &area, const QColor &color) const
    {
        return countPixels(driver.canvasImage(), area, color);
    }
};

bool allPensDisabled(const Controls &c)
{
    for (OptionButton *pen : c.penButtons)
        if (pen->isEnabled())
            return false;
    return true;
}

} // namespace

void TestMemoPen::dragDrawsWithTheChosenPen_data()
{
    QTest::addColumn<int>("pen");
    QTest::addColumn<double>("y");  // centred on whole rows for an even width
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("width");

    QTest::newRow("細字 赤") << 0 << 600.5 << red << 3;
    QTest::newRow("細字 黄") << 1 << 600.5 << yellow << 3;
    QTest::newRow("細字 青") << 2 << 600.5 << blue << 3;
    QTest::newRow("細字 消しゴム") << 3 << 600.0 << board << 10;
    QTest::newRow("太字 赤") << 4 << 600.0 << red << 6;
    QTest::newRow("太字 黄") << 5 << 600.0 << yellow << 6;
    QTest::newRow("太字 青") << 6 << 600.0 << blue << 6;
    QTest::newRow("太字 消しゴム") << 7 << 600.0 << board << 20;
}

void TestMemoPen::dragDrawsWithTheChosenPen()
{
    QFETCH(int, pen);
    QFETCH(double, y);
    QFETCH(QColor, color);
    QFETCH(int, width);
    Board b;
    QVERIFY(b.enter(Mode::memo));
    if (color == board) {
        // Something to erase: a wide band of thick blue writing.
        b.driver.click(b.c().penButtons[6]);
        for (double band = 582; band <= 618; band += 4)
            b.stroke(band, 420, 680);
        QCOMPARE(runAt(b.driver.canvasImage(), 550, 600, blue), 42);
    }
    b.driver.click(b.c().penButtons[std::size_t(pen)]);
    QCOMPARE(b.form.board().pen().color, color);
    QCOMPARE(b.form.board().pen().width, double(width));

    b.stroke(y);
    const QImage shown = b.driver.canvasImage();
    QCOMPARE(runAt(shown, 550, 600, color), width);
    // Round ends reach half the width beyond the press and release points,
    // and no further.
    const int row = int(y);
    const int reach = width / 2;
    QCOMPARE(shown.pixel(450 - reach + 1, row), color.rgb());
    QCOMPARE(shown.pixel(650 + reach - 2, row), color.rgb());
    QVERIFY(shown.pixel(450 - reach - 2, row) != color.rgb());
    QVERIFY(shown.pixel(650 + reach + 1, row) != color.rgb());
    QVERIFY(!b.form.memo().penDown());
}

void TestMemoPen::clickWithoutMovementLeavesNoMark()
{
    Board b;
    QVERIFY(b.memoWithPen(4));
    const QImage before = b.driver.canvasImage();
    b.driver.press({550, 600});
    QVERIFY(b.form.memo().penDown());
    b.driver.release({550, 600});
    QVERIFY(!b.form.memo().penDown());
    QCOMPARE(b.driver.canvasImage(), before);
    // A double-click is two clicks: still no mark.
    b.driver.doubleClick({550, 600});
    b.driver.release({550, 600});
    QCOMPARE(b.driver.canvasImage(), before);
}

void TestMemoPen::eraserLeavesLinesWhole_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QColor>("lineColor");
    QTest::addColumn<QPointF>("crossing");  // where the writing crosses the line

    QTest::newRow("figure line q") << QStringLiteral("figure") << white << QPointF(600, 350);
    QTest::newRow("straight line") << QStringLiteral("straight") << white << QPointF(600, 560);
    QTest::newRow("grid line y 600") << QStringLiteral("grid") << Ink::black
                                     << QPointF(612, 600);
}

void TestMemoPen::eraserLeavesLinesWhole()
{
    QFETCH(QString, line);
    QFETCH(QColor, lineColor);
    QFETCH(QPointF, crossing);
    Board b;
    if (line == QLatin1String("straight")) {
        b.driver.click(b.c().linesButton);
        b.driver.drag({450, 560}, {750, 560});
    } else if (line == QLatin1String("grid")) {
        b.driver.click(b.c().gridButton);
    }
    const QPoint centre = crossing.toPoint();
    const QRect area(centre - QPoint(30, 30), QSize(61, 61));
    const QImage unwritten = b.driver.canvasImage().copy(area);
    QVERIFY(countPixels(unwritten, unwritten.rect(), lineColor) > 0);

    // Thick red writing across the line, which stays on top of it.
    QVERIFY(b.memoWithPen(4));
    b.driver.drag(crossing - QPointF(0, 20), crossing + QPointF(0, 20), 8);
    QImage written = b.driver.canvasImage();
    QVERIFY(countPixels(written, area, red) > 100);
    QCOMPARE(written.pixel(centre), lineColor.rgb());

    // The thick eraser over the same path gives back exactly the board as it was.
    b.driver.click(b.c().penButtons[7]);
    b.driver.drag(crossing - QPointF(0, 20), crossing + QPointF(0, 20), 8);
    QCOMPARE(b.driver.canvasImage().copy(area), unwritten);
}

void TestMemoPen::writingStaysWhenMemoModeEnds()
{
    Board b;
    QVERIFY(b.memoWithPen(4));
    QVERIFY(hasBoldCaption(b.c().memoButton));
    b.stroke(600);
    const QRect stroke(440, 590, 220, 20);
    const int written = b.count(stroke, red);
    QVERIFY(written > 1000);

    b.driver.click(b.c().memoButton);
    QVERIFY(b.form.mode() != Mode::memo);
    QVERIFY(b.form.mode() != Mode::lines);
    QVERIFY(!hasBoldCaption(b.c().memoButton));
    QVERIFY(allPensDisabled(b.c()));
    QCOMPARE(b.count(stroke, red), written);

    // Figure mode again: a drag in the margin moves q, and draws nothing.
    b.driver.move({30, 340});
    b.driver.press({30, 340});
    QCOMPARE(b.form.drag().dragMode(), FigureDrag::Held::parallelQ);
    b.driver.move({30, 360});
    b.driver.move({30, 380});
    b.driver.release({30, 380});
    QCOMPARE(b.form.board().figure().state.qY, 390.0);
    QCOMPARE(b.count(QRect(0, 0, 806, 630), red), written);
}

void TestMemoPen::reentryStartsWithTheThinRedPen()
{
    Board b;
    QVERIFY(b.memoWithPen(7));
    QCOMPARE(b.form.board().pen().color, Ink::board);
    QCOMPARE(b.form.board().pen().width, 20.0);
    b.driver.click(b.c().memoButton);
    QCOMPARE(b.form.board().pen().width, 20.0);  // leaving changes no pen

    b.driver.click(b.c().memoButton);
    QCOMPARE(b.form.mode(), Mode::memo);
    QCOMPARE(b.form.board().pen().color, Ink::red);
    QCOMPARE(b.form.board().pen().width, 3.0);
    QVERIFY(b.c().penButtons[0]->isChecked());
    for (OptionButton *pen : b.c().penButtons)
        QVERIFY(pen->isEnabled());
    for (OptionButton *color : b.c().lineColorButtons)
        QVERIFY(!color->isEnabled());
    b.stroke(600.5);
    QCOMPARE(runAt(b.driver.canvasImage(), 550, 600, red), 3);
}

void TestMemoPen::middleReleaseEndsTheStroke()
{
    Board b;
    QVERIFY(b.memoWithPen(4));
    b.driver.press({450, 600});
    b.driver.move({550, 600});
    b.driver.press({550, 600}, Qt::MiddleButton);
    QVERIFY(b.form.memo().penDown());
    b.driver.release({550, 600}, Qt::MiddleButton);
    QVERIFY(!b.form.memo().penDown());
    const QImage ended = b.driver.canvasImage();
    QVERIFY(countPixels(ended, QRect(450, 590, 100, 20), red) > 400);

    // The left button is still held, but further moves draw nothing.
    b.driver.move({650, 600});
    b.driver.move({650, 500});
    b.driver.release({650, 500});
    QCOMPARE(b.driver.canvasImage(), ended);

    // The next left press starts a new stroke from where it presses.
    b.driver.drag({450, 560}, {650, 560});
    QVERIFY(b.count(QRect(450, 550, 200, 20), red) > 1000);
    // Nothing joins it to where the pointer was when the stroke ended.
    QCOMPARE(b.count(QRect(450, 505, 200, 45), red), 0);
}

void TestMemoPen::strokeOutsideTheCanvasIsClipped()
{
    Board b;
    QVERIFY(b.memoWithPen(4));
    b.driver.press({700, 600});
    b.driver.move({900, 600});   // out across the right edge
    b.driver.move({900, 700});   // wholly outside
    b.driver.move({700, 560});   // back in across the corner region
    b.driver.release({700, 560});
    const QImage shown = b.driver.canvasImage();
    QCOMPARE(shown.width(), Canvas::width);
    // The part of the way out that lies on the canvas, up to its edge.
    QCOMPARE(countPixels(shown, QRect(700, 598, 106, 4), red), 106 * 4);
    // The segment that crosses back in: from (900, 700) to (700, 560).
    for (int x : {710, 750, 790}) {
        const int yOnIt = int(700 - (900 - x) * 140.0 / 200.0);
        QVERIFY2(shown.pixel(x, yOnIt) == red.rgb(), qPrintable(QString::number(x)));
    }
}

void TestMemoPen::rightPressWipesTheWriting()
{
    Board b;
    QVERIFY(b.memoWithPen(4));
    b.stroke(600);
    b.driver.press({450, 560});
    b.driver.move({650, 560});
    QVERIFY(b.count(QRect(0, 0, 806, 630), red) > 2000);

    // A right press while the left button is still held: everything goes.
    b.driver.press({650, 560}, Qt::RightButton);
    QVERIFY(b.form.mode() != Mode::memo);
    QVERIFY(!b.form.memo().penDown());
    QVERIFY(!hasBoldCaption(b.c().memoButton));
    QVERIFY(allPensDisabled(b.c()));
    QCOMPARE(b.form.board().pen().width, 3.0);
    QCOMPARE(b.form.lastPointer().lastX, 650.0);
    QCOMPARE(b.form.lastPointer().lastY, 560.0f);
    QCOMPARE(b.count(QRect(0, 0, 806, 630), red), 0);
    b.driver.release({650, 560}, Qt::RightButton);
    b.driver.release({650, 560});

    // Memo mode again: the stroke that was cut off does not go on by itself.
    b.driver.click(b.c().memoButton);
    b.driver.move({500, 500});
    b.driver.move({450, 450});
    QCOMPARE(b.count(QRect(0, 0, 806, 630), red), 0);
}

namespace {

// Collects the regions that the canvas repaints.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget *viewport) { viewport->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

// What the screen shows of the canvas once pending repaints are done; unlike
// a grab of the canvas, it paints nothing anew.
QImage canvasOnScreen(Board &b)
{
    QTest::qWait(20);
    QWidget *viewport = b.c().canvas->viewport();
    const QPoint at = viewport->mapTo(&b.form, QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(b.form.winId(), at.x(), at.y(), viewport->width(), viewport->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace

void TestMemoPen::leavingMemoModeEndsTheStroke_data()
{
    QTest::addColumn<bool>("byLineMode");
    QTest::newRow("メモ again") << false;
    QTest::newRow("直線") << true;
}

void TestMemoPen::leavingMemoModeEndsTheStroke()
{
    QFETCH(bool, byLineMode);
    Board b;
    QVERIFY(b.memoWithPen(0));
    b.driver.press({450, 600});
    b.driver.move({500, 600});
    b.driver.click(byLineMode ? b.c().linesButton : b.c().memoButton);
    QVERIFY(!b.form.memo().penDown());
    b.driver.release({500, 600});

    // Back in memo mode, moves with no button held draw nothing.
    if (byLineMode)
        b.driver.click(b.c().linesButton);
    b.driver.click(b.c().memoButton);
    QCOMPARE(b.form.mode(), Mode::memo);
    const int written = b.count(QRect(0, 0, 806, 630), red);
    b.driver.move({450, 100});
    b.driver.move({650, 100});
    QCOMPARE(b.count(QRect(0, 0, 806, 630), red), written);
}

void TestMemoPen::eachSegmentRepaintsOnlyWhereItLies_data()
{
    QTest::addColumn<int>("pen");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::newRow("thin, level") << 0 << QPointF(450, 600.5) << QPointF(470, 600.5);
    QTest::newRow("thick, steep") << 4 << QPointF(600, 560) << QPointF(603, 600);
    QTest::newRow("thick eraser, slanted") << 7 << QPointF(450, 560) << QPointF(480, 600);
    QTest::newRow("fractional") << 5 << QPointF(500.25, 580.75) << QPointF(515.5, 590.125);
}

void TestMemoPen::eachSegmentRepaintsOnlyWhereItLies()
{
    QFETCH(int, pen);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    Board b;
    if (pen == 7) {
        // Writing for the eraser to take away.
        QVERIFY(b.memoWithPen(6));
        for (double y = 540; y <= 620; y += 4)
            b.stroke(y, 420, 520);
        b.driver.click(b.c().penButtons[7]);
    } else {
        QVERIFY(b.memoWithPen(pen));
    }
    QCOMPARE(canvasOnScreen(b), b.driver.canvasImage());

    QRegion painted;
    {
        PaintWatch watch(b.c().canvas->viewport());
        b.driver.press(from);
        b.driver.move(to);
        QTest::qWait(20);
        painted = watch.painted;
    }
    // The screen shows the whole segment at once...
    QCOMPARE(canvasOnScreen(b), b.driver.canvasImage());
    // ...and repainted little more than the segment's own box.
    const double reach = b.form.board().pen().width / 2 + 4;
    const QRect allowed =
        QRectF(from, to).normalized().adjusted(-reach, -reach, reach, reach).toAlignedRect();
    QVERIFY(!painted.isEmpty());
    QVERIFY2(allowed.contains(painted.boundingRect()),
             qPrintable(QStringLiteral("repainted %1,%2 %3x%4")
                            .arg(painted.boundingRect().x())
                            .arg(painted.boundingRect().y())
                            .arg(painted.boundingRect().width())
                            .arg(painted.boundingRect().height())));
    b.driver.release(to);

    // The reset's wipe reaches the screen too.
    b.driver.click(b.c().resetButton);
    const QImage wiped = canvasOnScreen(b);
    QCOMPARE(wiped, b.driver.canvasImage());
    QCOMPARE(countPixels(wiped, wiped.rect(), red), 0);
}

QTEST_MAIN(TestMemoPen)
#include "test_memo_pen.moc"
