#include "BoardDriver.h"

#include "app/BoardWindow.h"
#include "figure/Figure.h"
#include "figure/FigureDrag.h"
#include "ui/CanvasLine.h"
#include "ui/PictureObject.h"
#include "ui/TextLabel.h"

#include <QPushButton>
#include <QTest>

#include <cmath>
#include <memory>

// Figure dragging driven through the real window: mouse events on the shown
// canvas, checked in the figure's members and in what the canvas shows.
class TestFigureDrag : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pressZones_data();
    void pressZones();
    void workedSwingOfEll();
    void swingOfM();
    void parallelsPastEachOther();
    void copyOfM();
    void firstMoveMeasuresFromStoredPosition_data();
    void firstMoveMeasuresFromStoredPosition();
    void rightPressDuringDrag();
    void qAtTopHeightThenSwings();
    void copyHandleSaturates();

private:
    // The pointer rests at the point, then the left button goes down there.
    void grab(QPointF at);
    // Rest, press, one move to `to`, release there.
    void dragOnce(QPointF from, QPointF to);
    QImage shot() const { return board->canvasImage(); }

    std::unique_ptr<BoardWindow> form;
    std::unique_ptr<BoardDriver> board;
};

namespace {

const QColor red(255, 0, 0);
const QColor white(255, 255, 255);

// Pixels of exactly this colour in a 7 x 7 square around a point: a 4-pixel
// line through the centre covers several of them fully.
int near(const QImage &image, QPointF at, const QColor &color)
{
    const QPoint c = at.toPoint();
    return countPixels(image, QRect(c.x() - 3, c.y() - 3, 7, 7), color);
}

bool finite(QPointF p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// The lines that a grab can turn red, as bits.
enum Lit { litP = 1, litQ = 2, litEll = 4, litEllExt = 8, litM = 16, litMExt = 32, litCopy = 64 };

} // namespace

#define COMPARE_ENDS(item, a, b)                                                                  \
    do {                                                                                          \
        QCOMPARE((item)->line().p1(), QPointF a);                                                 \
        QCOMPARE((item)->line().p2(), QPointF b);                                                 \
    } while (0)

void TestFigureDrag::init()
{
    form = std::make_unique<BoardWindow>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    board = std::make_unique<BoardDriver>(*form);
}

void TestFigureDrag::cleanup()
{
    board.reset();
    form.reset();
}

void TestFigureDrag::grab(QPointF at)
{
    board->move(at);
    board->press(at);
}

void TestFigureDrag::dragOnce(QPointF from, QPointF to)
{
    grab(from);
    board->move(to);
    board->release(to);
}

// Which press grabs what, from the initial figure or after a figure change
// that makes two or three zones overlap. After the press one move of (7, 9)
// shows which object is held: only that one moves.
enum class Setup { initial, mTopAt350, qAt200, mTopAt350qAt200 };
Q_DECLARE_METATYPE(Setup)

void TestFigureDrag::pressZones_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("lit");

