#include "ShownFigure.h"
#include "HeldNames.h"
#include "ShownBoard.h"

#include "scene/FigureView.h"
#include "tools/FigureDrag.h"
#include "scene/CanvasLine.h"
#include "scene/PictureObject.h"
#include "scene/TextLabel.h"

#include <QPushButton>
#include <QTest>

#include <cmath>

// Figure dragging driven through the real window: mouse events on the shown
// canvas, checked in the figure's members and in what the canvas shows.
class TestFigureDrag : public QObject
{
    Q_OBJECT

private slots:
    void pressZones_data();
    void pressZones();
    void workedSwingOfEll();
    void swingOfM();
    void parallelsPastEachOther();
    void copyOfM();
    void copyFollowsM();
    void firstMoveMeasuresFromStoredPosition_data();
    void firstMoveMeasuresFromStoredPosition();
    void rightPressDuringDrag();
    void qAtTopHeightThenSwings();
    void copySlidesFarOffAndBack();
};

namespace {

using Ink::red;
using Ink::white;

struct Board : ShownBoard
{
    // The pointer rests at the point, then the left button goes down there.
    void grab(QPointF at)
    {
        driver.move(at);
        driver.press(at);
    }
    // Rest, press, one move to `to`, release there.
    void dragOnce(QPointF from, QPointF to)
    {
        grab(from);
        driver.move(to);
        driver.release(to);
    }
    QImage shot() const { return driver.canvasImage(); }
};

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
enum Lit {
    litP = 1,
    litQ = 2,
    litEll = 4,
    litEllExtension = 8,
    litM = 16,
    litMExtension = 32,
    litCopy = 64
};

} // namespace

#define COMPARE_ENDS(item, a, b)                                                                  \
    do {                                                                                          \
        QCOMPARE((item)->line().p1(), QPointF a);                                                 \
        QCOMPARE((item)->line().p2(), QPointF b);                                                 \
    } while (0)

// Which press grabs what, from the initial figure or after a figure change
// that makes two or three zones overlap. After the press one move of (7, 9)
// shows which object is held: only that one moves.
enum class Setup { initial, mTopAt350, qAt200, mTopAt350qAt200 };
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(FigureDrag::Held)

void TestFigureDrag::pressZones_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<FigureDrag::Held>("held");
    QTest::addColumn<int>("lit");

    using H = FigureDrag::Held;
    const auto row = [](const char *name, QPointF at, H held, int lit,
                        Setup s = Setup::initial) {
        QTest::newRow(name) << s << at << held << lit;
    };
    // The margin: x = 50 belongs to it, the zones of p and q are open.
    row("p at x 50", {50, 275}, H::parallelP, litP);
    row("x 51 tests only the top ends and the copy", {51, 275}, H::nothing, 0);
    row("q at x 50", {50, 350}, H::parallelQ, litQ);
    row("p minus 50 is outside", {30, 225}, H::nothing, 0);
    row("just inside p minus 50", {30, 225.5}, H::parallelP, litP);
    row("p plus 50 is outside p, inside q", {30, 325}, H::parallelQ, litQ);
    row("p and q overlap: q wins, both red", {30, 310}, H::parallelQ, litP | litQ);
    row("q minus 50 is outside q", {30, 300}, H::parallelP, litP);
    row("q plus 50 is outside", {30, 400}, H::nothing, 0);
    row("just inside q plus 50", {30, 399.5}, H::parallelQ, litQ);
    // Top ends: |dx| < 30 and |dy| < 50.
    row("l at dx -30 is outside", {370, 125}, H::nothing, 0);
    row("l at dx -29", {371, 125}, H::topOfEll, litEll | litEllExtension);
    row("l at dx +29.5", {429.5, 125}, H::topOfEll, litEll | litEllExtension);
    row("l at dx +30 is outside", {430, 125}, H::nothing, 0);
    row("l at dy -50 is outside", {400, 75}, H::nothing, 0);
    row("l at dy -49", {400, 76}, H::topOfEll, litEll | litEllExtension);
    row("l at dy +49, below its picture", {400, 174}, H::topOfEll, litEll | litEllExtension);
    row("l at dy +50 is outside", {400, 175}, H::nothing, 0);
    row("m at dx +29", {279, 125}, H::topOfM, litM | litMExtension);
    row("m at dx +30 is outside", {280, 125}, H::nothing, 0);
    row("m at dx -29", {221, 125}, H::topOfM, litM | litMExtension);
    row("m at dx -30 is outside", {220, 125}, H::nothing, 0);
    // The copy: |dx| < 50 from its handle at 325 and |dy| < 50 from q.
    row("copy at dx -50 is outside", {275, 370}, H::nothing, 0);
    row("copy at dx -49", {276, 370}, H::copyOfM, litCopy);
    row("copy at dx +49", {374, 370}, H::copyOfM, litCopy);
    row("copy at dx +50 is outside", {375, 370}, H::nothing, 0);
    row("copy at dy -50 is outside", {325, 300}, H::nothing, 0);
    row("copy at dy -49", {325, 301}, H::copyOfM, litCopy);
    row("copy at dy +49", {325, 399}, H::copyOfM, litCopy);
    row("copy at dy +50 is outside", {325, 400}, H::nothing, 0);
    row("no zone", {600, 250}, H::nothing, 0);
    // Overlaps: the later test wins, the earlier hit stays red.
    row("l and m: m wins", {375, 125}, H::topOfM, litEll | litEllExtension | litM | litMExtension,
        Setup::mTopAt350);
    row("m and copy: copy wins", {278, 165}, H::copyOfM, litM | litMExtension | litCopy,
        Setup::qAt200);
    row("l and copy: copy wins", {385, 165}, H::copyOfM, litEll | litEllExtension | litCopy,
        Setup::mTopAt350qAt200);
    row("l, m and copy: copy wins", {374, 165}, H::copyOfM,
        litEll | litEllExtension | litM | litMExtension | litCopy, Setup::mTopAt350qAt200);
    // Presses on pictures and labels belong to them, even inside a zone.
    row("l picture inside the l zone", {410, 150}, H::nothing, 0);
    row("label B' inside the copy zone", {330, 325}, H::nothing, 0);
}

