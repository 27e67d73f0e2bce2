#include "ShownPixels.h"
#include "BoardDescription.h"
#include "ContactDriver.h"
#include "ShownBoard.h"

#include "app/History.h"
#include "scene/FigureView.h"
#include "tools/FigureDrag.h"
#include "scene/Canvas.h"
#include "scene/CanvasLine.h"
#include "scene/TextLabel.h"
#include "scene/TextRows.h"

#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QGraphicsScene>
#include <QSettings>
#include <QStringList>
#include <QTest>

#include <QLineF>
#include <QList>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

// The textbook's proof draws through A the line parallel to m, which meets q
// at D and r at E. The copy of m is that line: a slide that takes it within
// 6 canvas pixels of A (measured square to it) puts it through A, by mouse
// or finger, over the grid's squares too; there its crossings are labelled
// "Ｄ" and "Ｅ", the readout reads AD and DE after A′B′ and B′C′ and marks
// them, and the canvas's description names them. Slid on, the snap lets go
// and D and E go; undo and redo take a slide back as one step.
class TestProofConstruction : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void snapsWithinSixPixelsOfA_data();
    void snapsWithinSixPixelsOfA();
    void snapLetsGoAsTheSlideGoesOn_data();
    void snapLetsGoAsTheSlideGoesOn();
    void snapWinsOverTheGrid_data();
    void snapWinsOverTheGrid();
    void labelsDAndEAtTheirCrossings();
    void readoutReadsADAndDE_data();
    void readoutReadsADAndDE();
    void undoAndRedoTakeTheSlideBack();
    void anAskedLengthIsAskedOnTheConstructionToo();
    void labelsKeepToTheirPointsWithAAndAPrimeClose();
};

namespace {

enum class Hand { mouse, finger };

QString settingsFile()
{
    return QSettings(QStringLiteral("heikousen"), QStringLiteral("heikousen")).fileName();
}

struct Board : ShownBoard
{
    TouchScreen touch{form};

    // A figure drag by the mouse, come to rest where it presses first, at
    // real-number positions, or by a finger that just comes down there, at
    // the window's whole pixels; in four equal steps.
    void drag(Hand hand, QPointF from, QPointF to)
    {
        if (hand == Hand::mouse)
            driver.dragFromRest(from, to);
        else
            touch.drag(from, to);
    }
    void drag(QPointF from, QPointF to) { drag(Hand::mouse, from, to); }

    // The command of the menu and the bar with this caption, chosen.
    void choose(const QString &caption)
    {
        for (QAction *action : form.actions())
            if (action->text() == caption)
                action->trigger();
    }

    const CanvasLine &copy() const { return *form.figureView().items().copyOfM; }
    double copyTopX() const { return copy().line().x1(); }

    // The point label with this caption that the canvas shows, if any.
    const TextLabel *label(const QString &caption) const
    {
        const QRectF canvas(0, 0, Canvas::width, Canvas::height);
        for (QGraphicsItem *item : c().canvas->scene()->items())
            if (auto *label = dynamic_cast<TextLabel *>(item))
                if (label->caption() == caption && label->isVisible() &&
                    label->sceneBoundingRect().intersects(canvas))
                    return label;
        return nullptr;
    }
    std::vector<const TextLabel *> labelsShown() const
    {
        const QRectF canvas(0, 0, Canvas::width, Canvas::height);
        std::vector<const TextLabel *> shown;
        for (QGraphicsItem *item : c().canvas->scene()->items())
            if (auto *label = dynamic_cast<TextLabel *>(item))
                if (label->isVisible() && label->sceneBoundingRect().intersects(canvas))
                    shown.push_back(label);
        return shown;
    }

    QStringList readoutRows() const
    {
        QStringList texts;
        for (QGraphicsItem *item : c().canvas->scene()->items())
            if (auto *rows = dynamic_cast<TextRows *>(item))
                for (const TextRows::Row &row : rows->rows())
                    texts << row.text;
        return texts;
    }

