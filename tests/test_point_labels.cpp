#include "ShownFigure.h"
#include "BoardCommand.h"
#include "ShownBoard.h"

#include "app/BoardCommands.h"
#include "scene/FigureView.h"
#include "model/PreparedFigures.h"
#include "scene/Canvas.h"
#include "scene/CanvasLine.h"
#include "scene/PictureObject.h"
#include "scene/TextLabel.h"

#include <QAction>
#include <QGraphicsScene>
#include <QLineF>
#include <QMenu>
#include <QList>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

// Every point label stands beside its own crossing as the lines lie now,
// after any drag: A, B, C on ℓ and p, q, r; A', B', C' on m, above the
// parallel or, where another name stands there, below it. A' shows only
// where it is a point apart from A, and two labels on one parallel never
// cover each other. While the copy of m passes through A, "Ｄ" and "Ｅ" stand
// beside its crossings with q and r, clear of every other name, and the copy
// cuts no "Ａ". Checked in the labels' places and in the pixels drawn.
class TestPointLabels : public QObject
{
    Q_OBJECT

private slots:
    void labelsStandBesideTheirPoints_data();
    void labelsStandBesideTheirPoints();
    void labelsDAndEStandBesideTheirPoints_data();
    void labelsDAndEStandBesideTheirPoints();
};

namespace {

// The x where a line, as drawn, crosses the height y.
double crossingOfLine(const CanvasLine &line, double y)
{
    const QLineF l = line.line();
    return l.x1() + (l.x2() - l.x1()) * (y - l.y1()) / (l.y2() - l.y1());
}

// How far a label's corner may stand from its crossing: the line's run over
// the label's 31 pixels of height above the parallel.
double slopeRun(const CanvasLine &line)
{
    const QLineF l = line.line();
    return 31 * std::abs(l.dx() / l.dy());
}

// Whether the label's box touches its crossing at x = c from one side or
// the other, no further from it than the line runs across the label's height.
bool besideCrossing(const TextLabel &label, double c, double run)
{
    constexpr double slack = 1e-9;
    const double left = label.left();
    const double right = left + label.size().width();
    const bool onTheRight = left >= c - slack && left <= c + run + slack;
    const bool onTheLeft = right <= c + slack && right >= c - run - slack;
    return onTheRight || onTheLeft;
}

// Above the parallel at height y, its top 31 pixels above the line, or
// below it, its top 2 pixels below.
bool besideParallel(const TextLabel &label, double y)
{
    return label.top() == y - 31 || label.top() == y + 2;
}

QRectF box(const TextLabel &label)
{
    return {label.pos(), label.size()};
}

// White caption pixels inside the label's box, as the canvas shows it.
int captionPixels(const QImage &canvas, const TextLabel &label)
{
    return countPixels(canvas, box(label).toAlignedRect().intersected(canvas.rect()), Ink::white);
}

// The point label with this caption that the canvas shows, if any.
const TextLabel *shownLabel(const BoardWindow &form, const QString &caption)
{
    const QRectF canvas(0, 0, Canvas::width, Canvas::height);
    for (QGraphicsItem *item : form.controls().canvas->scene()->items())
        if (auto *label = dynamic_cast<TextLabel *>(item))
            if (label->caption() == caption && label->sceneBoundingRect().intersects(canvas))
                return label;
    return nullptr;
}

// Whether the line, as drawn, runs through the box: across its height it
// spans an x range that meets the box's.
bool crosses(const CanvasLine &line, const QRectF &box)
{
    const double atTop = crossingOfLine(line, box.top());
    const double atBottom = crossingOfLine(line, box.bottom());
    return std::max(atTop, atBottom) > box.left() && std::min(atTop, atBottom) < box.right();
}

} // namespace