    const auto row = [](const char *name, QPointF at, int mode, int lit, Setup s = Setup::initial) {
        QTest::newRow(name) << s << at << mode << lit;
    };
    // The margin: x = 50 belongs to it, the zones of p and q are open.
    row("p at x 50", {50, 275}, 1, litP);
    row("x 51 tests only the top ends and the copy", {51, 275}, 0, 0);
    row("q at x 50", {50, 350}, 2, litQ);
    row("p minus 50 is outside", {30, 225}, 0, 0);
    row("just inside p minus 50", {30, 225.5}, 1, litP);
    row("p plus 50 is outside p, inside q", {30, 325}, 2, litQ);
    row("p and q overlap: q wins, both red", {30, 310}, 2, litP | litQ);
    row("q minus 50 is outside q", {30, 300}, 1, litP);
    row("q plus 50 is outside", {30, 400}, 0, 0);
    row("just inside q plus 50", {30, 399.5}, 2, litQ);
    // Top ends: |dx| < 30 and |dy| < 50.
    row("l at dx -30 is outside", {370, 125}, 0, 0);
    row("l at dx -29", {371, 125}, 5, litEll | litEllExt);
    row("l at dx +29.5", {429.5, 125}, 5, litEll | litEllExt);
    row("l at dx +30 is outside", {430, 125}, 0, 0);
    row("l at dy -50 is outside", {400, 75}, 0, 0);
    row("l at dy -49", {400, 76}, 5, litEll | litEllExt);
    row("l at dy +49, below its picture", {400, 174}, 5, litEll | litEllExt);
    row("l at dy +50 is outside", {400, 175}, 0, 0);
    row("m at dx +29", {279, 125}, 6, litM | litMExt);
    row("m at dx +30 is outside", {280, 125}, 0, 0);
    row("m at dx -29", {221, 125}, 6, litM | litMExt);
    row("m at dx -30 is outside", {220, 125}, 0, 0);
    // The copy: |dx| < 50 from its handle at 325 and |dy| < 50 from q.
    row("copy at dx -50 is outside", {275, 370}, 0, 0);
    row("copy at dx -49", {276, 370}, 10, litCopy);
    row("copy at dx +49", {374, 370}, 10, litCopy);
    row("copy at dx +50 is outside", {375, 370}, 0, 0);
    row("copy at dy -50 is outside", {325, 300}, 0, 0);
    row("copy at dy -49", {325, 301}, 10, litCopy);
    row("copy at dy +49", {325, 399}, 10, litCopy);
    row("copy at dy +50 is outside", {325, 400}, 0, 0);
    row("no zone", {600, 250}, 0, 0);
    // Overlaps: the later test wins, the earlier hit stays red.
    row("l and m: m wins", {375, 125}, 6, litEll | litEllExt | litM | litMExt, Setup::mTopAt350);
    row("m and copy: copy wins", {278, 165}, 10, litM | litMExt | litCopy, Setup::qAt200);
    row("l and copy: copy wins", {372, 165}, 10, litEll | litEllExt | litCopy, Setup::qAt200);
    row("l, m and copy: copy wins", {374, 165}, 10,
        litEll | litEllExt | litM | litMExt | litCopy, Setup::mTopAt350qAt200);
    // Presses on pictures and labels belong to them, even inside a zone.
    row("l picture inside the l zone", {410, 150}, 0, 0);
    row("label B' inside the copy zone", {330, 325}, 0, 0);
}

void TestFigureDrag::pressZones()
{
    QFETCH(Setup, setup);
    QFETCH(QPointF, at);
    QFETCH(int, mode);
    QFETCH(int, lit);

    const Figure &f = form->figure();
    if (setup == Setup::mTopAt350 || setup == Setup::mTopAt350qAt200)
        dragOnce({250, 125}, {350, 125});
    if (setup == Setup::qAt200 || setup == Setup::mTopAt350qAt200)
        dragOnce({30, 350}, {30, 200});
    QCOMPARE(int(form->drag().dragMode()), 0);
    QCOMPARE(f.items().copyOfM->x1(), 1000.0);

    grab(at);
    QCOMPARE(int(form->drag().dragMode()), mode);
    const std::pair<CanvasLine *, int> lines[] = {
        {f.items().parallels[0], litP},      {f.items().parallels[1], litQ}, {f.items().ell.line, litEll},
        {f.items().ell.extension, litEllExt}, {f.items().m.line, litM}, {f.items().m.extension, litMExt}};
    for (const auto &[line, bit] : lines)
        QCOMPARE(line->color(), (lit & bit) ? red : white);
    // The copy is red even while parked after a reset; a grab brings it in.
    if (lit & litCopy) {
        QCOMPARE(f.items().copyOfM->color(), red);
        COMPARE_ENDS(f.items().copyOfM, (250, 125), (400, 575));
    } else {
        QCOMPARE(f.items().copyOfM->x1(), 1000.0);
    }
    QCOMPARE(f.items().parallels[2]->color(), white);

    const double pY = f.state().pY, qY = f.state().qY, ellTopX = f.state().ell.topX, mTopX = f.state().m.topX;
    const double copyTopX = f.state().copy.topX;
    board->move(at + QPointF(7, 9));
    QCOMPARE(f.state().pY, pY + (mode == 1 ? 9 : 0));
    QCOMPARE(f.state().qY, qY + (mode == 2 ? 9 : 0));
    QCOMPARE(f.state().ell.topX, ellTopX + (mode == 5 ? 7 : 0));
    QCOMPARE(f.state().m.topX, mTopX + (mode == 6 ? 7 : 0));
    QCOMPARE(f.state().copy.topX, copyTopX + (mode == 10 ? 7 : 0));

    board->release(at + QPointF(7, 9));
    QCOMPARE(int(form->drag().dragMode()), 0);
    for (const auto &[line, bit] : lines)
        QCOMPARE(line->color(), white);
    // (A release over a picture or label is theirs: the parked copy keeps the
    // reset's red, which is why it is checked only where it was grabbed.)
    if (lit & litCopy)
        QCOMPARE(f.items().copyOfM->color(), white);
}