    QString description() const
    {
        QAccessibleInterface *canvas = QAccessible::queryAccessibleInterface(c().canvas);
        return canvas ? canvas->text(QAccessible::Description) : QString();
    }
};

// p dragged up to y 200: A (350, 200) on ℓ apart from A′ (275, 200) on m.
// The copy's handle lies on B′ (325, 350); slid 75 to the right it passes
// through A, crossing q at D (400, 350) and r at E (450, 500). m leans 1 in
// 3, so the copy's distance from A square to it is 0.9487 of the sideways
// one: 6 pixels square to it are 6.32 sideways.
void pUpTo200(Board &b)
{
    b.drag({30, 275}, {30, 200});
}

const QString throughAAndParallelToM = QStringLiteral("A を通り m に平行な直線が q, r と交わる点は D, E。");

// The white of a caption in the label's box above its parallel, as the
// canvas shows it.
int captionPixels(const QImage &canvas, const QRectF &box, double parallelY)
{
    QRectF above = box;
    above.setBottom(std::min(box.bottom(), parallelY - 4));
    return countPixels(canvas, above.toAlignedRect(), Ink::white);
}

// Pixels of the colour within 3 pixels of the point.
int near(const QImage &image, QPointF at, const QColor &color)
{
    const QPoint c = at.toPoint();
    return countPixels(image, QRect(c.x() - 3, c.y() - 3, 7, 7), color);
}

const QColor brown{60, 15, 0};
const QColor navy{0, 0, 70};

} // namespace

Q_DECLARE_METATYPE(Hand)

// Each test starts as a board whose way of dragging was never chosen.
void TestProofConstruction::init()
{
    QFile::remove(settingsFile());
}

void TestProofConstruction::snapsWithinSixPixelsOfA_data()
{
    QTest::addColumn<Hand>("hand");
    QTest::addColumn<bool>("aPrimeApart");
    QTest::addColumn<double>("toX");
    QTest::addColumn<double>("topX");
    QTest::addColumn<bool>("throughA");
    const auto row = [](const char *name, Hand hand, double toX, double topX, bool throughA) {
        QTest::newRow(name) << hand << true << toX << topX << throughA;
    };
    // Let go at the pointer's x on q; the copy's top end as it stands then.
    row("mouse, 6 left of A sideways, 5.69 square", Hand::mouse, 394, 325, true);
    row("mouse, 5.98 left of A", Hand::mouse, 393.7, 325, true);
    row("mouse, 6.07 left of A: beyond", Hand::mouse, 393.6, 318.6, false);
    row("mouse, on A", Hand::mouse, 400, 325, true);
    row("mouse, 5.98 right of A", Hand::mouse, 406.3, 325, true);
    row("mouse, 6.07 right of A: beyond", Hand::mouse, 406.4, 331.4, false);
    row("finger, 5.69 left of A", Hand::finger, 394, 325, true);
    row("finger, 6.64 left of A: beyond", Hand::finger, 393, 318, false);
    row("finger, 5.69 right of A", Hand::finger, 406, 325, true);
    row("finger, 6.64 right of A: beyond", Hand::finger, 407, 332, false);
    // Where A′ is A the line through A parallel to m is m: no construction,
    // and the copy slides as it always has.
    QTest::newRow("A′ on A: 5 px off m") << Hand::mouse << false << 330.0 << 255.0 << false;
    QTest::newRow("A′ on A: 1 px off m") << Hand::finger << false << 326.0 << 251.0 << false;
}

// One slide from the copy's handle: within the distance the copy lets go on
// A, beyond it where the pointer left it, and D and E show exactly while it
// passes through A.
void TestProofConstruction::snapsWithinSixPixelsOfA()
{
    QFETCH(Hand, hand);
    QFETCH(bool, aPrimeApart);
    QFETCH(double, toX);
    QFETCH(double, topX);
    QFETCH(bool, throughA);
    Board b;
    if (aPrimeApart)
        pUpTo200(b);
    b.drag(hand, {325, 370}, {toX, 370});
    QCOMPARE(b.form.drag().dragMode(), FigureDrag::Held::nothing);
    QCOMPARE(b.copyTopX(), topX);
    QCOMPARE(b.copy().line().x2(), topX + 150);
    QCOMPARE(b.label(QStringLiteral("Ｄ")) != nullptr, throughA);
    QCOMPARE(b.label(QStringLiteral("Ｅ")) != nullptr, throughA);
    QCOMPARE(b.description().contains(throughAAndParallelToM), throughA);
}

