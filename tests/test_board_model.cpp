// The board's model and its geometry with no window and no scene: edits of
// its value by the tools, as the pointer's steps make them, and what the
// plain functions compute from it.

#include "model/BoardModel.h"
#include "model/FigureEdits.h"
#include "model/FigureLayout.h"
#include "model/Palette.h"
#include "model/PreparedFigures.h"
#include "model/ReadoutRows.h"
#include "model/ReadoutText.h"
#include "tools/FigureDrag.h"
#include "tools/MemoPen.h"
#include "tools/StraightLines.h"

#include <QSignalSpy>
#include <QTest>

#include <vector>

class TestBoardModel : public QObject
{
    Q_OBJECT

private slots:
    void aNewBoardIsTheInitialFigure();
    void dragsEditTheFigure_data();
    void dragsEditTheFigure();
    void swingTurnsAboutTheCrossingFoundAtTheGrab();
    void dragOnTheGridLandsOnSquares();
    void layoutPlacesNamesFromTheValue_data();
    void layoutPlacesNamesFromTheValue();
    void aPrimeIsAPointOfItsOwnAPixelApart_data();
    void aPrimeIsAPointOfItsOwnAPixelApart();
    void copyThroughANamesDAndE();
    void lineSlotsFillInOrder();
    void strokesWriteInTheChosenPen();
    void setUpKeepsTheHeldColoursAndAGivenFigureGetsItsCrossings();
    void eachEditTellsOnce();
};

namespace {

// Point labels of 26 × 25 canvas pixels, about the board's own.
FigureNameSizes labelSizes()
{
    FigureNameSizes sizes;
    sizes.pointLabels.fill(QSizeF(26, 25));
    return sizes;
}

enum class Drag { p, q, topOfEll, topOfM, copy };

} // namespace

void TestBoardModel::aNewBoardIsTheInitialFigure()
{
    const BoardModel board;
    const FigureState &s = board.figure().state;
    QCOMPARE(s.pY, 275.0);
    QCOMPARE(s.qY, 350.0);
    QCOMPARE(s.rY, 500.0);
    QCOMPARE(s.xA, 300.0);
    QCOMPARE(s.xB, 250.0);
    QCOMPARE(s.xC, 150.0);
    QCOMPARE(s.xAd, 300.0);
    QCOMPARE(s.xBd, 325.0);
    QCOMPARE(s.xCd, 375.0);
    QVERIFY(!s.aPrimeApart());
    QVERIFY(!s.copy.shown);
    QCOMPARE(board.figure().placement.grabbableColors[Grabbable::copyOfM], BoardColors::red);
    QCOMPARE(board.figure().placement.grabbableColors[Grabbable::ell], BoardColors::white);
    QVERIFY(!board.gridOn());
    QVERIFY(!board.readout().shown);
    QCOMPARE(board.pen().color, BoardColors::red);
    QCOMPARE(board.pen().width, 3.0);
    QCOMPARE(board.lines().lineSlot, 0);
    QCOMPARE(readoutSaid(readoutRows(s, {})),
             QStringLiteral("AB ≈ 3.6　　AB′ ≈ 3.2\n"
                            "BC ≈ 7.2　　B′C′ ≈ 6.3\n"
                            "AB : BC = 1 : 2　＝　AB′ : B′C′ = 1 : 2"));
    QCOMPARE(figureDescription(s),
             QStringLiteral("平行な直線 p, q, r と、それらに交わる直線 ℓ, m の図。"
                            "ℓ と m は p 上の点 A で交わり、q, r との交点は ℓ が B, C、m が B', C'。"));
}

