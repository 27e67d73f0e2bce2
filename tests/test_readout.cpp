#include "ShownBoard.h"

#include "app/BoardCommands.h"
#include "app/BoardPicture.h"
#include "figure/Figure.h"
#include "figure/Measurements.h"
#include "ui/Canvas.h"
#include "ui/TextRows.h"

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

// "長さと比": the lengths of AB, BC, A'B' and B'C' in grid squares and their
// two ratios, shown in the canvas's corner over the figure, following
// every drag, read by assistive technology, and held by the board's picture.
class TestReadout : public QObject
{
    Q_OBJECT

private slots:
    void ratioText_data();
    void ratioText();
    void lengthText_data();
    void lengthText();
    void offAtStartAndToggledByItsKey();
    void configurations_data();
    void configurations();
    void followsEveryMoveOfADrag();
    void pictureHoldsIt();
};

namespace {

const QColor amber{255, 200, 80};
const QColor sky{120, 220, 255};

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

// The rows that the state's crossings give, as the readout must say them.
QString expectedText(const FigureState &s)
{
    using namespace Measurements;
    const SegmentLengths l = segmentLengths(s);
    const bool agree = ratiosAgree(l.ab, l.bc, l.aPrimeBPrime, l.bPrimeCPrime);
    return QStringLiteral("ＡＢ = %1　　Ａ'Ｂ' = %2\nＢＣ = %3　　Ｂ'Ｃ' = %4\n"
                          "ＡＢ : ＢＣ = %5%6Ａ'Ｂ' : Ｂ'Ｃ' = %7")
        .arg(lengthText(l.ab), lengthText(l.aPrimeBPrime), lengthText(l.bc),
             lengthText(l.bPrimeCPrime), ratioText(l.ab, l.bc),
             agree ? QStringLiteral("　＝　") : QStringLiteral("　　"),
             ratioText(l.aPrimeBPrime, l.bPrimeCPrime));
}

} // namespace

void TestReadout::ratioText_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<QString>("text");
    QTest::newRow("half") << 3.6 << 7.2 << QStringLiteral("1 : 2");
    QTest::newRow("lowest terms") << 8.0 << 10.0 << QStringLiteral("4 : 5");
    QTest::newRow("whole numbers up to 20") << 4.75 << 1.0 << QStringLiteral("19 : 4");
    QTest::newRow("within 0.5 %") << 1.0 << 2.009 << QStringLiteral("1 : 2");
    QTest::newRow("just past 0.5 %") << 1.0 << 2.0102 << QStringLiteral("1 : 2.01");
    QTest::newRow("no whole ratio near") << 1.0 << 2.88 << QStringLiteral("1 : 2.88");
    QTest::newRow("none near, the first longer") << 2.9 << 1.5 << QStringLiteral("1 : 0.52");
    QTest::newRow("beyond 20") << 1.0 << 21.0 << QStringLiteral("1 : 21.00");
    QTest::newRow("a length of 0") << 0.0 << 3.0 << QStringLiteral("—");
    QTest::newRow("a length shown as 0.0") << 0.04 << 3.0 << QStringLiteral("—");
    QTest::newRow("both 0") << 0.0 << 0.0 << QStringLiteral("—");
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 1.0
                                  << QStringLiteral("—");
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 1.0
                              << QStringLiteral("—");
    QTest::newRow("a length of 10,000 squares") << 10000.0 << 5000.0 << QStringLiteral("2 : 1");
    QTest::newRow("a length far off the canvas") << 6.4e9 << 3.0 << QStringLiteral("—");
    QTest::newRow("the second far off it") << 3.0 << 10000.2 << QStringLiteral("—");
    QTest::newRow("a ratio of 1 : 0.00") << 9000.0 << 3.0 << QStringLiteral("—");
    QTest::newRow("a ratio of 1 : 0.01") << 900.0 << 5.0 << QStringLiteral("1 : 0.01");
}

void TestReadout::lengthText_data()
{
    QTest::addColumn<double>("squares");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 3.0 << QStringLiteral("3.0");
    QTest::newRow("rounded") << 3.64 << QStringLiteral("3.6");
    QTest::newRow("zero") << 0.0 << QStringLiteral("0.0");
    QTest::newRow("10,000 squares") << 10000.0 << QStringLiteral("10000.0");
    QTest::newRow("just beyond 10,000 squares") << 10000.04 << QStringLiteral("—");
    QTest::newRow("a figure far off the canvas") << 6.4e9 << QStringLiteral("—");
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << QStringLiteral("—");
}

void TestReadout::lengthText()
{
    QFETCH(double, squares);
    QFETCH(QString, text);
    QCOMPARE(Measurements::lengthText(squares), text);
}

