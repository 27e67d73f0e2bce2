#include "ShownFigure.h"
#include "ShownBoard.h"

#include "app/BoardCommands.h"
#include "app/BoardPicture.h"
#include "scene/FigureView.h"
#include "model/Measurements.h"
#include "model/ReadoutText.h"
#include "scene/Canvas.h"
#include "scene/TextRows.h"

#include <QAccessible>
#include <QAction>
#include <QGraphicsScene>
#include <QLineF>
#include <QPushButton>
#include <QList>
#include <QMenu>
#include <QTest>

#include <cmath>
#include <limits>
#include <utility>

Q_DECLARE_METATYPE(FigureState)

// "長さと比": the lengths of AB, BC, A'B' and B'C' in grid squares and their
// two ratios, shown in the canvas's corner over the figure, following
// every drag, read by assistive technology, and held by the board's picture.
// Whole where whole, "≈" where rounded, and named as the board names the
// points.
class TestReadout : public QObject
{
    Q_OBJECT

private slots:
    void length_data();
    void length();
    void ratio_data();
    void ratio();
    void rowsOfAFigure_data();
    void rowsOfAFigure();
    void offAtStartAndToggledByItsKey();
    void configurations_data();
    void configurations();
    void rowsAsATeacherDrags_data();
    void rowsAsATeacherDrags();
    void followsEveryMoveOfADrag();
    void pictureHoldsIt();
};

namespace {

const QColor brown{60, 15, 0};
const QColor navy{0, 0, 70};

void toggleReadout(ShownBoard &board)
{
    QTest::keyClick(&board.form, Qt::Key_R);
}

TextRows *readoutRows(const ShownBoard &board)
{
    for (QGraphicsItem *item : board.c().canvas->scene()->items())
        if (auto *rows = dynamic_cast<TextRows *>(item))
            return rows;
    return nullptr;
}

QString accessibleDescription(const QWidget *widget)
{
    QAccessibleInterface *canvas =
        QAccessible::queryAccessibleInterface(const_cast<QWidget *>(widget));
    return canvas ? canvas->text(QAccessible::Description) : QString();
}

} // namespace

// Lengths in canvas pixels, 25 to a grid square.
void TestReadout::length_data()
{
    QTest::addColumn<double>("pixels");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 75.0 << QStringLiteral("= 3");
    QTest::newRow("half a pixel over") << 75.5 << QStringLiteral("= 3");
    QTest::newRow("half a pixel under") << 74.5 << QStringLiteral("= 3");
    QTest::newRow("just past half a pixel") << 75.6 << QStringLiteral("≈ 3.0");
    QTest::newRow("rounded: AB of the initial triangle") << 90.1388 << QStringLiteral("≈ 3.6");
    QTest::newRow("zero") << 0.0 << QStringLiteral("= 0");
    QTest::newRow("half a pixel") << 0.5 << QStringLiteral("= 0");
    QTest::newRow("a pixel") << 1.0 << QStringLiteral("≈ 0.0");
    QTest::newRow("10,000 squares") << 250000.0 << QStringLiteral("= 10000");
    QTest::newRow("just beyond 10,000 squares") << 250001.0 << QStringLiteral("= —");
    QTest::newRow("a figure far off the canvas") << 1.6e11 << QStringLiteral("= —");
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN()
                                  << QStringLiteral("= —");
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << QStringLiteral("= —");
}

void TestReadout::length()
{
    QFETCH(double, pixels);
    QFETCH(QString, text);
    QCOMPARE(Measurements::length(pixels).text(), text);
}