void TestProofConstruction::snapLetsGoAsTheSlideGoesOn_data()
{
    QTest::addColumn<Hand>("hand");
    QTest::newRow("mouse") << Hand::mouse;
    QTest::newRow("finger") << Hand::finger;
}

// A slow slide, a pixel a move, from left of A to right of it and back:
// held on A while the pointer passes within the distance, it lets go where
// the pointer leaves it and follows the pointer again from there.
void TestProofConstruction::snapLetsGoAsTheSlideGoesOn()
{
    QFETCH(Hand, hand);
    Board b;
    pUpTo200(b);
    const auto press = [&](QPointF at) {
        hand == Hand::mouse ? (b.driver.move(at), b.driver.press(at)) : b.touch.press(0, at);
    };
    const auto moveTo = [&](double x) {
        hand == Hand::mouse ? b.driver.move({x, 370}) : b.touch.move(0, {x, 370});
    };
    press({325, 370});
    // The pointer's x on q, and the copy's top end there.
    const std::vector<std::pair<double, double>> way{
        {380, 305}, {393, 318}, {394, 325}, {400, 325}, {406, 325},
        {407, 332}, {420, 345}, {407, 332}, {406, 325}, {394, 325},
        {393, 318}, {360, 285},
    };
    double x = 325;
    for (const auto &[at, topX] : way) {
        while (x != at) {
            x += at > x ? 1 : -1;
            moveTo(x);
        }
        const QByteArray where = QByteArray::number(at);
        QVERIFY2(b.copyTopX() == topX, where + " gives " + QByteArray::number(b.copyTopX()));
        QVERIFY2((b.label(QStringLiteral("Ｄ")) != nullptr) == (topX == 325), where);
    }
    hand == Hand::mouse ? b.driver.release({x, 370}) : b.touch.release(0, {x, 370});
    QCOMPARE(b.copyTopX(), 285.0);
    QVERIFY(!b.label(QStringLiteral("Ｄ")));
}

void TestProofConstruction::snapWinsOverTheGrid_data()
{
    QTest::addColumn<Hand>("hand");
    QTest::addColumn<double>("toX");
    QTest::addColumn<double>("topX");
    // ℓ's top swung to x 425 about B (250, 350) and p up to 200, both on the
    // grid: A (366.67, 200) lies off it. The copy passes through A with its
    // top end at 341.67, between the grid's upright lines at 325 and 350,
    // at 6.33 and 8.33 sideways from A: no grid place of it lies within the
    // snap distance.
    QTest::newRow("mouse, 0.33 from A") << Hand::mouse << 417.0 << 1025 / 3.0;
    QTest::newRow("mouse, 5.38 from A") << Hand::mouse << 411.0 << 1025 / 3.0;
    QTest::newRow("mouse, 6.32 from A: on the grid") << Hand::mouse << 410.0 << 325.0;
    QTest::newRow("mouse, 5.91 from A") << Hand::mouse << 422.9 << 1025 / 3.0;
    QTest::newRow("mouse, 6.01 from A: on the grid") << Hand::mouse << 423.0 << 350.0;
    QTest::newRow("finger, 5.38 from A") << Hand::finger << 411.0 << 1025 / 3.0;
    QTest::newRow("finger, 6.32 from A: on the grid") << Hand::finger << 410.0 << 325.0;
}

// With "方眼に合わせる" on, within the snap distance the copy goes through A,
// off the grid; beyond it, it stands on the grid as before.
void TestProofConstruction::snapWinsOverTheGrid()
{
    QFETCH(Hand, hand);
    QFETCH(double, toX);
    QFETCH(double, topX);
    Board b;
    b.choose(QStringLiteral("方眼に合わせる"));
    QVERIFY(b.form.drag().onGrid());
    b.drag({400, 125}, {425, 125});
    pUpTo200(b);
    QCOMPARE(b.form.figureView().items().ell.line->line(), QLineF(425, 125, 75, 575));
    b.drag(hand, {325, 370}, {toX, 370});
    QCOMPARE(b.copyTopX(), topX);
    QCOMPARE(b.label(QStringLiteral("Ｄ")) != nullptr, topX != 325 && topX != 350);
}