void TestBoardModel::dragsEditTheFigure_data()
{
    QTest::addColumn<Drag>("drag");
    QTest::addColumn<QPointF>("press");
    QTest::addColumn<QPointF>("by");
    QTest::addColumn<FigureDrag::Held>("held");
    QTest::addColumn<std::vector<double>>("expected"); // pY qY xA xB xC xAd xBd xCd

    using H = FigureDrag::Held;
    QTest::newRow("p down 25") << Drag::p << QPointF(30, 275) << QPointF(0, 25) << H::parallelP
                               << std::vector<double>{300, 350, 400 - 175 * 300 / 450.0, 250,
                                                      150, 250 + 175 * 150 / 450.0, 325, 375};
    QTest::newRow("q up 50") << Drag::q << QPointF(30, 350) << QPointF(0, -50) << H::parallelQ
                             << std::vector<double>{275, 300, 300, 283.33333333333337, 150, 300,
                                                    308.33333333333331, 375};
    QTest::newRow("top of ℓ right 30") << Drag::topOfEll << QPointF(400, 125) << QPointF(30, 0)
                                       << H::topOfEll
                                       << std::vector<double>{275, 350, 310, 250, 130, 300, 325, 375};
    QTest::newRow("top of m left 50") << Drag::topOfM << QPointF(250, 125) << QPointF(-50, 0)
                                      << H::topOfM
                                      // m turns about B' (325, 350): its
                                      // bottom end goes to 450.
                                      << std::vector<double>{275, 350, 300, 250, 150,
                                                             200 + 150 * 125 / 225.0, 325,
                                                             200 + 375 * 125 / 225.0};
    // The copy's grab zone is centred on its crossing with q, B' while it waits.
    QTest::newRow("copy right 40") << Drag::copy << QPointF(325, 350) << QPointF(40, 0) << H::copyOfM
                                   << std::vector<double>{275, 350, 300, 250, 150, 300, 325, 375};
}

void TestBoardModel::dragsEditTheFigure()
{
    QFETCH(Drag, drag);
    QFETCH(QPointF, press);
    QFETCH(QPointF, by);
    QFETCH(FigureDrag::Held, held);
    QFETCH(std::vector<double>, expected);

    BoardModel board;
    FigureDrag figureDrag(board);
    figureDrag.press(press.x(), press.y());
    QCOMPARE(figureDrag.dragMode(), held);
    figureDrag.moveBy(by.x(), float(by.y()));
    figureDrag.release();

    const FigureState &s = board.figure().state;
    const std::vector<double> seen{s.pY, s.qY, s.xA, s.xB, s.xC, s.xAd, s.xBd, s.xCd};
    for (std::size_t i = 0; i < expected.size(); ++i)
        QCOMPARE(seen[i], expected[i]);
    QCOMPARE(s.copy.shown, drag == Drag::copy);
    QCOMPARE(s.copy.shift, drag == Drag::copy ? 40.0 : 0.0);
    // Let go, every line that can be held is white again, the waiting copy too.
    for (const QColor &color : board.figure().placement.grabbableColors)
        QCOMPARE(color, BoardColors::white);
}

void TestBoardModel::swingTurnsAboutTheCrossingFoundAtTheGrab()
{
    BoardModel board;
    FigureDrag figureDrag(board);
    figureDrag.press(400, 125);
    QCOMPARE(board.figure().placement.grabbableColors[Grabbable::ell], BoardColors::red);
    QCOMPARE(board.figure().placement.grabbableColors[Grabbable::ellExtension], BoardColors::red);
    QCOMPARE(board.figure().state.ellPivotX, 250.0);
    figureDrag.moveBy(30, 0);
    const Transversal &ell = board.figure().state.ell;
    QCOMPARE(ell.topX, 430.0);
    QCOMPARE(ell.bottomX, 70.0);
    // Its name picture follows the top end.
    QCOMPARE(board.figure().placement.ellNameLeft, 430.0);
    const FigureLayout layout = layOutFigure(board.figure(), labelSizes());
    QCOMPARE(layout.ell.ends, QLineF(430, 125, 70, 575));
    QCOMPARE(layout.ellExtension.ends, QLineF(430, 125, 510, 25));
    QVERIFY(!layout.ellExtension.shown);
    QCOMPARE(layout.ell.color, BoardColors::red);
    figureDrag.release();
    QCOMPARE(layOutFigure(board.figure(), labelSizes()).ell.color, BoardColors::white);
}