void TestPointLabels::labelsStandBesideTheirPoints_data()
{
    QTest::addColumn<QList<QLineF>>("drags");
    QTest::addColumn<bool>("aPrimeShown");
    QTest::addColumn<QString>("prepared");
    const auto p = [](double to) { return QLineF(30, 275, 30, to); };
    const auto q = [](double to) { return QLineF(30, 350, 30, to); };
    const auto ellTop = [](double to) { return QLineF(400, 125, to, 125); };
    const auto mTop = [](double to) { return QLineF(250, 125, to, 125); };
    QTest::newRow("the reset triangle") << QList<QLineF>{} << false << QString();
    QTest::newRow("p up") << QList<QLineF>{p(200)} << true << QString();
    QTest::newRow("p down") << QList<QLineF>{p(420)} << true << QString();
    // ℓ and m cross 15 pixels above p: "Ａ" stands left of ℓ.
    QTest::newRow("p just below the crossing") << QList<QLineF>{p(290)} << true << QString();
    // They cross 10 pixels below p: "Ａ'" stands left of m.
    QTest::newRow("p just above the crossing") << QList<QLineF>{p(265)} << true << QString();
    QTest::newRow("p half a pixel down: still one point") << QList<QLineF>{p(275.5)} << false << QString();
    QTest::newRow("p two pixels down: two points") << QList<QLineF>{p(277)} << true << QString();
    QTest::newRow("crossing between p and q") << QList<QLineF>{mTop(215)} << true << QString();
    QTest::newRow("crossing just above q") << QList<QLineF>{q(300)} << false << QString();
    QTest::newRow("crossing just below q") << QList<QLineF>{q(295)} << false << QString();
    QTest::newRow("crossing below r") << QList<QLineF>{ellTop(86)} << true << QString();
    QTest::newRow("crossing just above r") << QList<QLineF>{ellTop(160)} << true << QString();
    QTest::newRow("crossing above the canvas") << QList<QLineF>{mTop(450)} << true << QString();
    QTest::newRow("q below r") << QList<QLineF>{q(560)} << false << QString();
    QTest::newRow("p below r, q above p")
        << QList<QLineF>{p(540), q(150)} << true << QString();
    // The textbook's figures of "図を選ぶ".
    for (const PreparedFigure &figure : preparedFigures())
        QTest::addRow("prepared: %s", qPrintable(figure.name))
            << QList<QLineF>{} << (&figure != &preparedFigures().front()) << figure.name;
}

void TestPointLabels::labelsStandBesideTheirPoints()
{
    QFETCH(QList<QLineF>, drags);
    QFETCH(bool, aPrimeShown);
    QFETCH(QString, prepared);
    ShownBoard board;
    for (const QLineF &drag : drags)
        board.driver.dragFromRest(drag.p1(), drag.p2());
    if (!prepared.isEmpty()) {
        board.driver.dragFromRest({400, 125}, {300, 125}); // set up anew, not as it stood
        chooseFigure(board.form, prepared);
    }

    const ShownFigure f(board.form);
    const FigureItems &items = f.items();
    const FigureState &s = f.state();
    const std::array<double, 3> heights{s.pY, s.qY, s.rY};
    const QImage canvas = board.driver.canvasImage();
    for (std::size_t i = 0; i < 3; ++i) {
        const TextLabel &onEll = *items.pointLabels[i];
        const TextLabel &onM = *items.pointLabels[i + 3];
        const double y = heights[i];
        const double atEll = crossingOfLine(*items.ell.line, y);
        const double atM = crossingOfLine(*items.m.line, y);
        const QString where = onEll.caption() + QStringLiteral(" at ") + QString::number(atEll);
        QVERIFY2(besideParallel(onEll, y), qPrintable(where));
        QVERIFY2(besideCrossing(onEll, atEll, slopeRun(*items.ell.line)), qPrintable(where));
        QVERIFY2(captionPixels(canvas, onEll) > 20, qPrintable(where));
        const bool mShown = i > 0 || aPrimeShown;
        if (!mShown) {
            QVERIFY(std::abs(atEll - atM) < 1);
            QCOMPARE(onM.left(), 1000.0);
            continue;
        }
        const QString mWhere = onM.caption() + QStringLiteral(" at ") + QString::number(atM);
        QVERIFY2(besideParallel(onM, y), qPrintable(mWhere));
        QVERIFY2(besideCrossing(onM, atM, slopeRun(*items.m.line)), qPrintable(mWhere));
        QVERIFY2(captionPixels(canvas, onM) > 20, qPrintable(mWhere));
        const QRectF overlap = box(onEll).intersected(box(onM));
        QVERIFY2(overlap.width() <= 0 || overlap.height() <= 0,
                 qPrintable(where + QStringLiteral(" covers ") + mWhere));
    }
}

