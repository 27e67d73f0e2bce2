#include "ColorScience.h"
#include "ShownBoard.h"

#include "app/BoardCommands.h"
#include "scene/FigureView.h"
#include "scene/Canvas.h"
#include "scene/CanvasLine.h"
#include "widgets/OptionButton.h"
#include "scene/TextRows.h"

#include <QAction>
#include <QFile>
#include <QGraphicsScene>
#include <QHash>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

// "色覚に配慮した色": the held lines, the copy of m, the pens and the straight
// lines painted in colours that every pupil can see on the green board,
// measured from the pixels that the board paints: each at least 3 : 1 against
// the board, and the pens told apart under simulated protanopia and
// deuteranopia. Off until chosen, then remembered; the inks the board keeps
// and undoes stay as they are. The marks of "長さと比" stay apart from every
// pen, the white ones too, and every straight line in either palette.
class TestColors : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void asTheyAreAndNothingRememberedUntilChosen();
    void universalColorsEveryPupilSees();
    void writingAlreadyThereShowsInTheChosenColors();
    void rememberedForTheNextStart();
    void ciede2000AsPublished_data();
    void ciede2000AsPublished();
    void marksApartFromEveryInk_data();
    void marksApartFromEveryInk();
};

namespace {

using namespace ColorScience;

// ---- the board ---------------------------------------------------------------

QString settingsFile()
{
    // Made just to ask for the path; nothing is set, so this does not create the file. Both names
    // must be those the board stores under, or the tests would watch another file.
    return QSettings(QStringLiteral("heikousen"), QStringLiteral("heikousen")).fileName();
}

// Found by its exact caption; nullptr if no entry has it.
QAction *universalColorsEntry(BoardWindow &form)
{
    for (QAction *action : form.commands().menu()->actions())
        if (action->text() == QStringLiteral("色覚に配慮した色"))
            return action;
    return nullptr;
}

// Also used between a press and a release, to see the colours shown while a line is held.
QColor pixelAt(const ShownBoard &board, QPointF at)
{
    return board.driver.canvasImage().pixelColor(at.toPoint());
}

// A short stroke of the pen in memo mode, left of the figure's lines and
// clear of its labels; the colour at its middle.
QColor strokeColor(ShownBoard &board, int pen, double y)
{
    // The board must be in memo mode already. Pens 4, 5 and 6 write in red, yellow and blue;
    // callers give each stroke a y of its own so that none covers another.
    board.driver.click(board.c().penButtons[std::size_t(pen)]);
    board.driver.move({560, y});
    board.driver.drag({560, y}, {640, y});
    return pixelAt(board, {600, y});
}

// The same with a white pen, which the menu offers.
QColor whiteStrokeColor(ShownBoard &board, const QString &pen, double y)
{
    for (QAction *action : board.form.commands().menu()->actions())
        if (action->text() == pen)
            action->trigger();
    board.driver.move({560, y});
    board.driver.drag({560, y}, {640, y});
    return pixelAt(board, {600, y});
}

// A straight line laid in the colour, its middle's colour.
QColor lineColor(ShownBoard &board, int color, double y)
{
    // Needs the lines mode; the pixel read below is halfway between x = 60 and x = 200.
    board.driver.click(board.c().lineColorButtons[std::size_t(color)]);
    board.driver.drag({60, y}, {200, y});
    return pixelAt(board, {130, y});
}

// The colour that most pixels within 6 of the point show, but for the
// board's green and the lines' white: a mark's, where it passes there.
QColor markColorAround(const QImage &image, QPointF point)
{
    QHash<QRgb, int> counts;
    const QPoint centre = point.toPoint();
    for (int y = centre.y() - 6; y <= centre.y() + 6; ++y)
        for (int x = centre.x() - 6; x <= centre.x() + 6; ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (QColor(pixel) != Ink::board && QColor(pixel) != Ink::white)
                ++counts[pixel];
        }
    QRgb most = 0;
    int mostCount = 0;
    for (auto i = counts.cbegin(); i != counts.cend(); ++i)
        if (i.value() > mostCount) {
            most = i.key();
            mostCount = i.value();
        }
    return QColor(most);
}

const TextRows *readoutRows(const ShownBoard &board)
{
    for (QGraphicsItem *item : board.c().canvas->scene()->items())
        if (auto *rows = dynamic_cast<const TextRows *>(item))
            return rows;
    return nullptr;
}

} // namespace

// Each test starts as a board that has never been changed.
void TestColors::init()
{
    // The result is ignored, since a file that is not there is just what is wanted.
    QFile::remove(settingsFile());
}