// Through A, "Ｄ" and "Ｅ" stand right of the copy at its crossings, as the
// other labels stand right of their lines, their captions drawn there and
// clear of every other label; slid off A they go, captions and all.
void TestProofConstruction::labelsDAndEAtTheirCrossings()
{
    Board b;
    pUpTo200(b);
    b.drag({325, 370}, {400, 370});
    const TextLabel *d = b.label(QStringLiteral("Ｄ"));
    const TextLabel *e = b.label(QStringLiteral("Ｅ"));
    QVERIFY(d && e);
    QCOMPARE(d->pos(), QPointF(400, 319));
    QCOMPARE(e->pos(), QPointF(450, 469));
    const QRectF dBox = d->sceneBoundingRect(), eBox = e->sceneBoundingRect();
    const QImage shown = b.driver.canvasImage();
    QVERIFY(captionPixels(shown, dBox, 350) > 20);
    QVERIFY(captionPixels(shown, eBox, 500) > 20);
    const std::vector<const TextLabel *> labels = b.labelsShown();
    QCOMPARE(labels.size(), std::size_t(8)); // Ａ to Ｃ′ with Ａ′, Ｄ, Ｅ
    for (const TextLabel *one : labels)
        for (const TextLabel *other : labels) {
            const QRectF both = one->sceneBoundingRect().intersected(other->sceneBoundingRect());
            QVERIFY2(one == other || both.isEmpty(),
                     qPrintable(one->caption() + QStringLiteral(" covers ") + other->caption()));
        }

    b.drag({400, 370}, {460, 370});
    QCOMPARE(b.copyTopX(), 385.0);
    QVERIFY(!b.label(QStringLiteral("Ｄ")));
    QVERIFY(!b.label(QStringLiteral("Ｅ")));
    QCOMPARE(b.labelsShown().size(), std::size_t(6));
    const QImage slidOff = b.driver.canvasImage();
    QCOMPARE(captionPixels(slidOff, dBox, 350), 0);
    QCOMPARE(captionPixels(slidOff, eBox, 500), 0);
    // And the window shows none of them left behind.
    QString painted;
    QVERIFY2(ShownPixels::showsAsPaintedAfresh(b.form, &painted, b.c().canvas->viewport()),
             qPrintable(painted));
}

void TestProofConstruction::readoutReadsADAndDE_data()
{
    QTest::addColumn<bool>("onGrid");
    QTest::addColumn<QList<QLineF>>("drags");
    QTest::addColumn<QPointF>("handle");
    QTest::addColumn<double>("throughA");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QPointF>("midAD");
    QTest::addColumn<QPointF>("midDE");
    // p up to 150: A (383.33, 150), A′ (258.33, 150), D (450, 350), E (500, 500).
    QTest::newRow("p up to 150")
        << false << QList<QLineF>{{30, 275, 30, 150}} << QPointF(325, 370) << 450.0
        << QStringList{QStringLiteral("AB ≈ 9.6　　A′B′ ≈ 8.4　　AD ≈ 8.4"),
                       QStringLiteral("BC ≈ 7.2　　B′C′ ≈ 6.3　　DE ≈ 6.3"),
                       QStringLiteral("AB : BC = 4 : 3　＝　A′B′ : B′C′ = 4 : 3")}
        << QPointF(416.67, 250) << QPointF(475, 425);
    // On the grid: m's top end over B′, so that m stands upright at x 325,
    // then p up to 200 and q to 275. A (350, 200), D (350, 275), E (350, 500):
    // whole lengths, as A′B′ and B′C′ are.
    QTest::newRow("whole squares, m upright")
        << true << QList<QLineF>{{250, 125, 325, 125}, {30, 275, 30, 200}, {30, 350, 30, 275}}
        << QPointF(325, 290) << 350.0
        << QStringList{QStringLiteral("AB ≈ 3.6　　A′B′ = 3　　AD = 3"),
                       QStringLiteral("BC ≈ 10.8　　B′C′ = 9　　DE = 9"),
                       QStringLiteral("AB : BC = 1 : 3　＝　A′B′ : B′C′ = 1 : 3")}
        << QPointF(350, 237.5) << QPointF(350, 387.5);
}