void TestFigureDrag::pressZones()
{
    QFETCH(Setup, setup);
    QFETCH(QPointF, at);
    QFETCH(FigureDrag::Held, held);
    QFETCH(int, lit);
    Board board;

    const ShownFigure f(board.form);
    if (setup == Setup::mTopAt350 || setup == Setup::mTopAt350qAt200)
        board.dragOnce({250, 125}, {350, 125});
    if (setup == Setup::qAt200 || setup == Setup::mTopAt350qAt200)
        board.dragOnce({30, 350}, {30, 200});
    QCOMPARE(board.form.drag().dragMode(), FigureDrag::Held::nothing);
    QCOMPARE(f.items().copyOfM->x1(), 1000.0);

    board.grab(at);
    QCOMPARE(board.form.drag().dragMode(), held);
    const FigureItems &items = f.items();
    const std::pair<CanvasLine *, int> lines[] = {
        {items.parallels[0], litP},          {items.parallels[1], litQ},
        {items.ell.line, litEll},            {items.ell.extension, litEllExtension},
        {items.m.line, litM},                {items.m.extension, litMExtension}};
    for (const auto &[line, bit] : lines)
        QCOMPARE(line->color(), (lit & bit) ? red : white);
    // The copy is red even while parked after a reset; a grab brings it in
    // on m as m lies now.
    if (lit & litCopy) {
        QCOMPARE(f.items().copyOfM->color(), red);
        QCOMPARE(f.items().copyOfM->line(), f.items().m.line->line());
    } else {
        QCOMPARE(f.items().copyOfM->x1(), 1000.0);
    }
    QCOMPARE(f.items().parallels[2]->color(), white);

    const FigureState before = f.state();
    board.driver.move(at + QPointF(7, 9));
    QCOMPARE(f.state().pY, before.pY + (held == FigureDrag::Held::parallelP ? 9 : 0));
    QCOMPARE(f.state().qY, before.qY + (held == FigureDrag::Held::parallelQ ? 9 : 0));
    QCOMPARE(f.state().ell.topX, before.ell.topX + (held == FigureDrag::Held::topOfEll ? 7 : 0));
    QCOMPARE(f.state().m.topX, before.m.topX + (held == FigureDrag::Held::topOfM ? 7 : 0));
    QCOMPARE(f.state().copy.shift, before.copy.shift + (held == FigureDrag::Held::copyOfM ? 7 : 0));

    board.driver.release(at + QPointF(7, 9));
    QCOMPARE(board.form.drag().dragMode(), FigureDrag::Held::nothing);
    for (const auto &[line, bit] : lines)
        QCOMPARE(line->color(), white);
    // (A release over a picture or label is theirs: the parked copy keeps the
    // reset's red, which is why it is checked only where it was grabbed.)
    if (lit & litCopy)
        QCOMPARE(f.items().copyOfM->color(), white);
}