void TestFigureDrag::workedSwingOfEll()
{
    const Figure &f = form->figure();
    grab({400, 125});
    QCOMPARE(int(form->drag().dragMode()), 5);
    QCOMPARE(f.state().xB, 250.0);
    board->move({430, 125});

    QCOMPARE(f.state().ell.topX, 430.0);
    QCOMPARE(f.state().ell.bottomX, 70.0);
    QCOMPARE(f.state().ell.topY, 125.0);
    QCOMPARE(f.state().ell.bottomY, 575.0);
    QCOMPARE(f.state().xB, 250.0);
    COMPARE_ENDS(f.items().ell.line, (430, 125), (70, 575));
    COMPARE_ENDS(f.items().ell.extension, (430, 125), (510, 25));
    QVERIFY(!f.items().ell.extension->isVisible());
    QCOMPARE(f.items().ell.namePicture->left(), 430.0);
    QCOMPARE(f.items().ell.namePicture->top(), 135.0);
    QCOMPARE(f.items().pointLabels[0]->left(), 324.8);
    QCOMPARE(f.items().pointLabels[0]->top(), 244.0);
    QCOMPARE(f.items().pointLabels[1]->left(), 274.8);
    QCOMPARE(f.items().pointLabels[1]->top(), 319.0);
    QCOMPARE(f.items().pointLabels[2]->left(), 174.8);
    QCOMPARE(f.items().pointLabels[2]->top(), 469.0);
    QCOMPARE(f.items().pointLabels[3]->left(), 1000.0);
    QCOMPARE(f.items().pointLabels[4]->left(), 325.0);
    QCOMPARE(f.items().pointLabels[5]->left(), 375.0);
    // l now crosses p at 310 and r at 130; the stored A and C did not follow.
    const auto ellAt = [&f](double y) {
        return f.state().ell.bottomX + (f.state().ell.topX - f.state().ell.bottomX) * (f.state().ell.bottomY - y) / (f.state().ell.bottomY - f.state().ell.topY);
    };
    QCOMPARE(ellAt(275), 310.0);
    QCOMPARE(ellAt(350), 250.0);
    QCOMPARE(ellAt(500), 130.0);
    QCOMPARE(f.state().xA, 300.0);
    QCOMPARE(f.state().xC, 150.0);
    // Nothing else moved.
    QCOMPARE(f.state().m.topX, 250.0);
    QCOMPARE(f.state().m.bottomX, 400.0);
    QCOMPARE(f.items().copyOfM->x1(), 1000.0);

    // Held: l is red where it now runs (370 at y = 200), gone from 350.
    QImage image = shot();
    QVERIFY(near(image, {370, 200}, red) > 0);
    QCOMPARE(near(image, {350, 200}, red) + near(image, {350, 200}, white), 0);

    board->release({430, 125});
    image = shot();
    QVERIFY(near(image, {370, 200}, white) > 0);
    QCOMPARE(near(image, {370, 200}, red), 0);
    QCOMPARE(int(form->drag().dragMode()), 0);
}