void TestColors::asTheyAreAndNothingRememberedUntilChosen()
{
    {
        // Lives in a block of its own, so that anything written on closing would be on disk when
        // the file is looked for.
        ShownBoard board;
        QAction *entry = universalColorsEntry(board.form);
        QVERIFY(entry && entry->isCheckable() && !entry->isChecked());
        board.driver.move({30, 275});
        board.driver.press({30, 275});
        // Read far from the pointer at x = 30, so it is the line itself that shows red.
        QCOMPARE(pixelAt(board, {600, 275}), Ink::red);
        board.driver.release({30, 275});
        QVERIFY(board.enter(Mode::memo));
        QCOMPARE(strokeColor(board, 6, 560), Ink::blue);
    }
    QVERIFY(!QFile::exists(settingsFile()));
}

void TestColors::universalColorsEveryPupilSees()
{
    ShownBoard board;
    universalColorsEntry(board.form)->trigger();
    const QColor green = pixelAt(board, {780, 600});
    QCOMPARE(green, Ink::board);

    // The held parallel, and the swung ℓ with the copy of m held over it.
    board.driver.move({30, 275});
    board.driver.press({30, 275});
    const QColor held = pixelAt(board, {600, 275});
    board.driver.release({30, 275});
    board.driver.move({325, 370});
    board.driver.press({325, 370});
    QVERIFY(countPixels(board.driver.canvasImage(), QRect(0, 0, 806, 630), Ink::red) == 0);
    QVERIFY(countPixels(board.driver.canvasImage(), QRect(270, 190, 20, 20), held) > 10);
    board.driver.release({325, 370});

    QVERIFY(board.enter(Mode::memo));
    const std::array<QColor, 3> pens{strokeColor(board, 4, 560), strokeColor(board, 5, 580),
                                     strokeColor(board, 6, 600)};
    QVERIFY(board.enter(Mode::lines));
    const std::array<QColor, 4> lines{lineColor(board, 0, 20), lineColor(board, 1, 40),
                                      lineColor(board, 2, 60), lineColor(board, 3, 80)};

    QCOMPARE(held, pens[0]);
    for (const QColor &c :
         {held, pens[0], pens[1], pens[2], lines[0], lines[1], lines[2], lines[3]})
        QVERIFY2(contrast(c, green) >= 3,
                 qPrintable(QStringLiteral("%1 has %2 : 1").arg(c.name()).arg(contrast(c, green))));
    for (std::size_t i = 0; i < pens.size(); ++i)
        for (std::size_t j = i + 1; j < pens.size(); ++j)
            for (const Matrix *vision : {&protanopia, &deuteranopia}) {
                const double difference =
                    ciede2000(simulated(pens[i], *vision), simulated(pens[j], *vision));
                QVERIFY2(difference >= 20, qPrintable(QStringLiteral("%1 and %2: %3")
                                                          .arg(pens[i].name(), pens[j].name())
                                                          .arg(difference)));
            }
    // Yellow and white are as they are; the inks kept are the board's own.
    QCOMPARE(pens[1], Ink::yellow);
    QCOMPARE(lines[3], Ink::white);
    QCOMPARE(board.form.figureView().items().parallels[0]->color(), Ink::white);
    QCOMPARE(board.c().canvas->writing().front().color, Ink::red);
    // The pure colours fail those figures: the test would see it.
    QVERIFY(contrast(Ink::red, Ink::board) < 3 && contrast(Ink::blue, Ink::board) < 3);

    universalColorsEntry(board.form)->trigger();
    QCOMPARE(pixelAt(board, {600, 560}), Ink::red);
}