void TestReadout::ratioText()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(QString, text);
    QCOMPARE(Measurements::ratioText(a, b), text);
}

void TestReadout::offAtStartAndToggledByItsKey()
{
    ShownBoard board;
    const Figure &f = board.form.figure();
    QVERIFY(!f.measured());
    QVERIFY(!readoutRows(board)->isVisible());
    // The canvas's description tells the figure; the readout's rows end it while shown.
    const QString figureOnly = accessibleDescription(board.c().canvas);
    QVERIFY(!figureOnly.isEmpty());

    toggleReadout(board);
    QVERIFY(f.measured());
    QVERIFY(readoutRows(board)->isVisible());
    // The initial figure: A (300, 275), B (250, 350), C (150, 500) on ℓ,
    // B' (325, 350) and C' (375, 500) on m.
    const QString initial = QStringLiteral("ＡＢ = 3.6　　Ａ'Ｂ' = 3.2\nＢＣ = 7.2　　Ｂ'Ｃ' = 6.3\n"
                                           "ＡＢ : ＢＣ = 1 : 2　＝　Ａ'Ｂ' : Ｂ'Ｃ' = 1 : 2");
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
    QTest::newRow("the reset triangle") << QList<QLineF>{} << QStringLiteral("1 : 2");
    QTest::newRow("q down: 125 to 100") << QList<QLineF>{q(400)} << QStringLiteral("5 : 4");
    QTest::newRow("no whole ratio near") << QList<QLineF>{q(333)} << QStringLiteral("1 : 2.88");
    QTest::newRow("q below r") << QList<QLineF>{q(560)} << QStringLiteral("19 : 4");
    QTest::newRow("p on q: AB of 0") << QList<QLineF>{p(350)} << QStringLiteral("—");
    QTest::newRow("crossing between p and q")
        << QList<QLineF>{mTop(215)} << QStringLiteral("1 : 2");
    QTest::newRow("crossing above the canvas") << QList<QLineF>{mTop(450)}
                                               << QStringLiteral("1 : 2");
    QTest::newRow("top end far outside the canvas") << QList<QLineF>{ellTop(5400)}
                                                    << QStringLiteral("1 : 2");
    QTest::newRow("p up through the readout") << QList<QLineF>{p(60)} << QStringLiteral("1 : 0.52");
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
    const Figure &f = board.form.figure();
    QCOMPARE(f.readout().text(), expectedText(f.state()));
    const QString ratio = QStringLiteral("ＡＢ : ＢＣ = ") + ratioOnEll + QStringLiteral("　");
    QVERIFY2(f.readout().text().contains(ratio), qPrintable(f.readout().text()));
    const bool defined = ratioOnEll != QStringLiteral("—");
    QCOMPARE(f.readout().text().contains(QStringLiteral("＝")), defined);

    TextRows &rows = *readoutRows(board);
    const QImage withText = board.driver.canvasImage();
    const QRect rowsArea = rows.sceneBoundingRect().toAlignedRect();
    QVERIFY(countPixels(withText, rowsArea, amber) > 50);
    QVERIFY(countPixels(withText, rowsArea, sky) > 50);
}

// On every move of a swing, the readout says what the crossings give, and
// so does the canvas's description.
void TestReadout::followsEveryMoveOfADrag()
{
    ShownBoard board;
    toggleReadout(board);
    const Figure &f = board.form.figure();
    board.driver.move({400, 125});
    board.driver.press({400, 125});
    QString before = f.readout().text();
    int changes = 0;
    for (int i = 1; i <= 12; ++i) {
        board.driver.move({400.0 + 9 * i, 125});
        QCOMPARE(f.readout().text(), expectedText(f.state()));
        QVERIFY(accessibleDescription(board.c().canvas).endsWith(QLatin1Char('\n') + f.readout().text()));
        changes += f.readout().text() != before;
        before = f.readout().text();
    }
    board.driver.release({508, 125});
    QVERIFY(changes >= 6);
    // An undo gives back the lengths of the figure it gives back.
    QTest::keyClick(&board.form, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(f.readout().text().startsWith(QStringLiteral("ＡＢ = 3.6")));
}

void TestReadout::pictureHoldsIt()
{
    ShownBoard board;
    const Canvas &canvas = *board.c().canvas;
    // Twice the canvas: the rows' corner at (32, 16) and more.
    const QRect corner(20, 10, 700, 200);
    QCOMPARE(countPixels(boardPicture(canvas), corner, amber), 0);
    toggleReadout(board);
    const QImage shown = boardPicture(canvas);
    QVERIFY(countPixels(shown, corner, amber) > 200);
    QVERIFY(countPixels(shown, corner, sky) > 200);
}

QTEST_MAIN(TestReadout)
#include "test_readout.moc"