void TestFigureDrag::workedSwingOfEll()
{
    Board board;
    const ShownFigure f(board.form);
    board.grab({400, 125});
    QCOMPARE(board.form.drag().dragMode(), FigureDrag::Held::topOfEll);
    QCOMPARE(f.state().ellPivotX, 250.0);
    board.driver.move({430, 125});

    QCOMPARE(f.state().ell.topX, 430.0);
    QCOMPARE(f.state().ell.bottomX, 70.0);
    QCOMPARE(f.state().ell.topY, 125.0);
    QCOMPARE(f.state().ell.bottomY, 575.0);
    QCOMPARE(f.state().ellPivotX, 250.0);
    COMPARE_ENDS(f.items().ell.line, (430, 125), (70, 575));
    COMPARE_ENDS(f.items().ell.extension, (430, 125), (510, 25));
    QVERIFY(!f.items().ell.extension->isVisible());
    QCOMPARE(f.items().ell.namePicture->left(), 430.0);
    QCOMPARE(f.items().ell.namePicture->top(), 135.0);
    // l now crosses p at 310 and r at 130, and A and C stand there; B stays.
    QCOMPARE(f.state().xA, 310.0);
    QCOMPARE(f.state().xB, 250.0);
    QCOMPARE(f.state().xC, 130.0);
    QCOMPARE(f.items().pointLabels[0]->left(), 334.8);
    QCOMPARE(f.items().pointLabels[0]->top(), 244.0);
    QCOMPARE(f.items().pointLabels[1]->left(), 274.8);
    QCOMPARE(f.items().pointLabels[1]->top(), 319.0);
    QCOMPARE(f.items().pointLabels[2]->left(), 154.8);
    QCOMPARE(f.items().pointLabels[2]->top(), 469.0);
    // A' parted from A: m still cuts p at 300, right of m, clear of "Ａ".
    QCOMPARE(f.state().xAd, 300.0);
    QCOMPARE(f.items().pointLabels[3]->left(), 300.0);
    QCOMPARE(f.items().pointLabels[3]->top(), 244.0);
    QCOMPARE(f.items().pointLabels[4]->left(), 325.0);
    QCOMPARE(f.items().pointLabels[5]->left(), 375.0);
    // Nothing else moved.
    QCOMPARE(f.state().m.topX, 250.0);
    QCOMPARE(f.state().m.bottomX, 400.0);
    QCOMPARE(f.items().copyOfM->x1(), 1000.0);

    // Held: l is red where it now runs (370 at y = 200), gone from 350.
    QImage image = board.shot();
    QVERIFY(near(image, {370, 200}, red) > 0);
    QCOMPARE(near(image, {350, 200}, red) + near(image, {350, 200}, white), 0);

    board.driver.release({430, 125});
    image = board.shot();
    QVERIFY(near(image, {370, 200}, white) > 0);
    QCOMPARE(near(image, {370, 200}, red), 0);
    QCOMPARE(board.form.drag().dragMode(), FigureDrag::Held::nothing);
}