void TestReadout::ratio_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<QString>("text");
    QTest::newRow("exact") << 75.0 << 150.0 << QStringLiteral("= 1 : 2");
    QTest::newRow("lowest terms") << 200.0 << 250.0 << QStringLiteral("= 4 : 5");
    QTest::newRow("whole numbers up to 20") << 475.0 << 100.0 << QStringLiteral("= 19 : 4");
    // 25·√13 and 50·√13: AB and BC of the initial triangle.
    QTest::newRow("exact, lengths not whole")
        << 90.13878188659973 << 180.27756377319946 << QStringLiteral("= 1 : 2");
    QTest::newRow("within a thousandth of a pixel")
        << 75.0009 << 150.0 << QStringLiteral("= 1 : 2");
    QTest::newRow("past a thousandth of a pixel") << 75.004 << 150.0 << QStringLiteral("≈ 1 : 2");
    QTest::newRow("near: p at y 88") << 262.0 << 150.0 << QStringLiteral("≈ 7 : 4");
    QTest::newRow("within 2 %") << 100.0 << 203.9 << QStringLiteral("≈ 1 : 2");
    QTest::newRow("just past 2 %") << 100.0 << 204.1 << QStringLiteral("≈ 1 : 2.0");
    QTest::newRow("no whole ratio within 2 %") << 55.0 << 170.0 << QStringLiteral("≈ 1 : 3.1");
    QTest::newRow("none within 2 %, the first longer")
        << 170.0 << 55.0 << QStringLiteral("≈ 3.1 : 1");
    QTest::newRow("beyond 20") << 25.0 << 675.0 << QStringLiteral("≈ 1 : 27.0");
    QTest::newRow("beyond 20, the first longer") << 675.0 << 25.0 << QStringLiteral("≈ 27.0 : 1");
    QTest::newRow("a length of 0") << 0.0 << 75.0 << QStringLiteral("= —");
    QTest::newRow("a length shown as 0") << 0.5 << 75.0 << QStringLiteral("= —");
    QTest::newRow("both 0") << 0.0 << 0.0 << QStringLiteral("= —");
    QTest::newRow("a length shown as 0.0") << 1.0 << 150.0 << QStringLiteral("≈ 1 : 150.0");
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 75.0
                                  << QStringLiteral("= —");
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 75.0
                              << QStringLiteral("= —");
    QTest::newRow("10,000 squares") << 250000.0 << 125000.0 << QStringLiteral("= 2 : 1");
    QTest::newRow("a length beyond 10,000 squares") << 250001.0 << 75.0 << QStringLiteral("= —");
    QTest::newRow("the second beyond it") << 75.0 << 250001.0 << QStringLiteral("= —");
    QTest::newRow("the longest against the shortest")
        << 250000.0 << 0.6 << QStringLiteral("≈ 416666.7 : 1");
}

void TestReadout::ratio()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(QString, text);
    QCOMPARE(Measurements::ratio(a, b).text(), text);
}

// Figures that no drag of the window reaches in a few steps, given by their
// crossings: each from ℓ upright at x 250 and m as at the start, with p, q
// and r at 275, 350 and 500 (the window's table shows that one's rows).
void TestReadout::rowsOfAFigure_data()
{
    QTest::addColumn<FigureState>("figure");
    QTest::addColumn<QString>("text");
    FigureState figure;
    figure.pY = 275;
    figure.qY = 350;
    figure.rY = 500;
    figure.xA = figure.xB = figure.xC = 250;
    figure.xAd = 300;
    figure.xBd = 325;
    figure.xCd = 375;
    // p 0.00145 pixels higher: within a thousandth of a pixel of 1 : 2 in
    // each length on ℓ, not on m, whose segments are longer.
    FigureState hair = figure;
    hair.pY = 274.99855;
    hair.xAd = 299.99951666666664;
    QTest::newRow("exact on ℓ, near on m")
        << hair
        << QStringLiteral("AB = 3　　A′B′ ≈ 3.2\nBC = 6　　B′C′ ≈ 6.3\n"
                          "AB : BC = 1 : 2　＝　A′B′ : B′C′ ≈ 1 : 2");
    // ℓ's top end at x 10,000,000, ℓ turned about B.
    FigureState far = figure;
    far.xA = 3333500;
    far.xC = -6666250;
    QTest::newRow("ℓ far, m measured")
        << far
        << QStringLiteral("AB = —　　A′B′ ≈ 3.2\nBC = —　　B′C′ ≈ 6.3\n"
                          "AB : BC = —　　A′B′ : B′C′ = 1 : 2");
    // Less than a pixel apart, A and A′ are one point.
    FigureState onePoint = figure;
    onePoint.xA = onePoint.xB = onePoint.xC = 300.6;
    QTest::newRow("A′ within a pixel of A")
        << onePoint
        << QStringLiteral("AB = 3　　AB′ ≈ 3.2\nBC = 6　　B′C′ ≈ 6.3\n"
                          "AB : BC = 1 : 2　＝　AB′ : B′C′ = 1 : 2");
}