void TestFigureDrag::swingOfM()
{
    const Figure &f = form->figure();
    QCOMPARE(f.items().m.namePicture->left(), 250 + 25 + 35 * 150 / 450.0);

    grab({250, 125});
    QCOMPARE(int(form->drag().dragMode()), 6);
    // A move that keeps the ends: the picture loses the reset's 25 pixels.
    board->move({250, 125});
    QCOMPARE(f.items().m.namePicture->left(), 250 + 35 * 150 / 450.0);
    QCOMPARE(f.state().m.bottomX, 400.0);

    // The picture is placed with the bottom end as it was before this move.
    board->move({280, 125});
    QCOMPARE(f.state().m.topX, 280.0);
    QCOMPARE(f.state().m.bottomX, 370.0);
    QCOMPARE(f.items().m.namePicture->left(), 280 + 35 * 120 / 450.0);
    QCOMPARE(f.items().m.namePicture->top(), 135.0);
    board->move({280, 125});
    QCOMPARE(f.items().m.namePicture->left(), 280 + 35 * 90 / 450.0);

    // B' stays at (325, 350): m still runs through it.
    QCOMPARE(f.state().xBd, 325.0);
    QCOMPARE(f.state().m.bottomX + (f.state().m.topX - f.state().m.bottomX) * (575 - f.state().qY) / 450, 325.0);
    COMPARE_ENDS(f.items().m.line, (280, 125), (370, 575));
    QVERIFY(!f.items().m.extension->isVisible());
    COMPARE_ENDS(f.items().m.extension, (280, 125), (260, 25));
    QCOMPARE(f.items().pointLabels[4]->left(), 325.0);
    QCOMPARE(f.items().pointLabels[5]->left(), 375.0);
    // l and its labels are left alone.
    QCOMPARE(f.state().ell.topX, 400.0);
    QCOMPARE(f.items().pointLabels[1]->left(), 250 + 31 * 300 / 450.0);

    // Past B' m leans the other way; its labels take the slope term.
    board->move({400, 125});
    QCOMPARE(f.state().m.bottomX, 250.0);
    QCOMPARE(f.items().m.namePicture->left(), 400.0);
    QCOMPARE(f.items().pointLabels[4]->left(), 325 + 31 * 150 / 450.0);
    QCOMPARE(f.items().pointLabels[5]->left(), 375 + 31 * 150 / 450.0);
    COMPARE_ENDS(f.items().m.extension, (400, 125), (400 + 100 * 150 / 450.0, 25));
    board->release({400, 125});

    // The hidden extension followed: shown, it stands on m's new slope.
    QCOMPARE(near(shot(), {416.67, 75}, white), 0);
    board->clickObject(f.items().m.namePicture);
    QVERIFY(f.state().m.extensionShown);
    QVERIFY(f.items().m.extension->isVisible());
    QVERIFY(near(shot(), {416.67, 75}, white) > 0);
    QCOMPARE(int(form->drag().dragMode()), 0);
}