void TestFigureDrag::swingOfM()
{
    Board board;
    const ShownFigure f(board.form);
    QCOMPARE(f.items().m.namePicture->left(), 250 + 25 + 35 * 150 / 450.0);

    board.grab({250, 125});
    QCOMPARE(board.form.drag().dragMode(), FigureDrag::Held::topOfM);
    // A move that keeps the ends: the picture loses the reset's 25 pixels.
    board.driver.move({250, 125});
    QCOMPARE(f.items().m.namePicture->left(), 250 + 35 * 150 / 450.0);
    QCOMPARE(f.state().m.bottomX, 400.0);

    // The picture is placed with the bottom end as it was before this move.
    board.driver.move({280, 125});
    QCOMPARE(f.state().m.topX, 280.0);
    QCOMPARE(f.state().m.bottomX, 370.0);
    QCOMPARE(f.items().m.namePicture->left(), 280 + 35 * 120 / 450.0);
    QCOMPARE(f.items().m.namePicture->top(), 135.0);
    board.driver.move({280, 125});
    QCOMPARE(f.items().m.namePicture->left(), 280 + 35 * 90 / 450.0);

    // B' stays at (325, 350): m still runs through it. C' follows m to 355.
    QCOMPARE(f.state().mPivotX, 325.0);
    QCOMPARE(f.state().xBd, 325.0);
    QCOMPARE(f.state().xCd, 355.0);
    COMPARE_ENDS(f.items().m.line, (280, 125), (370, 575));
    QVERIFY(!f.items().m.extension->isVisible());
    COMPARE_ENDS(f.items().m.extension, (280, 125), (260, 25));
    QCOMPARE(f.items().pointLabels[4]->left(), 325.0);
    QCOMPARE(f.items().pointLabels[5]->left(), 355.0);
    // l is left alone, and so are B and C; A' parts from A at 310, so near
    // it that "Ａ" stands left of l, its top-right corner on l.
    QCOMPARE(f.state().ell.topX, 400.0);
    QCOMPARE(f.items().pointLabels[1]->left(), 250 + 31 * 300 / 450.0);
    QCOMPARE(f.state().xAd, 310.0);
    QCOMPARE(f.items().pointLabels[3]->left(), 310.0);
    QCOMPARE(f.items().pointLabels[0]->left(), 300 - f.items().pointLabels[0]->size().width());

    // Past B' m leans the other way; its labels take the slope term. Its top
    // end is now ℓ's, where ℓ's picture stands: m's stands left of m instead,
    // clear of m down to the picture's bottom (34 pixels below the top end).
    board.driver.move({400, 125});
    QCOMPARE(f.state().m.bottomX, 250.0);
    QCOMPARE(f.items().m.namePicture->left(), 400 - 35 - 34 * 150 / 450.0);
    QCOMPARE(f.items().pointLabels[4]->left(), 325 + 31 * 150 / 450.0);
    QCOMPARE(f.items().pointLabels[5]->left(), 275 + 31 * 150 / 450.0);
    COMPARE_ENDS(f.items().m.extension, (400, 125), (400 + 100 * 150 / 450.0, 25));
    board.driver.release({400, 125});

    // The hidden extension followed: shown, it stands on m's new slope.
    QCOMPARE(near(board.shot(), {416.67, 75}, white), 0);
    board.driver.clickObject(f.items().m.namePicture);
    QVERIFY(f.state().m.extensionShown);
    QVERIFY(f.items().m.extension->isVisible());
    QVERIFY(near(board.shot(), {416.67, 75}, white) > 0);
    QCOMPARE(board.form.drag().dragMode(), FigureDrag::Held::nothing);
}