void TestReadout::rowsOfAFigure()
{
    QFETCH(FigureState, figure);
    QFETCH(QString, text);
    const ReadoutText rows = readoutText(figure);
    QCOMPARE(rows.firstSegments + QLatin1Char('\n') + rows.secondSegments + QLatin1Char('\n') +
                 rows.ratios,
             text);
}

void TestReadout::offAtStartAndToggledByItsKey()
{
    ShownBoard board;
    const ShownFigure f(board.form);
    QVERIFY(!f.measured());
    QVERIFY(!readoutRows(board)->isVisible());
    // The canvas's description tells the figure; the readout's rows end it while shown.
    const QString figureOnly = accessibleDescription(board.c().canvas);
    QVERIFY(!figureOnly.isEmpty());

    toggleReadout(board);
    QVERIFY(f.measured());
    QVERIFY(readoutRows(board)->isVisible());
    // The initial figure: A (300, 275), B (250, 350), C (150, 500) on ℓ,
    // A' at A, B' (325, 350) and C' (375, 500) on m.
    const QString initial = QStringLiteral("AB ≈ 3.6　　AB′ ≈ 3.2\nBC ≈ 7.2　　B′C′ ≈ 6.3\n"
                                           "AB : BC = 1 : 2　＝　AB′ : B′C′ = 1 : 2");
    QCOMPARE(f.readout().text(), initial);
    QCOMPARE(accessibleDescription(board.c().canvas), figureOnly + QLatin1Char('\n') + initial);

    // A reset keeps it shown; the key hides it again, and the menu's entry,
    // which shows it checked while shown, shows it once more.
    board.driver.click(board.c().resetButton);
    QVERIFY(f.measured());
    QAction *entry = nullptr;
    for (QAction *action : board.form.commands().menu()->actions())
        if (action->text() == QStringLiteral("長さと比"))
            entry = action;
    QVERIFY(entry);
    QCOMPARE(entry->shortcuts(), QList<QKeySequence>{QKeySequence(Qt::Key_R)});
    QVERIFY(entry->isCheckable() && entry->isChecked());
    toggleReadout(board);
    QVERIFY(!f.measured());
    QVERIFY(!entry->isChecked());
    entry->trigger();
    QVERIFY(f.measured());
    entry->trigger();
    QVERIFY(!f.measured());
    QVERIFY(!readoutRows(board)->isVisible());
    QCOMPARE(accessibleDescription(board.c().canvas), figureOnly);
}

void TestReadout::configurations_data()
{
    QTest::addColumn<QList<QLineF>>("drags");
    QTest::addColumn<QString>("ratioOnEll");
    const auto p = [](double to) { return QLineF(30, 275, 30, to); };
    const auto q = [](double to) { return QLineF(30, 350, 30, to); };
    const auto ellTop = [](double to) { return QLineF(400, 125, to, 125); };
    const auto mTop = [](double to) { return QLineF(250, 125, to, 125); };
    QTest::newRow("the reset triangle") << QList<QLineF>{} << QStringLiteral("= 1 : 2");
    QTest::newRow("q down: 125 to 100") << QList<QLineF>{q(400)} << QStringLiteral("= 5 : 4");
    QTest::newRow("near, not exact") << QList<QLineF>{q(333)} << QStringLiteral("≈ 7 : 20");
    QTest::newRow("q below r") << QList<QLineF>{q(560)} << QStringLiteral("= 19 : 4");
    QTest::newRow("p on q: AB of 0") << QList<QLineF>{p(350)} << QStringLiteral("= —");
    QTest::newRow("crossing between p and q")
        << QList<QLineF>{mTop(215)} << QStringLiteral("= 1 : 2");
    QTest::newRow("crossing above the canvas") << QList<QLineF>{mTop(450)}
                                               << QStringLiteral("= 1 : 2");
    QTest::newRow("top end far outside the canvas") << QList<QLineF>{ellTop(5400)}
                                                    << QStringLiteral("= 1 : 2");
    QTest::newRow("p up through the readout")
        << QList<QLineF>{p(60)} << QStringLiteral("≈ 19 : 10");
}