// With the readout shown, the copy slid onto A adds AD and DE to the rows
// of A′B′ and B′C′, in the same style, and marks them on the copy in those
// rows' colours; the screen reader hears D and E and the rows. Slid off A,
// the rows, marks and description are as before.
void TestProofConstruction::readoutReadsADAndDE()
{
    QFETCH(bool, onGrid);
    QFETCH(QList<QLineF>, drags);
    QFETCH(QPointF, handle);
    QFETCH(double, throughA);
    QFETCH(QStringList, rows);
    QFETCH(QPointF, midAD);
    QFETCH(QPointF, midDE);
    Board b;
    if (onGrid)
        b.choose(QStringLiteral("方眼に合わせる"));
    for (const QLineF &drag : drags)
        b.drag(drag.p1(), drag.p2());
    QTest::keyClick(&b.form, Qt::Key_R);
    QVERIFY(b.form.board().readout().shown);
    const QStringList before = b.readoutRows();
    const QString describedBefore = b.description();
    QVERIFY(!describedBefore.contains(throughAAndParallelToM));

    b.drag(handle, {throughA, handle.y()});
    QCOMPARE(b.readoutRows(), rows);
    const QImage shown = b.driver.canvasImage();
    QVERIFY(near(shown, midAD, brown) > 0);
    QVERIFY(near(shown, midDE, navy) > 0);
    const QString described = b.description();
    QVERIFY(described.contains(throughAAndParallelToM));
    QVERIFY(described.endsWith(rows.join(QLatin1Char('\n'))));

    // Held further down: "Ｄ" may stand below q, and a press on a label is the label's.
    const double below = handle.y() + 25;
    b.drag({throughA, below}, {throughA + 20, below});
    QCOMPARE(b.readoutRows(), before);
    const QImage slidOff = b.driver.canvasImage();
    QCOMPARE(near(slidOff, midAD, brown), 0);
    QCOMPARE(near(slidOff, midDE, navy), 0);
    QCOMPARE(b.description(), describedBefore);
}

// The slide onto A is one step, and so is the slide off it: undone, the
// board is as it was, D and E and the readout's AD and DE gone or back;
// redone, as the slide left it.
void TestProofConstruction::undoAndRedoTakeTheSlideBack()
{
    Board b;
    b.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&b.form));
    pUpTo200(b);
    QTest::keyClick(&b.form, Qt::Key_R);
    const QStringList apart = b.readoutRows();
    const BoardDescription beforeSlide(b.form, BoardScope::board);
    const int steps = b.form.history().stack().index();
    const auto undo = [&] { QTest::keyClick(&b.form, Qt::Key_Z, Qt::ControlModifier); };
    const auto redo = [&] {
        QTest::keyClick(&b.form, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    };
    const QStringList throughA{QStringLiteral("AB ≈ 7.2　　A′B′ ≈ 6.3　　AD ≈ 6.3"),
                               QStringLiteral("BC ≈ 7.2　　B′C′ ≈ 6.3　　DE ≈ 6.3"),
                               QStringLiteral("AB : BC = 1 : 1　＝　A′B′ : B′C′ = 1 : 1")};

    b.drag(Hand::finger, {325, 370}, {396, 370});
    QCOMPARE(b.form.history().stack().index(), steps + 1);
    QCOMPARE(b.copyTopX(), 325.0);
    QCOMPARE(b.readoutRows(), throughA);
    const BoardDescription onA(b.form, BoardScope::board);

    undo();
    EXPECT_SAME_BOARD(BoardDescription(b.form, BoardScope::board), beforeSlide);
    QVERIFY(!b.label(QStringLiteral("Ｄ")));
    QCOMPARE(b.readoutRows(), apart);
    redo();
    EXPECT_SAME_BOARD(BoardDescription(b.form, BoardScope::board), onA);
    QVERIFY(b.label(QStringLiteral("Ｄ")));
    QCOMPARE(b.label(QStringLiteral("Ｄ"))->pos(), QPointF(400, 319));
    QCOMPARE(b.readoutRows(), throughA);

    b.drag({400, 370}, {300, 370});
    QCOMPARE(b.form.history().stack().index(), steps + 2);
    QCOMPARE(b.copyTopX(), 225.0);
    QVERIFY(!b.label(QStringLiteral("Ｅ")));
    undo();
    EXPECT_SAME_BOARD(BoardDescription(b.form, BoardScope::board), onA);
    QCOMPARE(b.label(QStringLiteral("Ｅ"))->pos(), QPointF(450, 469));
    QCOMPARE(b.readoutRows(), throughA);
    redo();
    QCOMPARE(b.copyTopX(), 225.0);
    QVERIFY(!b.label(QStringLiteral("Ｅ")));
    QCOMPARE(b.readoutRows(), apart);
}