void TestFigureDrag::parallelsPastEachOther()
{
    Board board;
    const ShownFigure f(board.form);
    // p down past q and r.
    board.grab({30, 275});
    QCOMPARE(board.form.drag().dragMode(), FigureDrag::Held::parallelP);
    board.driver.move({30, 400});
    board.driver.move({30, 560});
    QCOMPARE(f.state().pY, 560.0);
    QVERIFY(near(board.shot(), {720, 560}, red) > 0);
    board.driver.release({30, 560});

    COMPARE_ENDS(f.items().parallels[0], (50, 560), (750, 560));
    QCOMPARE(f.items().parallelNames[0]->left(), 50.0);
    QCOMPARE(f.items().parallelNames[0]->top(), 524.0);
    COMPARE_ENDS(f.items().parallelMarks[0], (680, 560), (660, 570));
    COMPARE_ENDS(f.items().parallelMarks[1], (680, 560), (660, 550));
    // "Ａ" follows p to l's crossing with it, and A' parts from it.
    QCOMPARE(f.state().xA, 110.0);
    QCOMPARE(f.items().pointLabels[0]->left(), 110 + 31 * 300 / 450.0);
    QCOMPARE(f.items().pointLabels[0]->top(), 529.0);
    QCOMPARE(f.state().xAd, 395.0);
    QCOMPARE(f.items().pointLabels[3]->left(), 395.0);
    QCOMPARE(f.items().pointLabels[3]->top(), 529.0);
    QCOMPARE(f.state().qY, 350.0);
    QCOMPARE(f.state().rY, 500.0);
    QImage image = board.shot();
    QVERIFY(near(image, {720, 560}, white) > 0);
    QCOMPARE(near(image, {720, 275}, white), 0);

    // q up; p's zone now lies far below, so q alone is held.
    board.grab({30, 350});
    QCOMPARE(board.form.drag().dragMode(), FigureDrag::Held::parallelQ);
    QCOMPARE(f.items().parallels[0]->color(), white);
    board.driver.move({30, 250});
    board.driver.move({30, 200});
    board.driver.release({30, 200});
    QCOMPARE(f.state().qY, 200.0);
    COMPARE_ENDS(f.items().parallels[1], (50, 200), (750, 200));
    QCOMPARE(f.items().parallelNames[1]->top(), 166.0);
    COMPARE_ENDS(f.items().parallelMarks[2], (680, 200), (660, 210));
    COMPARE_ENDS(f.items().parallelMarks[3], (680, 200), (660, 190));
    // B and B' follow q to the crossings where it now lies.
    QCOMPARE(f.state().xB, 350.0);
    QCOMPARE(f.items().pointLabels[1]->left(), 350 + 31 * 300 / 450.0);
    QCOMPARE(f.items().pointLabels[1]->top(), 169.0);
    QCOMPARE(f.state().xBd, 275.0);
    QCOMPARE(f.items().pointLabels[4]->left(), 275.0);
    QCOMPARE(f.items().pointLabels[4]->top(), 169.0);
    QCOMPARE(f.items().pointLabels[2]->top(), 469.0);
    QCOMPARE(f.items().pointLabels[5]->top(), 469.0);
    QCOMPARE(f.state().ellPivotX, 250.0);
    image = board.shot();
    QVERIFY(near(image, {720, 200}, white) > 0);
    QCOMPARE(near(image, {720, 350}, white), 0);

    // The next grab of l turns it about its crossing with q where q is now.
    board.grab({400, 125});
    QCOMPARE(f.state().ellPivotX, 350.0);
    board.driver.move({430, 125});
    board.driver.release({430, 125});
    QCOMPARE(f.state().ell.bottomX, -50.0);
    const Transversal &ell = f.state().ell;
    QCOMPARE(ell.bottomX + (ell.topX - ell.bottomX) * (575 - 200) / 450, 350.0);
    QCOMPARE(f.items().pointLabels[1]->left(), 350 + 31 * 480 / 450.0);
    QCOMPARE(f.items().pointLabels[1]->top(), 169.0);
    // l cuts p, down at 560, at -34 now.
    QCOMPARE(f.state().xA, -34.0);
    QCOMPARE(f.items().pointLabels[0]->left(), -34 + 31 * 480 / 450.0);
    QCOMPARE(f.items().pointLabels[0]->top(), 529.0);
}

// The copy of m is m moved sideways: grabbed after m has turned, it lies on
// m as m lies now, and it slides parallel to m.
void TestFigureDrag::copyOfM()
{
    Board board;
    const ShownFigure f(board.form);
    board.dragOnce({250, 125}, {200, 125});
    QCOMPARE(f.state().m.bottomX, 450.0);
    QCOMPARE(f.items().copyOfM->x1(), 1000.0);

    // m crosses y = 200 at 241.67, where the copy now shows red over it.
    board.grab({325, 370});
    QCOMPARE(board.form.drag().dragMode(), FigureDrag::Held::copyOfM);
    COMPARE_ENDS(f.items().copyOfM, (200, 125), (450, 575));
    QVERIFY(near(board.shot(), {241.67, 200}, red) > 0);

    board.driver.move({365, 300});
    COMPARE_ENDS(f.items().copyOfM, (240, 125), (490, 575));
    QCOMPARE(f.state().copy.shift, 40.0);
    QCOMPARE(f.state().copyHandleX(), 365.0);
    QCOMPARE(f.state().m.topX, 200.0);
    QCOMPARE(f.state().qY, 350.0);
    board.driver.release({365, 300});

    // Let go, it stays white where it was left, and m shows white again.
    QImage image = board.shot();
    QVERIFY(near(image, {281.67, 200}, white) > 0);
    QCOMPARE(near(image, {281.67, 200}, red), 0);
    QCOMPARE(near(image, {241.67, 200}, red), 0);
    QVERIFY(near(image, {241.67, 200}, white) > 0);

    // Its zone went with the handle: 410 is outside the old zone at 325.
    board.grab({410, 370});
    QCOMPARE(board.form.drag().dragMode(), FigureDrag::Held::copyOfM);
    COMPARE_ENDS(f.items().copyOfM, (240, 125), (490, 575));
    board.driver.move({400, 370});
    board.driver.release({400, 370});
    QCOMPARE(f.state().copyHandleX(), 355.0);
    COMPARE_ENDS(f.items().copyOfM, (230, 125), (480, 575));
    board.grab({300, 370});
    QCOMPARE(board.form.drag().dragMode(), FigureDrag::Held::nothing);
    board.driver.release({300, 370});

    // After a reset and a q drag the zone lies on m's crossing with q at its
    // new height, 291.67; the copy itself waits parked until grabbed.
    board.driver.click(board.c().resetButton);
    board.dragOnce({30, 350}, {30, 250});
    QCOMPARE(f.items().copyOfM->x1(), 1000.0);
    QCOMPARE(f.state().copyHandleX(), 400 - 150 * 325 / 450.0);
    board.grab({325, 370});
    QCOMPARE(board.form.drag().dragMode(), FigureDrag::Held::nothing);
    board.driver.release({325, 370});
    board.grab({310, 265});
    QCOMPARE(board.form.drag().dragMode(), FigureDrag::Held::copyOfM);
    COMPARE_ENDS(f.items().copyOfM, (250, 125), (400, 575));
    board.driver.release({310, 265});
}