void TestFigureDrag::parallelsPastEachOther()
{
    const Figure &f = form->figure();
    // p down past q and r.
    grab({30, 275});
    QCOMPARE(int(form->drag().dragMode()), 1);
    board->move({30, 400});
    board->move({30, 560});
    QCOMPARE(f.state().pY, 560.0);
    QVERIFY(near(shot(), {720, 560}, red) > 0);
    board->release({30, 560});

    COMPARE_ENDS(f.items().parallels[0], (50, 560), (750, 560));
    QCOMPARE(f.items().parallelNames[0]->left(), 50.0);
    QCOMPARE(f.items().parallelNames[0]->top(), 524.0);
    COMPARE_ENDS(f.items().parallelMarks[0], (680, 560), (660, 570));
    COMPARE_ENDS(f.items().parallelMarks[1], (680, 560), (660, 550));
    // "Ａ" follows p only in y.
    QCOMPARE(f.items().pointLabels[0]->left(), 300 + 31 * 300 / 450.0);
    QCOMPARE(f.items().pointLabels[0]->top(), 529.0);
    QCOMPARE(f.state().qY, 350.0);
    QCOMPARE(f.state().rY, 500.0);
    QImage image = shot();
    QVERIFY(near(image, {720, 560}, white) > 0);
    QCOMPARE(near(image, {720, 275}, white), 0);

    // q up; p's zone now lies far below, so q alone is held.
    grab({30, 350});
    QCOMPARE(int(form->drag().dragMode()), 2);
    QCOMPARE(f.items().parallels[0]->color(), white);
    board->move({30, 250});
    board->move({30, 200});
    board->release({30, 200});
    QCOMPARE(f.state().qY, 200.0);
    COMPARE_ENDS(f.items().parallels[1], (50, 200), (750, 200));
    QCOMPARE(f.items().parallelNames[1]->top(), 166.0);
    COMPARE_ENDS(f.items().parallelMarks[2], (680, 200), (660, 210));
    COMPARE_ENDS(f.items().parallelMarks[3], (680, 200), (660, 190));
    QCOMPARE(f.items().pointLabels[1]->left(), 250 + 31 * 300 / 450.0);
    QCOMPARE(f.items().pointLabels[1]->top(), 169.0);
    QCOMPARE(f.items().pointLabels[4]->left(), 325.0);
    QCOMPARE(f.items().pointLabels[4]->top(), 169.0);
    QCOMPARE(f.items().pointLabels[2]->top(), 469.0);
    QCOMPARE(f.items().pointLabels[5]->top(), 469.0);
    QCOMPARE(f.state().xB, 250.0);
    image = shot();
    QVERIFY(near(image, {720, 200}, white) > 0);
    QCOMPARE(near(image, {720, 350}, white), 0);

    // The next grab of l turns it about its crossing with q where q is now.
    grab({400, 125});
    QCOMPARE(f.state().xB, 350.0);
    board->move({430, 125});
    board->release({430, 125});
    QCOMPARE(f.state().ell.bottomX, -50.0);
    QCOMPARE(f.state().ell.bottomX + (f.state().ell.topX - f.state().ell.bottomX) * (575 - 200) / 450, 350.0);
    QCOMPARE(f.items().pointLabels[1]->left(), 350 + 31 * 480 / 450.0);
    QCOMPARE(f.items().pointLabels[1]->top(), 169.0);
    QCOMPARE(f.items().pointLabels[0]->left(), 300 + 31 * 480 / 450.0);
    QCOMPARE(f.items().pointLabels[0]->top(), 529.0);
}

void TestFigureDrag::copyOfM()
{
    const Figure &f = form->figure();
    dragOnce({250, 125}, {200, 125});
    QCOMPARE(f.state().m.bottomX, 450.0);
    QCOMPARE(f.items().copyOfM->x1(), 1000.0);

    // The first grab shows the copy where m stood at the reset.
    grab({325, 370});
    QCOMPARE(int(form->drag().dragMode()), 10);
    COMPARE_ENDS(f.items().copyOfM, (250, 125), (400, 575));
    QVERIFY(near(shot(), {275, 200}, red) > 0);

    board->move({365, 300});
    COMPARE_ENDS(f.items().copyOfM, (290, 125), (440, 575));
    QCOMPARE(int(f.state().copyHandleX), 365);
    QCOMPARE(f.state().copy.topX, 290.0);
    QCOMPARE(f.state().copy.bottomX, 440.0);
    QCOMPARE(f.state().m.topX, 200.0);
    QCOMPARE(f.state().qY, 350.0);
    board->release({365, 300});

    // Let go, it stays white where it was left.
    QImage image = shot();
    QVERIFY(near(image, {315, 200}, white) > 0);
    QCOMPARE(near(image, {315, 200}, red), 0);
    QCOMPARE(near(image, {275, 200}, red) + near(image, {275, 200}, white), 0);

    // Its zone went with the handle: 410 is outside the old zone at 325.
    grab({410, 370});
    QCOMPARE(int(form->drag().dragMode()), 10);
    COMPARE_ENDS(f.items().copyOfM, (290, 125), (440, 575));
    board->move({400, 370});
    board->release({400, 370});
    QCOMPARE(int(f.state().copyHandleX), 355);
    COMPARE_ENDS(f.items().copyOfM, (280, 125), (430, 575));
    grab({300, 370});
    QCOMPARE(int(form->drag().dragMode()), 0);
    board->release({300, 370});

    // After a reset and a q drag the zone lies on q's new height; the copy
    // itself waits parked until grabbed.
    board->click(form->controls().resetButton);
    dragOnce({30, 350}, {30, 250});
    QCOMPARE(f.items().copyOfM->x1(), 1000.0);
    grab({325, 370});
    QCOMPARE(int(form->drag().dragMode()), 0);
    board->release({325, 370});
    grab({310, 265});
    QCOMPARE(int(form->drag().dragMode()), 10);
    COMPARE_ENDS(f.items().copyOfM, (250, 125), (400, 575));
    board->release({310, 265});
}