void TestPointLabels::labelsDAndEStandBesideTheirPoints_data()
{
    QTest::addColumn<QList<QLineF>>("drags");
    QTest::addColumn<QString>("prepared");
    QTest::addColumn<QLineF>("slide");
    const auto p = [](double to) { return QLineF(30, 275, 30, to); };
    const auto q = [](double to) { return QLineF(30, 350, 30, to); };
    const auto mTop = [](double to) { return QLineF(250, 125, to, 125); };
    // Each slide ends within a third of a pixel of A, sideways.
    const auto copy = [](double from, double to, double y = 370) {
        return QLineF(from, y, to, y);
    };
    QTest::newRow("p up to 200") << QList<QLineF>{p(200)} << QString() << copy(325, 400);
    QTest::newRow("p up to 150") << QList<QLineF>{p(150)} << QString() << copy(325, 450);
    // ℓ and m cross 10 pixels below p: D lies 10 right of B′.
    QTest::newRow("D beside B′") << QList<QLineF>{p(265)} << QString() << copy(325, 335);
    QTest::newRow("A left of A′") << QList<QLineF>{p(290)} << QString() << copy(325, 310);
    QTest::newRow("p between q and r") << QList<QLineF>{p(420)} << QString() << copy(325, 180);
    // m turned about B′ to lean less: D 16.67 right of B′.
    QTest::newRow("m swung, D beside B′")
        << QList<QLineF>{mTop(200)} << QString() << copy(325, 342);
    // q 40 below p: D under A's label, B′ at 288.33.
    QTest::newRow("q just below p")
        << QList<QLineF>{p(200), q(240)} << QString() << copy(288, 363, 255);
    QTest::newRow("prepared 台形型")
        << QList<QLineF>{} << QStringLiteral("台形型") << copy(570, 297);
    // ℓ leans right going down and m left: above p the copy runs right of A
    // across where "Ａ" stands first.
    QTest::newRow("prepared 砂時計型: the copy leans over Ａ")
        << QList<QLineF>{} << QStringLiteral("砂時計型") << copy(337, 200, 420);
}

void TestPointLabels::labelsDAndEStandBesideTheirPoints()
{
    QFETCH(QList<QLineF>, drags);
    QFETCH(QString, prepared);
    QFETCH(QLineF, slide);
    ShownBoard board;
    for (const QLineF &drag : drags)
        board.driver.dragFromRest(drag.p1(), drag.p2());
    if (!prepared.isEmpty())
        chooseFigure(board.form, prepared);
    board.driver.dragFromRest(slide.p1(), slide.p2());

    const FigureItems &items = board.form.figureView().items();
    const CanvasLine &copy = *items.copyOfM;
    const QImage canvas = board.driver.canvasImage();
    const std::array<std::pair<QString, double>, 2> onCopy{
        {{QStringLiteral("Ｄ"), items.parallels[1]->line().y1()},
         {QStringLiteral("Ｅ"), items.parallels[2]->line().y1()}}};
    std::vector<QRectF> others;
    for (const PictureObject *picture : items.namePictures())
        others.push_back(picture->sceneBoundingRect());
    for (const TextLabel *label : items.pointLabels)
        if (label->left() != 1000 && label->caption() != onCopy[0].first &&
            label->caption() != onCopy[1].first)
            others.push_back(box(*label));
    for (const auto &[caption, y] : onCopy) {
        const TextLabel *label = shownLabel(board.form, caption);
        QVERIFY2(label, qPrintable(caption));
        const double at = crossingOfLine(copy, y);
        const QString where = caption + QStringLiteral(" at ") + QString::number(at);
        QVERIFY2(besideParallel(*label, y), qPrintable(where));
        QVERIFY2(besideCrossing(*label, at, slopeRun(copy)), qPrintable(where));
        QVERIFY2(captionPixels(canvas, *label) > 20, qPrintable(where));
        for (const QRectF &other : others) {
            const QRectF overlap = box(*label).intersected(other);
            QVERIFY2(overlap.width() <= 0 || overlap.height() <= 0,
                     qPrintable(where + QStringLiteral(" covers a name")));
        }
        others.push_back(box(*label));
    }
    const TextLabel *a = shownLabel(board.form, QStringLiteral("Ａ"));
    QVERIFY(a);
    QVERIFY2(!crosses(copy, box(*a)), "the copy cuts Ａ");
}

QTEST_MAIN(TestPointLabels)
#include "test_point_labels.moc"