// m swung while the copy shows turns the copy with it, its sideways
// distance kept; a q drag moves its grab zone along m.
void TestFigureDrag::copyFollowsM()
{
    Board board;
    const ShownFigure f(board.form);
    board.dragOnce({325, 370}, {385, 370});
    COMPARE_ENDS(f.items().copyOfM, (310, 125), (460, 575));

    board.grab({250, 125});
    QCOMPARE(board.form.drag().dragMode(), FigureDrag::Held::topOfM);
    board.driver.move({280, 125});
    COMPARE_ENDS(f.items().m.line, (280, 125), (370, 575));
    COMPARE_ENDS(f.items().copyOfM, (340, 125), (430, 575));
    board.driver.release({280, 125});
    QImage image = board.shot();
    // The copy now crosses y = 180 at 351, no longer at 328.33.
    QVERIFY(near(image, {351, 180}, white) > 0);
    QCOMPARE(near(image, {328.33, 180}, white), 0);
    QCOMPARE(f.state().copyHandleX(), 385.0);

    board.dragOnce({30, 350}, {30, 395});
    COMPARE_ENDS(f.items().copyOfM, (340, 125), (430, 575));
    QCOMPARE(f.state().copyHandleX(), 370 - 90 * 180 / 450.0 + 60);
    board.grab({394, 400});
    QCOMPARE(board.form.drag().dragMode(), FigureDrag::Held::copyOfM);
    board.driver.release({394, 400});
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
    QTest::addColumn<double>("topOfEllX");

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
    QFETCH(double, topOfEllX);
    Board board;

    board.driver.move(rest + QPointF(0, 5));
    if (otherPress == Qt::NoButton) {
        board.driver.move(rest);
    } else {
        board.driver.press(rest, otherPress);
        board.driver.release(rest, otherPress);
    }
    board.driver.press(press);
    board.driver.move(to);
    QCOMPARE(board.form.board().figure().state.qY, qY);
    QCOMPARE(board.form.board().figure().state.ell.topX, topOfEllX);
    QCOMPARE(board.form.lastPointer().lastX, to.x());
    QCOMPARE(board.form.lastPointer().lastY, float(to.y()));
    board.driver.release(to);
}

void TestFigureDrag::rightPressDuringDrag()
{
    Board board;
    const ShownFigure f(board.form);
    board.grab({400, 125});
    board.driver.move({430, 125});
    QCOMPARE(f.state().ell.topX, 430.0);

    board.driver.press({600, 600}, Qt::RightButton);
    QCOMPARE(board.form.drag().dragMode(), FigureDrag::Held::nothing);
    QCOMPARE(f.state().ell.topX, 400.0);
    QCOMPARE(f.state().ell.bottomX, 100.0);
    COMPARE_ENDS(f.items().ell.line, (400, 125), (100, 575));
    // The grab's highlight outlives the reset until the next release.
    QCOMPARE(f.items().ell.line->color(), red);
    QCOMPARE(f.items().ell.extension->color(), red);
    QVERIFY(near(board.shot(), {350, 200}, red) > 0);

    // Still holding the left button, moves no longer drag.
    board.driver.move({460, 125});
    QCOMPARE(f.state().ell.topX, 400.0);

    board.driver.release({460, 125}, Qt::RightButton);
    QCOMPARE(f.items().ell.line->color(), white);
    QCOMPARE(f.items().ell.extension->color(), white);
    QImage image = board.shot();
    QVERIFY(near(image, {350, 200}, white) > 0);
    QCOMPARE(near(image, {350, 200}, red), 0);
    board.driver.release({460, 125});
    QCOMPARE(board.form.drag().dragMode(), FigureDrag::Held::nothing);
}