// The text says what the crossings give, drawn in its rows' colours. (Where
// it stands and that nothing covers it, test_readout_place checks.)
void TestReadout::configurations()
{
    QFETCH(QList<QLineF>, drags);
    QFETCH(QString, ratioOnEll);
    ShownBoard board;
    for (const QLineF &drag : drags)
        board.driver.dragFromRest(drag.p1(), drag.p2());
    toggleReadout(board);
    const ShownFigure f(board.form);
    const QString ratio = QStringLiteral("AB : BC ") + ratioOnEll + QStringLiteral("　");
    QVERIFY2(f.readout().text().contains(ratio), qPrintable(f.readout().text()));
    const bool defined = ratioOnEll != QStringLiteral("= —");
    QCOMPARE(f.readout().text().contains(QStringLiteral("＝")), defined);

    TextRows &rows = *readoutRows(board);
    const QImage withText = board.driver.canvasImage();
    const QRect rowsArea = rows.sceneBoundingRect().toAlignedRect();
    QVERIFY(countPixels(withText, rowsArea, brown) > 50);
    QVERIFY(countPixels(withText, rowsArea, navy) > 50);
}

// The numbers and names as a teacher's drags of p, q and ℓ's top end leave
// them, in the readout and in the canvas's description alike.
void TestReadout::rowsAsATeacherDrags_data()
{
    QTest::addColumn<QList<QLineF>>("drags");
    QTest::addColumn<QString>("text");
    const auto p = [](double from, double to) { return QLineF(30, from, 30, to); };
    const auto q = [](double to) { return QLineF(30, 350, 30, to); };
    const QLineF ellUpright(400, 125, 250, 125);
    QTest::newRow("the initial triangle: A′ is A")
        << QList<QLineF>{}
        << QStringLiteral("AB ≈ 3.6　　AB′ ≈ 3.2\nBC ≈ 7.2　　B′C′ ≈ 6.3\n"
                          "AB : BC = 1 : 2　＝　AB′ : B′C′ = 1 : 2");
    QTest::newRow("ℓ upright: whole lengths")
        << QList<QLineF>{ellUpright}
        << QStringLiteral("AB = 3　　A′B′ ≈ 3.2\nBC = 6　　B′C′ ≈ 6.3\n"
                          "AB : BC = 1 : 2　＝　A′B′ : B′C′ = 1 : 2");
    QTest::newRow("ℓ upright, p on a grid line")
        << QList<QLineF>{ellUpright, p(275, 250)}
        << QStringLiteral("AB = 4　　A′B′ ≈ 4.2\nBC = 6　　B′C′ ≈ 6.3\n"
                          "AB : BC = 2 : 3　＝　A′B′ : B′C′ = 2 : 3");
    QTest::newRow("p up to 100: within half a pixel of 12")
        << QList<QLineF>{p(275, 100)}
        << QStringLiteral("AB = 12　　A′B′ ≈ 10.5\nBC ≈ 7.2　　B′C′ ≈ 6.3\n"
                          "AB : BC = 5 : 3　＝　A′B′ : B′C′ = 5 : 3");
    QTest::newRow("p up to 88: near 7 : 4")
        << QList<QLineF>{p(275, 88)}
        << QStringLiteral("AB ≈ 12.6　　A′B′ ≈ 11.0\nBC ≈ 7.2　　B′C′ ≈ 6.3\n"
                          "AB : BC ≈ 7 : 4　＝　A′B′ : B′C′ ≈ 7 : 4");
    QTest::newRow("p back down to A′ at A")
        << QList<QLineF>{p(275, 88), p(88, 275)}
        << QStringLiteral("AB ≈ 3.6　　AB′ ≈ 3.2\nBC ≈ 7.2　　B′C′ ≈ 6.3\n"
                          "AB : BC = 1 : 2　＝　AB′ : B′C′ = 1 : 2");
    QTest::newRow("q up to 330: no whole ratio within 2 %")
        << QList<QLineF>{q(330)}
        << QStringLiteral("AB ≈ 2.6　　AB′ ≈ 2.3\nBC ≈ 8.2　　B′C′ ≈ 7.2\n"
                          "AB : BC ≈ 1 : 3.1　＝　AB′ : B′C′ ≈ 1 : 3.1");
    QTest::newRow("q 8 pixels under p: beyond 20")
        << QList<QLineF>{q(283)}
        << QStringLiteral("AB ≈ 0.4　　AB′ ≈ 0.3\nBC ≈ 10.4　　B′C′ ≈ 9.1\n"
                          "AB : BC ≈ 1 : 27.1　＝　AB′ : B′C′ ≈ 1 : 27.1");
    QTest::newRow("p on q: lengths of 0")
        << QList<QLineF>{p(275, 350)}
        << QStringLiteral("AB = 0　　A′B′ = 0\nBC ≈ 7.2　　B′C′ ≈ 6.3\n"
                          "AB : BC = —　　A′B′ : B′C′ = —");
    QTest::newRow("p 250,000 pixels up: far")
        << QList<QLineF>{p(275, -250000)}
        << QStringLiteral("AB = —　　A′B′ = —\nBC ≈ 7.2　　B′C′ ≈ 6.3\n"
                          "AB : BC = —　　A′B′ : B′C′ = —");
}