// The press of a drag stores no position: the first move measures from the
// last move, or from a press of another button.
void TestFigureDrag::firstMoveMeasuresFromStoredPosition_data()
{
    QTest::addColumn<QPointF>("rest");
    QTest::addColumn<Qt::MouseButton>("otherPress");
    QTest::addColumn<QPointF>("press");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<double>("qY");
    QTest::addColumn<double>("ellTopX");

    QTest::newRow("q, pointer rested above") << QPointF(30, 300) << Qt::NoButton
                                             << QPointF(30, 350) << QPointF(30, 360) << 410.0
                                             << 400.0;
    QTest::newRow("q, middle press stored") << QPointF(30, 300) << Qt::MiddleButton
                                            << QPointF(30, 350) << QPointF(30, 360) << 410.0
                                            << 400.0;
    QTest::newRow("l, pointer rested left") << QPointF(390, 125) << Qt::NoButton
                                            << QPointF(400, 125) << QPointF(430, 125) << 350.0
                                            << 440.0;
    // dy is a difference of single-precision numbers.
    QTest::newRow("q, fractional dy")
        << QPointF(30, 350) << Qt::NoButton << QPointF(30, 350) << QPointF(30, 350.1)
        << 350.0 + double(350.1f - 350.0f) << 400.0;
}

void TestFigureDrag::firstMoveMeasuresFromStoredPosition()
{
    QFETCH(QPointF, rest);
    QFETCH(Qt::MouseButton, otherPress);
    QFETCH(QPointF, press);
    QFETCH(QPointF, to);
    QFETCH(double, qY);
    QFETCH(double, ellTopX);

    board->move(rest + QPointF(0, 5));
    if (otherPress == Qt::NoButton) {
        board->move(rest);
    } else {
        board->press(rest, otherPress);
        board->release(rest, otherPress);
    }
    board->press(press);
    board->move(to);
    QCOMPARE(form->figure().state().qY, qY);
    QCOMPARE(form->figure().state().ell.topX, ellTopX);
    QCOMPARE(form->lastPointer().lastX, to.x());
    QCOMPARE(form->lastPointer().lastY, float(to.y()));
    board->release(to);
}

void TestFigureDrag::rightPressDuringDrag()
{
    const Figure &f = form->figure();
    grab({400, 125});
    board->move({430, 125});
    QCOMPARE(f.state().ell.topX, 430.0);

    board->press({600, 600}, Qt::RightButton);
    QCOMPARE(int(form->drag().dragMode()), 0);
    QCOMPARE(f.state().ell.topX, 400.0);
    QCOMPARE(f.state().ell.bottomX, 100.0);
    COMPARE_ENDS(f.items().ell.line, (400, 125), (100, 575));
    // The grab's highlight outlives the reset until the next release.
    QCOMPARE(f.items().ell.line->color(), red);
    QCOMPARE(f.items().ell.extension->color(), red);
    QVERIFY(near(shot(), {350, 200}, red) > 0);

    // Still holding the left button, moves no longer drag.
    board->move({460, 125});
    QCOMPARE(f.state().ell.topX, 400.0);

    board->release({460, 125}, Qt::RightButton);
    QCOMPARE(f.items().ell.line->color(), white);
    QCOMPARE(f.items().ell.extension->color(), white);
    QImage image = shot();
    QVERIFY(near(image, {350, 200}, white) > 0);
    QCOMPARE(near(image, {350, 200}, red), 0);
    board->release({460, 125});
    QCOMPARE(int(form->drag().dragMode()), 0);
}