// Switched while writing is on the board, or before an undo brings back
// writing that a reset wiped, the writing shows in the colours chosen.
void TestColors::writingAlreadyThereShowsInTheChosenColors()
{
    ShownBoard board;
    QVERIFY(board.enter(Mode::memo));
    QCOMPARE(strokeColor(board, 4, 560), Ink::red);
    QAction *entry = universalColorsEntry(board.form);
    entry->trigger();
    const QColor universalRed = pixelAt(board, {600, 560});
    QVERIFY(universalRed != Ink::red);
    QVERIFY(contrast(universalRed, Ink::board) >= 3);

    // The reset wipes the stroke, the choice is switched off while it is gone, and the undo must
    // bring it back in pure red, not in the colour it had when wiped.
    board.driver.click(board.c().resetButton);
    entry->trigger();
    QTest::keyClick(&board.form, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(pixelAt(board, {600, 560}), Ink::red);
    // The same in the other direction: wiped in pure red, brought back in the universal colour.
    board.driver.click(board.c().resetButton);
    entry->trigger();
    QTest::keyClick(&board.form, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(pixelAt(board, {600, 560}), universalRed);
    entry->trigger();
}

void TestColors::rememberedForTheNextStart()
{
    // Kept outside the blocks to carry the colour from the first board to the second.
    QColor universalRed;
    {
        ShownBoard board;
        universalColorsEntry(board.form)->trigger();
        board.driver.move({30, 275});
        board.driver.press({30, 275});
        universalRed = pixelAt(board, {600, 275});
        board.driver.release({30, 275});
    }
    // Checked once the first board is gone, and before the second could write the file itself.
    QVERIFY(QFile::exists(settingsFile()));
    {
        ShownBoard board;
        QAction *entry = universalColorsEntry(board.form);
        QVERIFY(entry->isChecked());
        board.driver.move({30, 275});
        board.driver.press({30, 275});
        // The entry being checked is not enough; the new board must also paint with the choice
        // from its start.
        QCOMPARE(pixelAt(board, {600, 275}), universalRed);
        board.driver.release({30, 275});
        entry->trigger();
    }
    // A third start shows that switching off is remembered too, this time with a settings file
    // present, unlike the untouched board of the first test.
    ShownBoard board;
    QVERIFY(!universalColorsEntry(board.form)->isChecked());
    board.driver.move({30, 275});
    board.driver.press({30, 275});
    QCOMPARE(pixelAt(board, {600, 275}), Ink::red);
    board.driver.release({30, 275});
}

// Sharma, Wu and Dalal (2005), "The CIEDE2000 color-difference formula:
// implementation notes, supplementary test data, and mathematical
// observations", Table 1: pairs that try the mean hue's and the hue
// difference's cases, greys, and the dark end.
void TestColors::ciede2000AsPublished_data()
{
    QTest::addColumn<double>("l1");
    QTest::addColumn<double>("a1");
    QTest::addColumn<double>("b1");
    QTest::addColumn<double>("l2");
    QTest::addColumn<double>("a2");
    QTest::addColumn<double>("b2");
    QTest::addColumn<double>("difference");
    QTest::newRow("1") << 50.0 << 2.6772 << -79.7751 << 50.0 << 0.0 << -82.7485 << 2.0425;
    QTest::newRow("4") << 50.0 << -1.3802 << -84.2814 << 50.0 << 0.0 << -82.7485 << 1.0000;
    QTest::newRow("7: a grey") << 50.0 << 0.0 << 0.0 << 50.0 << -1.0 << 2.0 << 2.3669;
    QTest::newRow("9") << 50.0 << 2.4900 << -0.0010 << 50.0 << -2.4900 << 0.0009 << 7.1792;
    QTest::newRow("11: hues 180 apart") << 50.0 << 2.4900 << -0.0010 << 50.0 << -2.4900 << 0.0011
                                        << 7.2195;
    QTest::newRow("13") << 50.0 << -0.0010 << 2.4900 << 50.0 << 0.0009 << -2.4900 << 4.8045;
    QTest::newRow("15") << 50.0 << -0.0010 << 2.4900 << 50.0 << 0.0011 << -2.4900 << 4.7461;
    QTest::newRow("17") << 50.0 << 2.5 << 0.0 << 73.0 << 25.0 << -18.0 << 27.1492;
    QTest::newRow("19") << 50.0 << 2.5 << 0.0 << 56.0 << -27.0 << -3.0 << 31.9030;
    QTest::newRow("25") << 60.2574 << -34.0099 << 36.2677 << 60.4626 << -34.1751 << 39.4387
                        << 1.2644;
    QTest::newRow("29: blue") << 22.7233 << 20.0904 << -46.6940 << 23.0331 << 14.9730 << -42.5619
                              << 2.0373;
    QTest::newRow("31: light") << 90.8027 << -2.0831 << 1.4410 << 91.1528 << -1.6435 << 0.0447
                               << 1.4441;
    QTest::newRow("34: dark") << 2.0776 << 0.0795 << -1.1350 << 0.9033 << -0.0636 << -0.5514
                              << 0.9082;
}

void TestColors::ciede2000AsPublished()
{
    QFETCH(double, l1);
    QFETCH(double, a1);
    QFETCH(double, b1);
    QFETCH(double, l2);
    QFETCH(double, a2);
    QFETCH(double, b2);
    QFETCH(double, difference);
    // Published to four decimals; the formula is symmetric.
    QVERIFY(std::abs(ciede2000(Lab{l1, a1, b1}, Lab{l2, a2, b2}) - difference) < 0.00005);
    QVERIFY(std::abs(ciede2000(Lab{l2, a2, b2}, Lab{l1, a1, b1}) - difference) < 0.00005);
}

void TestColors::marksApartFromEveryInk_data()
{
    QTest::addColumn<bool>("universal");
    QTest::newRow("as they are") << false;
    QTest::newRow("色覚に配慮した色") << true;
}

// The marks' colours, read from the pixels of each mark, against the
// colours that every pen and straight line paints, as a pupil with normal
// colour vision sees them and as protanopia and deuteranopia show them
// (Machado, Oliveira and Fernandes 2009, severity 1.0): at least 20 apart in
// CIEDE2000, and each mark at least 3 : 1 against the board.
void TestColors::marksApartFromEveryInk()
{
    QFETCH(bool, universal);
    constexpr double leastDifference = 20;
    constexpr double leastContrast = 3;
    ShownBoard board;
    if (universal)
        universalColorsEntry(board.form)->trigger();
    QVERIFY(board.enter(Mode::memo));
    std::vector<std::pair<QString, QColor>> inks{{"red pen", strokeColor(board, 4, 560)},
                                                 {"yellow pen", strokeColor(board, 5, 580)},
                                                 {"blue pen", strokeColor(board, 6, 600)}};
    inks.emplace_back("thick white pen", whiteStrokeColor(board, QStringLiteral("太字 白"), 520));
    inks.emplace_back("thin white pen", whiteStrokeColor(board, QStringLiteral("細字 白"), 540));
    QCOMPARE(inks.back().second, QColor(225, 225, 225));
    QVERIFY(board.enter(Mode::lines));
    for (const auto &[name, color, y] : {std::tuple{"red line", 0, 20}, {"yellow line", 1, 40},
                                         {"blue line", 2, 60}, {"white line", 3, 80}})
        inks.emplace_back(QString::fromLatin1(name), lineColor(board, color, y));
    board.driver.click(board.c().resetButton);
    QTest::keyClick(&board.form, Qt::Key_R);

    // AB from (300, 275) to (250, 350), BC on to (150, 500); A'B' from
    // (300, 275) to (325, 350), B'C' on to (375, 500): each at its middle.
    const QImage shown = board.driver.canvasImage();
    const QColor green = shown.pixelColor(780, 600);
    QCOMPARE(green, Ink::board);
    const QColor ab = markColorAround(shown, {275, 312.5});
    const QColor bc = markColorAround(shown, {200, 425});
    QCOMPARE(markColorAround(shown, {312.5, 312.5}), ab);
    QCOMPARE(markColorAround(shown, {350, 425}), bc);
    // The readout's rows in the colours of their marks.
    const QRect rows = readoutRows(board)->sceneBoundingRect().toAlignedRect();
    QVERIFY(countPixels(shown, rows, ab) > 50);
    QVERIFY(countPixels(shown, rows, bc) > 50);

    const auto figures = [](const QColor &first, const QColor &second) {
        return std::array<double, 3>{
            ciede2000(first, second),
            ciede2000(simulated(first, protanopia), simulated(second, protanopia)),
            ciede2000(simulated(first, deuteranopia), simulated(second, deuteranopia))};
    };
    // What tells where the two are nearer than that; empty if nowhere.
    const auto nearness = [&figures](const QString &what, const QColor &first,
                                     const QColor &second) {
        const std::array<double, 3> d = figures(first, second);
        if (d[0] >= leastDifference && d[1] >= leastDifference && d[2] >= leastDifference)
            return QString();
        return QStringLiteral("%1 (%2, %3): %4 normal, %5 protanopia, %6 deuteranopia")
            .arg(what, first.name(), second.name())
            .arg(d[0])
            .arg(d[1])
            .arg(d[2]);
    };
    for (const auto &[mark, markName] : {std::pair{ab, "AB"}, std::pair{bc, "BC"}}) {
        const QString name = QLatin1String(markName);
        const double onBoard = contrast(mark, green);
        QVERIFY2(onBoard >= leastContrast,
                 qPrintable(QStringLiteral("%1 mark %2 : 1").arg(name).arg(onBoard)));
        for (const auto &[inkName, ink] : inks) {
            const QString near =
                nearness(QStringLiteral("%1 mark and %2").arg(name, inkName), mark, ink);
            QVERIFY2(near.isEmpty(), qPrintable(near));
        }
    }
    const QString near = nearness(QStringLiteral("the two marks"), ab, bc);
    QVERIFY2(near.isEmpty(), qPrintable(near));
}

QTEST_MAIN(TestColors)
#include "test_colors.moc"
