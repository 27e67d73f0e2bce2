/*
 * Checks five formulas that place parts of a figure along a slanted line, with plain numbers and
 * no window. A data row names a formula and gives its inputs and the x it must yield; formulas()
 * routes the row to the matching function and compares. The line's ends stay at y 125 and 575, so
 * tx and bx alone set its slope, and the 450 in the expected values is its height.
 */
#include "model/Formulas.h"

#include <QTest>

// The figure formulas against the values that the initial figure and the
// worked swing of l must give.
class TestFormulas : public QObject
{
    Q_OBJECT

private slots:
    void formulas_data();
    void formulas();
};

// Picks the function that a row tests. The metatype declaration lets the value travel as a data
// column. A new entry also needs a case in the switch of formulas(), or result stays 0.
enum class Formula { crossing, namePicture, pointLabel, pointLabelOnLeftSide, extension };
Q_DECLARE_METATYPE(Formula)

void TestFormulas::formulas_data()
{
    QTest::addColumn<Formula>("formula");
    QTest::addColumn<double>("a");  // y, k or c
    QTest::addColumn<double>("tx");
    QTest::addColumn<double>("bx");
    QTest::addColumn<double>("expected");

    // l runs from (400, 125) down to (100, 575), m from (250, 125) to (400, 575).
    QTest::newRow("A on l at p") << Formula::crossing << 275.0 << 400.0 << 100.0 << 300.0;
    // From y 125 to 350 is half of the 450, so x goes half of the way from 400 to 100.
    QTest::newRow("B on l at q") << Formula::crossing << 350.0 << 400.0 << 100.0 << 250.0;
    QTest::newRow("C on l at r") << Formula::crossing << 500.0 << 400.0 << 100.0 << 150.0;
    QTest::newRow("A' on m at p") << Formula::crossing << 275.0 << 250.0 << 400.0 << 300.0;
    QTest::newRow("B' on m at q") << Formula::crossing << 350.0 << 250.0 << 400.0 << 325.0;
    QTest::newRow("C' on m at r") << Formula::crossing << 500.0 << 250.0 << 400.0 << 375.0;
    QTest::newRow("top end itself") << Formula::crossing << 125.0 << 400.0 << 100.0 << 400.0;
    QTest::newRow("bottom end itself") << Formula::crossing << 575.0 << 400.0 << 100.0 << 100.0;
    QTest::newRow("swung l at p") << Formula::crossing << 275.0 << 430.0 << 70.0 << 310.0;
    QTest::newRow("swung l at r") << Formula::crossing << 500.0 << 430.0 << 70.0 << 130.0;

    QTest::newRow("l picture, leaning left: no shift")
        << Formula::namePicture << 0.0 << 400.0 << 100.0 << 400.0;
    // The slope shift is 35 * 150 / 450, about 11.67, and k adds to it: about 286.67 here, 261.67
    // with k 0 in the next row.
    QTest::newRow("m picture at the reset, k 25")
        << Formula::namePicture << 25.0 << 250.0 << 400.0 << 250.0 + 25.0 + 35.0 * 150.0 / 450.0;
    QTest::newRow("m picture during a drag, k 0")
        << Formula::namePicture << 0.0 << 250.0 << 400.0 << 250.0 + 35.0 * 150.0 / 450.0;
    QTest::newRow("upright transversal: no shift")
        << Formula::namePicture << 0.0 << 300.0 << 300.0 << 300.0;

    QTest::newRow("A label on l") << Formula::pointLabel << 300.0 << 400.0 << 100.0
                                  << 300.0 + 31.0 * 300.0 / 450.0;
    QTest::newRow("B label on swung l") << Formula::pointLabel << 250.0 << 430.0 << 70.0 << 274.8;
    QTest::newRow("B' label on m: no shift")
        << Formula::pointLabel << 325.0 << 250.0 << 400.0 << 325.0;
    QTest::newRow("upright: no shift") << Formula::pointLabel << 300.0 << 300.0 << 300.0 << 300.0;
    // Left of the line, the label's top-right corner lies on it where the
    // line leans right going down.
    QTest::newRow("A' label left of m") << Formula::pointLabelOnLeftSide << 300.0 << 250.0
                                        << 400.0 << 300.0 - 31.0 * 150.0 / 450.0;
    QTest::newRow("A label left of l: no shift")
        << Formula::pointLabelOnLeftSide << 300.0 << 400.0 << 100.0 << 300.0;
    QTest::newRow("upright, left: no shift")
        << Formula::pointLabelOnLeftSide << 300.0 << 300.0 << 300.0 << 300.0;

    QTest::newRow("l extension") << Formula::extension << 0.0 << 400.0 << 100.0
                                 << 400.0 + 100.0 * 300.0 / 450.0;
    QTest::newRow("m extension") << Formula::extension << 0.0 << 250.0 << 400.0
                                 << 250.0 - 100.0 * 150.0 / 450.0;
    // The end lies 100 above the top end, so x moves on by 100 * 360 / 450 = 80, from 430 to 510.
    // The a column is not used.
    QTest::newRow("swung l extension") << Formula::extension << 0.0 << 430.0 << 70.0 << 510.0;
}

void TestFormulas::formulas()
{
    QFETCH(Formula, formula);
    QFETCH(double, a);
    QFETCH(double, tx);
    QFETCH(double, bx);
    QFETCH(double, expected);
    constexpr double ty = 125, by = 575;

    double result = 0;
    switch (formula) {
    case Formula::crossing:
        result = Formulas::crossingX(tx, ty, bx, by, a);
        break;
    case Formula::namePicture:
        result = Formulas::namePictureLeft(tx, ty, bx, by, a);
        break;
    // Here a goes first, while the two calls above take it last. The arguments are all doubles, so
    // a swapped order would still compile.
    case Formula::pointLabel:
        result = Formulas::pointLabelLeft(a, tx, ty, bx, by);
        break;
    case Formula::pointLabelOnLeftSide:
        result = Formulas::pointLabelRightOnLeftSide(a, tx, ty, bx, by);
        break;
    case Formula::extension:
        result = Formulas::extensionEndX(tx, ty, bx, by);
        break;
    }
    // QCOMPARE allows doubles a tiny relative error, which expected values with endless thirds
    // need.
    QCOMPARE(result, expected);
}

QTEST_APPLESS_MAIN(TestFormulas)
#include "test_formulas.moc"