// With q at the height of the top ends the turn has no crossing to aim at:
// the bottom end stays put for that move, and nothing becomes infinite.
void TestFigureDrag::qAtTopHeightThenSwings()
{
    const Figure &f = form->figure();
    dragOnce({30, 350}, {30, 125});
    QCOMPARE(f.state().qY, 125.0);

    grab({400, 125});
    QCOMPARE(int(form->drag().dragMode()), 5);
    QCOMPARE(f.state().xB, 400.0);
    board->move({430, 125});
    board->move({380, 125});
    board->release({380, 125});
    QCOMPARE(f.state().ell.topX, 380.0);
    QCOMPARE(f.state().ell.bottomX, 100.0);
    COMPARE_ENDS(f.items().ell.line, (380, 125), (100, 575));

    // Below the labels, which now stand just above the top ends.
    grab({250, 130});
    QCOMPARE(int(form->drag().dragMode()), 6);
    QCOMPARE(f.state().xBd, 250.0);
    board->move({270, 130});
    board->release({270, 130});
    QCOMPARE(f.state().m.topX, 270.0);
    QCOMPARE(f.state().m.bottomX, 400.0);

    const double members[] = {f.state().pY,      f.state().qY,      f.state().ell.topX, f.state().ell.bottomX, f.state().m.topX,
                              f.state().m.bottomX,   f.state().xA,      f.state().xB,      f.state().xC,      f.state().xBd,
                              f.state().xCd,     f.state().copy.topX, f.state().copy.bottomX};
    for (double v : members)
        QVERIFY(std::isfinite(v));
    for (CanvasLine *line : f.items().lines())
        QVERIFY(finite(line->line().p1()) && finite(line->line().p2()));
    for (PictureObject *picture : f.items().namePictures())
        QVERIFY(finite(picture->pos()));
    for (TextLabel *label : f.items().pointLabels)
        QVERIFY(finite(label->pos()));

    // Away from that height again, the turns work as before.
    dragOnce({30, 125}, {30, 350});
    grab({380, 125});
    QCOMPARE(f.state().xB, 240.0);
    board->move({400, 125});
    board->release({400, 125});
    QCOMPARE(f.state().ell.bottomX, 80.0);
    QVERIFY(near(shot(), {80 + 320 * 375 / 450.0, 200}, white) > 0);
}

// The handle is a 16-bit number and stops at the ends of its range; the copy
// itself goes on following the pointer.
void TestFigureDrag::copyHandleSaturates()
{
    const Figure &f = form->figure();
    grab({325, 370});
    QCOMPARE(int(form->drag().dragMode()), 10);

    board->move({325 + 40000, 370});
    QCOMPARE(int(f.state().copyHandleX), 32767);
    QCOMPARE(f.state().copy.topX, 250.0 + 40000);
    QCOMPARE(f.state().copy.bottomX, 400.0 + 40000);
    COMPARE_ENDS(f.items().copyOfM, (40250, 125), (40400, 575));

    board->move({325 - 40000, 370});
    QCOMPARE(int(f.state().copyHandleX), -32768);
    QCOMPARE(f.state().copy.topX, 250.0 - 40000);
    COMPARE_ENDS(f.items().copyOfM, (-39750, 125), (-39600, 575));

    // Back on the canvas, the copy shows where the pointer put it.
    board->move({365, 370});
    COMPARE_ENDS(f.items().copyOfM, (290, 125), (440, 575));
    QVERIFY(near(shot(), {315, 200}, red) > 0);
    board->release({365, 370});
    QVERIFY(near(shot(), {315, 200}, white) > 0);
}

QTEST_MAIN(TestFigureDrag)
#include "test_figure_drag.moc"