void TestBoardModel::dragOnTheGridLandsOnSquares()
{
    BoardModel board;
    board.setFigureOnGrid(true);
    FigureDrag figureDrag(board);
    figureDrag.press(30, 275);
    // Moves of less than half a square add up.
    for (int i = 0; i < 4; ++i)
        figureDrag.moveBy(0, 5);
    QCOMPARE(board.figure().state.pY, 300.0);
    figureDrag.moveBy(0, -8);
    QCOMPARE(board.figure().state.pY, 275.0);
    figureDrag.release();
}

void TestBoardModel::layoutPlacesNamesFromTheValue_data()
{
    QTest::addColumn<FigureState>("numbers");
    QTest::addColumn<std::vector<QPointF>>("labels"); // Ａ Ｂ Ｃ Ａ' Ｂ' Ｃ' top left
    QTest::addColumn<QPointF>("ellName");

    // A and A' one point: "Ａ" alone, A' waits outside the canvas.
    QTest::newRow("the initial figure")
        << FigureEdits::initialNumbers()
        // Right of ℓ by 31 pixels of its lean (300 across 450 down).
        << std::vector<QPointF>{{300 + 31 * 300 / 450.0, 244}, {250 + 31 * 300 / 450.0, 319},
                                {150 + 31 * 300 / 450.0, 469}, {1000, 244}, {325, 319}, {375, 469}}
        << QPointF(400, 135);
    FigureState swung = FigureEdits::initialNumbers();
    swung.ell.topX = 430;
    swung.ell.bottomX = 70;
    QTest::newRow("ℓ swung to 430")
        << swung
        << std::vector<QPointF>{{334.8, 244}, {274.8, 319}, {154.8, 469}, {300, 244},
                                {325, 319}, {375, 469}}
        << QPointF(430, 135);
}

void TestBoardModel::layoutPlacesNamesFromTheValue()
{
    QFETCH(FigureState, numbers);
    QFETCH(std::vector<QPointF>, labels);
    QFETCH(QPointF, ellName);

    const FigureSnapshot figure = FigureEdits::setUp(numbers);
    const FigureLayout layout = layOutFigure(figure, labelSizes());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        QCOMPARE(layout.pointLabels[i].left(), labels[i].x());
        QCOMPARE(layout.pointLabels[i].top(), labels[i].y());
    }
    QCOMPARE(layout.pointLabels[PointLabel::d].left(), 1000.0);
    QCOMPARE(layout.pointLabels[PointLabel::e].left(), 1000.0);
    QCOMPARE(layout.namePictures[0].topLeft(), ellName);
    QCOMPARE(layout.parallels[2].ends, QLineF(50, 500, 750, 500));
    QCOMPARE(layout.copyOfM.ends.x1(), 1000.0);
    // What the readout keeps clear: every label shown, every name picture,
    // the marks, the six crossings and the two top ends.
    const PanelSurroundings around = readoutSurroundings(figure.state, layout);
    const qsizetype shownLabels = numbers.ell.topX == 400 ? 5 : 6;
    QCOMPARE(qsizetype(around.keepClear.size()), shownLabels + 5 + 6 + 6 + 2);
}

void TestBoardModel::aPrimeIsAPointOfItsOwnAPixelApart_data()
{
    QTest::addColumn<double>("shiftOfM"); // m moved sideways, A' as far from A
    QTest::addColumn<bool>("apart");
    QTest::newRow("half a pixel: one point") << 0.5 << false;
    QTest::newRow("a pixel and a half: two") << 1.5 << true;
    QTest::newRow("a pixel and a half left: two") << -1.5 << true;
}

void TestBoardModel::aPrimeIsAPointOfItsOwnAPixelApart()
{
    QFETCH(double, shiftOfM);
    QFETCH(bool, apart);
    FigureState numbers = FigureEdits::initialNumbers();
    numbers.m.topX += shiftOfM;
    numbers.m.bottomX += shiftOfM;
    const FigureSnapshot figure = FigureEdits::setUp(numbers);
    QCOMPARE(figure.state.xAd - figure.state.xA, shiftOfM);
    QCOMPARE(figure.state.aPrimeApart(), apart);
    const FigureLayout layout = layOutFigure(figure, labelSizes());
    QCOMPARE(layout.pointLabels[PointLabel::aPrime].left() != 1000.0, apart);
    QCOMPARE(figureDescription(figure.state).contains(QStringLiteral("A', B', C'")), apart);
    QCOMPARE(readoutText(figure.state).firstSegments.contains(QStringLiteral("A′B′")), apart);
}