// With q at the height of the top ends the turn has no crossing to aim at:
// the bottom end stays put for that move, and nothing becomes infinite.
void TestFigureDrag::qAtTopHeightThenSwings()
{
    Board board;
    const ShownFigure f(board.form);
    board.dragOnce({30, 350}, {30, 125});
    QCOMPARE(f.state().qY, 125.0);

    board.grab({400, 125});
    QCOMPARE(board.form.drag().dragMode(), FigureDrag::Held::topOfEll);
    QCOMPARE(f.state().ellPivotX, 400.0);
    board.driver.move({430, 125});
    board.driver.move({380, 125});
    board.driver.release({380, 125});
    QCOMPARE(f.state().ell.topX, 380.0);
    QCOMPARE(f.state().ell.bottomX, 100.0);
    COMPARE_ENDS(f.items().ell.line, (380, 125), (100, 575));

    // The copy's handle, its crossing with q, is m's top end now: slid aside,
    // it leaves m's top to be held.
    board.grab({250, 130});
    QCOMPARE(board.form.drag().dragMode(), FigureDrag::Held::copyOfM);
    board.driver.move({350, 130});
    board.driver.release({350, 130});

    // Below the labels, which now stand just above the top ends.
    board.grab({250, 130});
    QCOMPARE(board.form.drag().dragMode(), FigureDrag::Held::topOfM);
    QCOMPARE(f.state().mPivotX, 250.0);
    board.driver.move({270, 130});
    board.driver.release({270, 130});
    QCOMPARE(f.state().m.topX, 270.0);
    QCOMPARE(f.state().m.bottomX, 400.0);

    const FigureState &state = f.state();
    const double members[] = {state.pY,      state.qY,       state.ell.topX, state.ell.bottomX,
                              state.m.topX,  state.m.bottomX, state.xA,      state.xB,
                              state.xC,      state.xAd,      state.xBd,      state.xCd,
                              state.copy.shift, state.ellPivotX, state.mPivotX};
    for (double v : members)
        QVERIFY(std::isfinite(v));
    for (CanvasLine *line : f.items().lines())
        QVERIFY(finite(line->line().p1()) && finite(line->line().p2()));
    for (PictureObject *picture : f.items().namePictures())
        QVERIFY(finite(picture->pos()));
    for (TextLabel *label : f.items().pointLabels)
        QVERIFY(finite(label->pos()));

    // Away from that height again, the turns work as before.
    board.dragOnce({30, 125}, {30, 350});
    board.grab({380, 125});
    QCOMPARE(f.state().ellPivotX, 240.0);
    board.driver.move({400, 125});
    board.driver.release({400, 125});
    QCOMPARE(f.state().ell.bottomX, 80.0);
    QVERIFY(near(board.shot(), {80 + 320 * 375 / 450.0, 200}, white) > 0);
}

// Nothing limits the slide: the copy follows the pointer far off the canvas
// and back, and its zone with it.
void TestFigureDrag::copySlidesFarOffAndBack()
{
    Board board;
    const ShownFigure f(board.form);
    board.grab({325, 370});
    QCOMPARE(board.form.drag().dragMode(), FigureDrag::Held::copyOfM);

    board.driver.move({325 + 40000, 370});
    QCOMPARE(f.state().copyHandleX(), 325.0 + 40000);
    COMPARE_ENDS(f.items().copyOfM, (40250, 125), (40400, 575));

    board.driver.move({325 - 40000, 370});
    QCOMPARE(f.state().copyHandleX(), 325.0 - 40000);
    COMPARE_ENDS(f.items().copyOfM, (-39750, 125), (-39600, 575));

    // Back on the canvas, the copy shows where the pointer put it.
    board.driver.move({365, 370});
    COMPARE_ENDS(f.items().copyOfM, (290, 125), (440, 575));
    QVERIFY(near(board.shot(), {315, 200}, red) > 0);
    board.driver.release({365, 370});
    QVERIFY(near(board.shot(), {315, 200}, white) > 0);
}

QTEST_MAIN(TestFigureDrag)
#include "test_figure_drag.moc"
