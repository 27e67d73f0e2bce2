#include "BoardDescription.h"
#include "ShownBoard.h"
#include "WindowPointer.h"

#include "app/BoardCommands.h"
#include "app/History.h"
#include "scene/FigureView.h"
#include "model/PreparedFigures.h"
#include "scene/GridView.h"
#include "scene/Canvas.h"

#include <QPushButton>

#include <QAction>
#include <QLineF>
#include <QMenu>
#include <QTest>

#include <cmath>

// "図を選ぶ" in the board's menu sets up the textbook's figures: each is the
// configuration it is named for, a step that undo takes back, with the
// writing, the lines and the grid left as they are. (Their labels stand at
// their points: test_point_labels.)
class TestPreparedFigures : public QObject
{
    Q_OBJECT

private slots:
    void eachIsItsConfiguration_data();
    void eachIsItsConfiguration();
    void chosenThroughTheMenuAsOneStep();
};

namespace {

// Where ℓ and m cross: the height, from the figure's numbers.
double crossingHeight(const FigureState &s)
{
    const double dEll = (s.ell.bottomX - s.ell.topX) / (s.ell.bottomY - s.ell.topY);
    const double dM = (s.m.bottomX - s.m.topX) / (s.m.bottomY - s.m.topY);
    return s.ell.topY + (s.m.topX - s.ell.topX) / (dEll - dM);
}

QMenu *figureMenu(BoardWindow &form)
{
    for (QAction *entry : form.commands().menu()->actions())
        if (entry->text() == QStringLiteral("図を選ぶ"))
            return entry->menu();
    return nullptr;
}

void choose(BoardWindow &form, const QString &name)
{
    QMenu *figures = figureMenu(form);
    QVERIFY(figures);
    for (QAction *figure : figures->actions())
        if (figure->text() == name)
            return figure->trigger();
    QFAIL(qPrintable(name + QStringLiteral(": no such figure")));
}

} // namespace

void TestPreparedFigures::eachIsItsConfiguration_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("configuration");
    QTest::newRow("pyramid") << QStringLiteral("ピラミッド型（初期の図）") << QStringLiteral("pyramid");
    QTest::newRow("trapezoid") << QStringLiteral("台形型") << QStringLiteral("trapezoid");
    QTest::newRow("hourglass") << QStringLiteral("砂時計型") << QStringLiteral("hourglass");
    QTest::newRow("uneven") << QStringLiteral("間隔の違う平行線") << QStringLiteral("uneven");
}

void TestPreparedFigures::eachIsItsConfiguration()
{
    QFETCH(QString, name);
    QFETCH(QString, configuration);
    ShownBoard b;
    const BoardDescription initial(b.form, BoardScope::board);
    b.driver.dragFromRest({400, 125}, {300, 125}); // ℓ swung, so that each figure is set up anew
    choose(b.form, name);
    const FigureState &s = b.form.board().figure().state;
    const double crossing = crossingHeight(s);
    // The parallels in their order, ℓ and m across the whole of them.
    QVERIFY(s.pY < s.qY && s.qY < s.rY);
    QVERIFY(s.ell.topY < s.pY && s.rY < s.ell.bottomY);
    if (configuration == QLatin1String("pyramid")) {
        EXPECT_SAME_BOARD(BoardDescription(b.form, BoardScope::board), initial);
    } else if (configuration == QLatin1String("trapezoid")) {
        QVERIFY2(crossing < 0, qPrintable(QString::number(crossing))); // above the canvas
        QVERIFY(s.aPrimeApart());
    } else if (configuration == QLatin1String("hourglass")) {
        QVERIFY2(s.pY < crossing && crossing < s.qY, qPrintable(QString::number(crossing)));
        // ℓ and m change sides between p and q.
        QVERIFY((s.xA - s.xAd) * (s.xB - s.xBd) < 0);
    } else {
        QVERIFY(std::abs((s.qY - s.pY) - (s.rY - s.qY)) > 25);
        QVERIFY(std::abs(std::abs(s.ell.bottomX - s.ell.topX) - std::abs(s.m.bottomX - s.m.topX))
                > 25);
        QVERIFY(crossing < s.pY || crossing > s.rY);
        // On the grid: p, q and r 3 and 5 squares apart, ℓ and m from grid
        // point to grid point.
        QCOMPARE(s.pY, 200.0);
        QCOMPARE(s.qY, 275.0);
        QCOMPARE(s.rY, 400.0);
        QCOMPARE(QLineF(s.ell.topX, s.ell.topY, s.ell.bottomX, s.ell.bottomY),
                 QLineF(375, 125, 150, 575));
        QCOMPARE(QLineF(s.m.topX, s.m.topY, s.m.bottomX, s.m.bottomY), QLineF(475, 125, 650, 575));
    }
    // Set up as a reset sets up the triangle: no extension, the copy waiting.
    QVERIFY(!s.ell.extensionShown && !s.m.extensionShown && !s.copy.shown);
}

void TestPreparedFigures::chosenThroughTheMenuAsOneStep()
{
    ShownBoard b;
    QVERIFY(b.enter(Mode::memo));
    b.driver.drag({100, 600}, {300, 610});
    QVERIFY(b.enter(Mode::figure));
    b.driver.click(b.c().gridButton);
    b.driver.dragFromRest({30, 275}, {30, 230}); // p
    const BoardDescription before(b.form, BoardScope::board);
    const std::size_t writing = b.form.controls().canvas->writing().size();

    // Opened as the teacher opens it, a right click beside the canvas; a tap
    // on its entry opens the figures, a tap on one chooses it.
    QMenu *menu = b.form.commands().menu();
    WindowPointer(b.form).clickWindowAt({4, 300}, Qt::RightButton);
    QTRY_VERIFY(menu->isVisible());
    QMenu *figures = figureMenu(b.form);
    QVERIFY(figures);
    const QPoint entry = menu->actionGeometry(figures->menuAction()).center();
    QTest::mouseMove(menu, entry);
    QTest::mouseClick(menu, Qt::LeftButton, {}, entry);
    QTRY_VERIFY(figures->isVisible());
    QAction *hourglass = figures->actions().at(2);
    QCOMPARE(hourglass->text(), QStringLiteral("砂時計型"));
    QTest::mouseClick(figures, Qt::LeftButton, {}, figures->actionGeometry(hourglass).center());
    QTRY_VERIFY(!menu->isVisible());

    const FigureState &s = b.form.board().figure().state;
    QCOMPARE(s.pY, preparedFigures()[2].numbers.pY);
    QCOMPARE(s.ell.topX, preparedFigures()[2].numbers.ell.topX);
    QCOMPARE(b.form.controls().canvas->writing().size(), writing);
    QVERIFY(b.form.board().gridOn());
    const BoardDescription chosen(b.form, BoardScope::board);

    b.form.history().undo();
    EXPECT_SAME_BOARD(BoardDescription(b.form, BoardScope::board), before);
    b.form.history().redo();
    EXPECT_SAME_BOARD(BoardDescription(b.form, BoardScope::board), chosen);
}

QTEST_MAIN(TestPreparedFigures)
#include "test_prepared_figures.moc"