void TestReadout::rowsAsATeacherDrags()
{
    QFETCH(QList<QLineF>, drags);
    QFETCH(QString, text);
    ShownBoard board;
    toggleReadout(board);
    for (const QLineF &drag : drags)
        board.driver.dragFromRest(drag.p1(), drag.p2());
    QCOMPARE(board.form.readout().text(), text);
    QVERIFY2(accessibleDescription(board.c().canvas).endsWith(QLatin1Char('\n') + text),
             qPrintable(accessibleDescription(board.c().canvas)));
}

// On every move of a swing of ℓ about B, the readout says what the crossings
// give, and so does the canvas's description: A′ parts from A, AB and BC
// grow, and their ratio stays 1 : 2 exactly.
void TestReadout::followsEveryMoveOfADrag()
{
    ShownBoard board;
    toggleReadout(board);
    const ShownFigure f(board.form);
    board.driver.move({400, 125});
    board.driver.press({400, 125});
    // AB and BC with ℓ's top end 9, 18, ... 108 pixels to the right.
    const QList<std::pair<QString, QString>> lengths{
        {"3.7", "7.3"}, {"3.7", "7.5"}, {"3.8", "7.6"}, {"3.9", "7.8"},
        {"4.0", "7.9"}, {"4.0", "8.1"}, {"4.1", "8.3"}, {"4.2", "8.4"},
        {"4.3", "8.6"}, {"4.4", "8.8"}, {"4.5", "8.9"}, {"4.6", "9.1"}};
    for (int i = 1; i <= 12; ++i) {
        board.driver.move({400.0 + 9 * i, 125});
        const auto &[ab, bc] = lengths[i - 1];
        const QString text = QStringLiteral("AB ≈ %1　　A′B′ ≈ 3.2\nBC ≈ %2　　B′C′ ≈ 6.3\n"
                                            "AB : BC = 1 : 2　＝　A′B′ : B′C′ = 1 : 2")
                                 .arg(ab, bc);
        QCOMPARE(f.readout().text(), text);
        QVERIFY(accessibleDescription(board.c().canvas).endsWith(QLatin1Char('\n') + text));
    }
    board.driver.release({508, 125});
    // An undo gives back the lengths and names of the figure it gives back.
    QTest::keyClick(&board.form, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.readout().text(), QStringLiteral("AB ≈ 3.6　　AB′ ≈ 3.2\nBC ≈ 7.2　　B′C′ ≈ 6.3\n"
                                                "AB : BC = 1 : 2　＝　AB′ : B′C′ = 1 : 2"));
}

void TestReadout::pictureHoldsIt()
{
    ShownBoard board;
    const Canvas &canvas = *board.c().canvas;
    // Twice the canvas: the rows' corner at (32, 16) and more.
    const QRect corner(20, 10, 700, 200);
    QCOMPARE(countPixels(boardPicture(canvas), corner, brown), 0);
    toggleReadout(board);
    const QImage shown = boardPicture(canvas);
    QVERIFY(countPixels(shown, corner, brown) > 200);
    QVERIFY(countPixels(shown, corner, navy) > 200);
}

QTEST_MAIN(TestReadout)
#include "test_readout.moc"