// DE is B′C′: asked for in an exercise, it is asked for on the construction
// too, or the rows would tell the answer; shown, both show it.
void TestProofConstruction::anAskedLengthIsAskedOnTheConstructionToo()
{
    Board b;
    b.drag({30, 275}, {30, 150});
    QTest::keyClick(&b.form, Qt::Key_R);
    b.drag({325, 370}, {450, 370});
    QTest::keyClick(&b.form, Qt::Key_X); // 問題にする: B′C′ first
    QCOMPARE(b.readoutRows(),
             (QStringList{QStringLiteral("AB ≈ 9.6　　A′B′ ≈ 8.4　　AD ≈ 8.4"),
                          QStringLiteral("BC ≈ 7.2　　B′C′ = x　　DE = x"),
                          QStringLiteral("9.6 : 7.2 ≈ 8.4 : x")}));
    b.choose(QStringLiteral("答えを見る"));
    QCOMPARE(b.readoutRows()[1], QStringLiteral("BC ≈ 7.2　　B′C′ = x ≈ 6.3　　DE = x ≈ 6.3"));
}

// p down to y 300: A (283.33, 300) and A′ (308.33, 300) only 25 pixels
// apart. The copy slid 25 to the left passes through A, meeting q at D
// (300, 350) and r at E (350, 500), beside m. Each label stays nearer its
// own point than the other's, and m crosses neither D nor E.
void TestProofConstruction::labelsKeepToTheirPointsWithAAndAPrimeClose()
{
    Board b;
    b.drag({30, 275}, {30, 300});
    b.drag({325, 370}, {300, 370});
    const TextLabel *a = b.label(QStringLiteral("Ａ"));
    const TextLabel *aPrime = b.label(QStringLiteral("Ａ'"));
    const TextLabel *d = b.label(QStringLiteral("Ｄ"));
    const TextLabel *e = b.label(QStringLiteral("Ｅ"));
    QVERIFY(a && aPrime && d && e);
    const double xA = 283.33, xAPrime = 308.33;
    const double aAt = a->sceneBoundingRect().center().x();
    const double aPrimeAt = aPrime->sceneBoundingRect().center().x();
    QVERIFY2(std::abs(aAt - xA) < std::abs(aAt - xAPrime), qPrintable(QString::number(aAt)));
    QVERIFY2(std::abs(aPrimeAt - xAPrime) < std::abs(aPrimeAt - xA),
             qPrintable(QString::number(aPrimeAt)));
    // m runs from (250, 125), a third of a pixel right for each pixel down.
    const auto mAt = [](double y) { return 250 + (y - 125) / 3; };
    for (const TextLabel *label : {d, e}) {
        const QRectF box = label->sceneBoundingRect();
        for (double y = box.top(); y <= box.bottom(); y += 1)
            QVERIFY2(mAt(y) + 2 < box.left() || mAt(y) - 2 > box.right(),
                     qPrintable(label->caption()));
    }
}

QTEST_MAIN(TestProofConstruction)
#include "test_proof_construction.moc"