void TestBoardModel::copyThroughANamesDAndE()
{
    BoardModel board;
    FigureDrag figureDrag(board);
    // m swung so that A' parts from A: m from (200, 125) to (450, 575).
    figureDrag.press(250, 125);
    figureDrag.moveBy(-50, 0);
    figureDrag.release();
    QCOMPARE(board.figure().state.xAd, 200 + 150 * 125 / 225.0);
    // The copy through A (300 on p) stands 50 / 3 right of m; a slide of 16
    // comes within the snap and puts it there.
    figureDrag.press(325, 350);
    figureDrag.moveBy(16, 0);
    figureDrag.release();
    const FigureState &s = board.figure().state;
    QCOMPARE(s.copy.shift, 50 / 3.0);
    const FigureLayout layout = layOutFigure(board.figure(), labelSizes());
    QCOMPARE(layout.copyOfM.ends.x1(), 200 + 50 / 3.0);
    QCOMPARE(layout.copyOfM.ends.x2(), 450 + 50 / 3.0);
    QVERIFY(layout.pointLabels[PointLabel::d].left() != 1000.0);
    QVERIFY(layout.pointLabels[PointLabel::e].left() != 1000.0);
    QVERIFY(figureDescription(s).endsWith(
        QStringLiteral("A を通り m に平行な直線が q, r と交わる点は D, E。")));
    // Slid off A, D and E wait outside the canvas again.
    figureDrag.press(325 + 50 / 3.0, 350);
    figureDrag.moveBy(40, 0);
    figureDrag.release();
    QCOMPARE(layOutFigure(board.figure(), labelSizes()).pointLabels[PointLabel::d].left(), 1000.0);
}

void TestBoardModel::lineSlotsFillInOrder()
{
    BoardModel board;
    StraightLines lines(board);
    QVERIFY(lines.findFreeSlot());
    lines.enter({{0, 0}});
    QCOMPARE(board.lineColor(), BoardColors::white);
    lines.chooseColor(0);
    for (int slot = 1; slot <= 2; ++slot) {
        QCOMPARE(board.lines().lineSlot, slot);
        const double y = 100.0 * slot;
        lines.press({{100, y}, Qt::LeftButton});
        QVERIFY(lines.lineDrawing());
        lines.move({{300, y + 10}});
        lines.release({{400, y + 20}});
    }
    const StraightLinesState &s = board.lines();
    QCOMPARE(s.ends[0], QLineF(100, 100, 400, 120));
    QCOMPARE(s.ends[1], QLineF(100, 200, 400, 220));
    QCOMPARE(s.colors[0], BoardColors::red);
    QCOMPARE(s.ticked, (std::array<bool, 5>{true, true, false, false, false}));
    QCOMPARE(s.lineSlot, 3);
    // A cleared box removes its line, and its slot is the next one.
    lines.setTicked(0, false);
    QCOMPARE(board.lines().ends[0], QLineF(1000, 100, 1000, 120));
    QVERIFY(lines.findFreeSlot());
    QCOMPARE(board.lines().lineSlot, 1);
    // A line being pulled and then cancelled is dropped, its slot free.
    lines.press({{50, 50}, Qt::LeftButton});
    lines.cancel();
    QCOMPARE(board.lines().ends[0], QLineF(1000, 50, 1000, 50));
    QVERIFY(!board.lines().ticked[0]);
    lines.reset();
    QCOMPARE(board.lines().ticked, (std::array<bool, 5>{}));
    QCOMPARE(board.lines().lineSlot, 0);
    QCOMPARE(board.lines().ends[1], QLineF(1000, 200, 1000, 220));
}

void TestBoardModel::strokesWriteInTheChosenPen()
{
    BoardModel board;
    MemoPen pen(board);
    std::vector<MemoSegment> written;
    connect(&board, &BoardModel::written, this,
            [&written](const MemoSegment &segment) { written.push_back(segment); });
    pen.enter({{10, 10}});
    pen.selectPen(6); // thick blue
    pen.press({{10, 10}, Qt::LeftButton});
    pen.move({{20, 15}});
    pen.move({{30, 15}});
    pen.release({{30, 15}});
    pen.move({{40, 40}}); // the pen is up: nothing
    // A pen's eraser end erases wide for its stroke only.
    pen.press({{50, 50}, Qt::LeftButton, true});
    pen.move({{60, 50}});
    pen.release({{60, 50}});
    const std::vector<MemoSegment> expected{
        {{10, 10}, {20, 15}, 6, BoardColors::blue},
        {{20, 15}, {30, 15}, 6, BoardColors::blue},
        {{50, 50}, {60, 50}, 20, BoardColors::board},
    };
    QCOMPARE(written.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QCOMPARE(written[i], expected[i]);
        QCOMPARE(board.writing()[i], expected[i]);
    }
    QCOMPARE(board.pen().width, 6.0);

    // Given back by the history: the first segments kept, others after them;
    // a view is told what will go before it goes.
    std::vector<std::size_t> toGo, replaced;
    std::size_t countWhenTold = 0;
    connect(&board, &BoardModel::writingToBeReplaced, this, [&](std::size_t kept) {
        toGo.push_back(kept);
        countWhenTold = board.writing().size();
    });
    connect(&board, &BoardModel::writingReplaced, this,
            [&](std::size_t kept) { replaced.push_back(kept); });
    const MemoSegment chalk{{70, 70}, {80, 90}, 3, BoardColors::chalk};
    board.setWriting(1, {chalk});
    QCOMPARE(toGo, (std::vector<std::size_t>{1}));
    QCOMPARE(countWhenTold, std::size_t(3));
    QCOMPARE(replaced, (std::vector<std::size_t>{1}));
    QCOMPARE(board.writing().size(), std::size_t(2));
    QCOMPARE(board.writing()[0], expected[0]);
    QCOMPARE(board.writing()[1], chalk);
    board.wipeWriting();
    QVERIFY(board.writing().empty());
}

void TestBoardModel::setUpKeepsTheHeldColoursAndAGivenFigureGetsItsCrossings()
{
    FigureSnapshot figure = FigureEdits::setUp(FigureEdits::initialNumbers());
    FigureEdits::holdTopEnd(figure, FigureEdits::Side::ell);
    FigureEdits::setUp(figure, preparedFigures()[1].numbers);
    QCOMPARE(figure.placement.grabbableColors[Grabbable::ell], BoardColors::red);
    QCOMPARE(figure.placement.grabbableColors[Grabbable::copyOfM], BoardColors::red);
    QCOMPARE(figure.placement.grabbableColors[Grabbable::p], BoardColors::white);

    // A lesson keeps no crossings; the board finds them.
    BoardModel board;
    FigureSnapshot read = FigureEdits::setUp(FigureEdits::initialNumbers());
    read.state.pY = 300;
    read.state.xA = read.state.xAd = 0;
    board.setFigure(read);
    QCOMPARE(board.figure().state.xA, 400 - 175 * 300 / 450.0);
    QCOMPARE(board.figure().state.xAd, 250 + 175 * 150 / 450.0);
}

void TestBoardModel::eachEditTellsOnce()
{
    BoardModel board;
    QSignalSpy told(&board, &BoardModel::changed);
    board.setGridOn(true);
    board.setGridOn(true); // no change, nothing told
    board.setReadout({true, {}});
    BoardState state = board.state();
    state.gridOn = false;
    state.figure.state.qY = 325;
    board.setState(state);
    QCOMPARE(told.size(), 3);
    QCOMPARE(told[0][0].value<BoardModel::Parts>(), BoardModel::Parts(BoardModel::Part::grid));
    QCOMPARE(told[1][0].value<BoardModel::Parts>(), BoardModel::Parts(BoardModel::Part::readout));
    QCOMPARE(told[2][0].value<BoardModel::Parts>(),
             BoardModel::Part::figure | BoardModel::Part::grid);
}

QTEST_GUILESS_MAIN(TestBoardModel)
#include "test_board_model.moc"
