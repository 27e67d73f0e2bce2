#include "ShownPixels.h"
#include "scene/Readout.h"
#include "ContactDriver.h"
#include "ShownBoard.h"

#include "app/BoardCommands.h"
#include "app/CommandBar.h"
#include "app/History.h"
#include "scene/FigureView.h"
#include "scene/Canvas.h"
#include "scene/Fonts.h"
#include "scene/TextRows.h"

#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <cmath>

// "問題にする": the readout as a textbook's exercise. One of the four lengths
// shows as "x", chosen by a tap on it in the readout or from the menu, the
// others as measured, and the two ratios give way to the proportion in the
// textbook's form ("3 : 6 = 5 : x"); "答えを見る", or a tap on the "x", shows
// the answer. The rows follow every drag, a screen reader reads the "x",
// and a drag of the readout still only moves it.
class TestExercise : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void eachLengthAskedInTurn_data();
    void eachLengthAskedInTurn();
    void askedLengthFollowsADrag();
    void answerByATapOnTheProportion_data();
    void answerByATapOnTheProportion();
    void dragOfTheReadoutChoosesNothing_data();
    void dragOfTheReadoutChoosesNothing();
    void offeredWithTheReadoutAndNoStep();
};

namespace {

enum class Device { mouse, finger, pen };
enum class Way { tap, menu };

QAction *command(BoardWindow &form, const QString &text)
{
    for (QAction *action : form.actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// The entries of "x にする長さ" in the board's menu.
QList<QAction *> lengthEntries(BoardWindow &form)
{
    for (QAction *entry : form.commands().menu()->actions())
        if (entry->text() == QStringLiteral("x にする長さ") && entry->menu())
            return entry->menu()->actions();
    return {};
}

QAction *lengthEntry(BoardWindow &form, const QString &name)
{
    for (QAction *entry : lengthEntries(form))
        if (entry->text() == name)
            return entry;
    return nullptr;
}

TextRows &readoutRows(ShownBoard &board)
{
    for (QGraphicsItem *item : board.c().canvas->scene()->items())
        if (auto *rows = dynamic_cast<TextRows *>(item))
            return *rows;
    qFatal("no readout");
}

QString accessibleDescription(const QWidget *widget)
{
    QAccessibleInterface *canvas =
        QAccessible::queryAccessibleInterface(const_cast<QWidget *>(widget));
    return canvas ? canvas->text(QAccessible::Description) : QString();
}

QString readout(const ShownBoard &board)
{
    return board.form.readout().text();
}

// Where the readout shows the text (the first of it in the row), in the
// canvas, measured with the readout's own font: the middle of the text.
QPointF whereShown(ShownBoard &board, int row, const QString &text)
{
    const TextRows &rows = readoutRows(board);
    const QString &rowText = rows.rows().at(std::size_t(row)).text;
    const qsizetype at = rowText.indexOf(text);
    if (at < 0) {
        qWarning("%s is not in row %d: %s", qPrintable(text), row, qPrintable(rowText));
        return rows.scenePos();
    }
    const QFontMetricsF metrics(BoardFonts::pointLabel());
    const double left = metrics.horizontalAdvance(rowText.left(at));
    const double width = metrics.horizontalAdvance(text);
    const double rowHeight = std::ceil(metrics.height());
    return rows.mapToScene(QPointF(left + width / 2, rowHeight * (row + 0.5)));
}

void tap(ShownBoard &board, Device device, QPointF at)
{
    if (device == Device::mouse) {
        board.driver.move(at);
        board.driver.press(at);
        board.driver.release(at);
    } else if (device == Device::finger) {
        TouchScreen(board.form).tap(at);
    } else {
        Pen pen(board.form);
        pen.hover(at);
        pen.press(at);
        pen.release(at);
        pen.hover(at + QPointF(0, 30));
    }
    QCoreApplication::processEvents();
}

void drag(ShownBoard &board, Device device, QPointF from, QPointF to, int steps = 8)
{
    if (device == Device::mouse) {
        board.driver.move(from);
        board.driver.drag(from, to, steps);
    } else if (device == Device::finger) {
        TouchScreen(board.form).drag(from, to, steps);
    } else {
        Pen pen(board.form);
        pen.hover(from);
        pen.drag(from, to, steps);
        pen.hover(to + QPointF(0, 30));
    }
    QCoreApplication::processEvents();
}

// A figure built on the grid with "方眼に合わせる", as a teacher builds one:
// m's top end swung from x 250 to 25 about B' (325, 350), so that m falls 3
// squares for every 4 across and each square down is 5/3 of a square along
// it; then ℓ's top end from 400 to 250, above B, so that ℓ stands upright.
// With p, q and r at 275, 350 and 500: AB = 3 and BC = 6 squares, A'B' = 5
// and B'C' = 10, all whole; A' (225, 275) is a point apart from A (250, 275).
void buildOnTheGrid(ShownBoard &board)
{
    command(board.form, QStringLiteral("方眼に合わせる"))->trigger();
    board.driver.dragFromRest({250, 125}, {31, 125});
    board.driver.dragFromRest({400, 125}, {256, 125});
    const FigureState &s = board.form.board().figure().state;
    QCOMPARE(s.m.topX, 25.0);
    QCOMPARE(s.ell.topX, 250.0);
    QCOMPARE(s.ell.bottomX, 250.0);
}

QString settingsFile()
{
    return QSettings(QStringLiteral("heikousen"), QStringLiteral("heikousen")).fileName();
}

} // namespace

Q_DECLARE_METATYPE(Device)
Q_DECLARE_METATYPE(Way)

// "方眼に合わせる" is remembered from one board to the next.
void TestExercise::init()
{
    QFile::remove(settingsFile());
}

void TestExercise::eachLengthAskedInTurn_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("answered");
    const struct
    {
        int row;
        const char *name, *asked, *answered;
    } lengths[] = {
        {0, "AB", "AB = x　　A′B′ = 5\nBC = 6　　B′C′ = 10\nx : 6 = 5 : 10",
         "AB = x = 3　　A′B′ = 5\nBC = 6　　B′C′ = 10\nx : 6 = 5 : 10"},
        {1, "BC", "AB = 3　　A′B′ = 5\nBC = x　　B′C′ = 10\n3 : x = 5 : 10",
         "AB = 3　　A′B′ = 5\nBC = x = 6　　B′C′ = 10\n3 : x = 5 : 10"},
        {0, "A′B′", "AB = 3　　A′B′ = x\nBC = 6　　B′C′ = 10\n3 : 6 = x : 10",
         "AB = 3　　A′B′ = x = 5\nBC = 6　　B′C′ = 10\n3 : 6 = x : 10"},
        {1, "B′C′", "AB = 3　　A′B′ = 5\nBC = 6　　B′C′ = x\n3 : 6 = 5 : x",
         "AB = 3　　A′B′ = 5\nBC = 6　　B′C′ = x = 10\n3 : 6 = 5 : x"},
    };
    for (const auto &l : lengths)
        for (const auto &[wayName, way] : {std::pair{"a tap", Way::tap}, {"the menu", Way::menu}})
            QTest::addRow("%s by %s", l.name, wayName)
                << l.row << QString::fromUtf8(l.name) << way << QString::fromUtf8(l.asked)
                << QString::fromUtf8(l.answered);
}

// On a figure built on the grid, each of the four lengths is asked in turn,
// from "問題にする"'s first question (B′C′) on: by a tap on it in the readout
// or from the menu, its answer then shown and hidden again the same way.
// The canvas's description reads what the readout shows, the "x" too.
void TestExercise::eachLengthAskedInTurn()
{
    QFETCH(int, row);
    QFETCH(QString, name);
    QFETCH(Way, way);
    QFETCH(QString, asked);
    QFETCH(QString, answered);
    ShownBoard board;
    buildOnTheGrid(board);
    QTest::keyClick(&board.form, Qt::Key_R);
    QCOMPARE(readout(board), QStringLiteral("AB = 3　　A′B′ = 5\nBC = 6　　B′C′ = 10\n"
                                            "AB : BC = 1 : 2　＝　A′B′ : B′C′ = 1 : 2"));
    QAction *ask = command(board.form, QStringLiteral("問題にする"));
    QVERIFY(ask);
    ask->trigger();
    QVERIFY(ask->isChecked());
    QCOMPARE(readout(board), QStringLiteral("AB = 3　　A′B′ = 5\nBC = 6　　B′C′ = x\n"
                                            "3 : 6 = 5 : x"));

    const auto choose = [&](int inRow, const QString &length) {
        if (way == Way::tap)
            tap(board, Device::mouse, whereShown(board, inRow, length));
        else
            lengthEntry(board.form, length)->trigger();
    };
    // B′C′, asked first, is chosen from another.
    if (name == QStringLiteral("B′C′"))
        choose(0, QStringLiteral("AB"));
    choose(row, name);
    QAction *entry = lengthEntry(board.form, name);
    QVERIFY(entry);
    QCOMPARE(readout(board), asked);
    QVERIFY(entry->isChecked());
    for (QAction *other : lengthEntries(board.form))
        QCOMPARE(other->isChecked(), other == entry);
    const QString description = accessibleDescription(board.c().canvas);
    QVERIFY2(description.endsWith(QLatin1Char('\n') + asked), qPrintable(description));

    QAction *answer = command(board.form, QStringLiteral("答えを見る"));
    QVERIFY(answer);
    QVERIFY(!answer->isChecked());
    const auto reveal = [&] {
        if (way == Way::tap)
            tap(board, Device::mouse, whereShown(board, row, name + QStringLiteral(" = x")));
        else
            answer->trigger();
    };
    reveal();
    QCOMPARE(readout(board), answered);
    QVERIFY(answer->isChecked());
    QVERIFY(accessibleDescription(board.c().canvas).endsWith(QLatin1Char('\n') + answered));
    reveal();
    QCOMPARE(readout(board), asked);
    QVERIFY(!answer->isChecked());
    // The shorter rows leave nothing of the answer behind.
    QString painted;
    QVERIFY2(ShownPixels::showsAsPaintedAfresh(board.form, &painted, board.c().canvas->viewport()),
             qPrintable(painted));

    // Off again: the readout as it was.
    ask->trigger();
    QVERIFY(!ask->isChecked() && !entry->isChecked());
    QCOMPARE(readout(board), QStringLiteral("AB = 3　　A′B′ = 5\nBC = 6　　B′C′ = 10\n"
                                            "AB : BC = 1 : 2　＝　A′B′ : B′C′ = 1 : 2"));
}

// Off the grid the given lengths are rounded, and the proportion in them
// holds only nearly: "≈". The asked length stays "x" on every move of a
// drag while the others follow it, and the answer, once shown, follows as
// well; while A' is A the readout and the menu name A'B' AB′. An undo gives
// the figure back and leaves the question as it is: choosing is no step.
void TestExercise::askedLengthFollowsADrag()
{
    ShownBoard board;
    QTest::keyClick(&board.form, Qt::Key_R);
    QTest::keyClick(&board.form, Qt::Key_X);
    QCOMPARE(readout(board), QStringLiteral("AB ≈ 3.6　　AB′ ≈ 3.2\nBC ≈ 7.2　　B′C′ = x\n"
                                            "3.6 : 7.2 ≈ 3.2 : x"));
    QAction *aPrimeBPrime = lengthEntry(board.form, QStringLiteral("AB′"));
    QVERIFY(aPrimeBPrime);
    tap(board, Device::finger, whereShown(board, 0, QStringLiteral("AB′")));
    QVERIFY(aPrimeBPrime->isChecked());
    QCOMPARE(readout(board), QStringLiteral("AB ≈ 3.6　　AB′ = x\nBC ≈ 7.2　　B′C′ ≈ 6.3\n"
                                            "3.6 : 7.2 ≈ x : 6.3"));
    QVERIFY(!board.form.history().canUndo());

    // p dragged up from 275 to 100, A' parting from A: 25 pixels at a time,
    // AB growing by √13 / 3 of a square for each square.
    const QStringList atRest{
        "AB ≈ 4.8　　A′B′ = x\nBC ≈ 7.2　　B′C′ ≈ 6.3\n4.8 : 7.2 ≈ x : 6.3",
        // 150.23 pixels: within half a pixel of 6 squares.
        "AB = 6　　A′B′ = x\nBC ≈ 7.2　　B′C′ ≈ 6.3\n6 : 7.2 ≈ x : 6.3",
        "AB ≈ 7.2　　A′B′ = x\nBC ≈ 7.2　　B′C′ ≈ 6.3\n7.2 : 7.2 ≈ x : 6.3",
        "AB ≈ 8.4　　A′B′ = x\nBC ≈ 7.2　　B′C′ ≈ 6.3\n8.4 : 7.2 ≈ x : 6.3",
        "AB ≈ 9.6　　A′B′ = x\nBC ≈ 7.2　　B′C′ ≈ 6.3\n9.6 : 7.2 ≈ x : 6.3",
        "AB ≈ 10.8　　A′B′ = x\nBC ≈ 7.2　　B′C′ ≈ 6.3\n10.8 : 7.2 ≈ x : 6.3",
        "AB = 12　　A′B′ = x\nBC ≈ 7.2　　B′C′ ≈ 6.3\n12 : 7.2 ≈ x : 6.3",
    };
    board.driver.move({30, 275});
    board.driver.press({30, 275});
    for (int i = 1; i <= 7; ++i) {
        board.driver.move({30, 275.0 - 25 * i});
        QCOMPARE(readout(board), atRest[i - 1]);
        QVERIFY(accessibleDescription(board.c().canvas).endsWith(atRest[i - 1]));
    }
    board.driver.release({30, 100});
    QVERIFY(lengthEntry(board.form, QStringLiteral("A′B′")) == aPrimeBPrime);

    command(board.form, QStringLiteral("答えを見る"))->trigger();
    QCOMPARE(readout(board), QStringLiteral("AB = 12　　A′B′ = x ≈ 10.5\nBC ≈ 7.2　　B′C′ ≈ 6.3\n"
                                            "12 : 7.2 ≈ x : 6.3"));
    QTest::keyClick(&board.form, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(readout(board), QStringLiteral("AB ≈ 3.6　　AB′ = x ≈ 3.2\nBC ≈ 7.2　　B′C′ ≈ 6.3\n"
                                            "3.6 : 7.2 ≈ x : 6.3"));
    QCOMPARE(aPrimeBPrime->text(), QStringLiteral("AB′"));
    QVERIFY(!board.form.history().canUndo());

    // "初期画面" sets up a new exercise: the same length asked, its answer unseen.
    board.driver.click(board.c().resetButton);
    QCOMPARE(readout(board), QStringLiteral("AB ≈ 3.6　　AB′ = x\nBC ≈ 7.2　　B′C′ ≈ 6.3\n"
                                            "3.6 : 7.2 ≈ x : 6.3"));
    QVERIFY(!command(board.form, QStringLiteral("答えを見る"))->isChecked());
}

void TestExercise::answerByATapOnTheProportion_data()
{
    QTest::addColumn<Device>("device");
    QTest::newRow("mouse") << Device::mouse;
    QTest::newRow("finger") << Device::finger;
    QTest::newRow("pen") << Device::pen;
}

// The "x" of the proportion shows the answer as the "x" of its length does,
// and hides it again; a tap on a number of the proportion does nothing. The
// readout does not move, and nothing of the board changes.
void TestExercise::answerByATapOnTheProportion()
{
    QFETCH(Device, device);
    ShownBoard board;
    QTest::keyClick(&board.form, Qt::Key_R);
    QTest::keyClick(&board.form, Qt::Key_X);
    const QGraphicsItem &panel = *readoutRows(board).parentItem();
    const QPointF panelAt = panel.pos();
    const FigureSnapshot figure = board.form.board().figure();
    const QString asked = QStringLiteral("AB ≈ 3.6　　AB′ ≈ 3.2\nBC ≈ 7.2　　B′C′ = x\n"
                                         "3.6 : 7.2 ≈ 3.2 : x");
    const QString answered = QStringLiteral("AB ≈ 3.6　　AB′ ≈ 3.2\nBC ≈ 7.2　　B′C′ = x ≈ 6.3\n"
                                            "3.6 : 7.2 ≈ 3.2 : x");

    tap(board, device, whereShown(board, 2, QStringLiteral("3.6")));
    QCOMPARE(readout(board), asked);
    tap(board, device, whereShown(board, 2, QStringLiteral("x")));
    QCOMPARE(readout(board), answered);
    QVERIFY(command(board.form, QStringLiteral("答えを見る"))->isChecked());
    tap(board, device, whereShown(board, 2, QStringLiteral("x")));
    QCOMPARE(readout(board), asked);
    QCOMPARE(panel.pos(), panelAt);
    QVERIFY(board.form.board().figure() == figure);
    QVERIFY(!board.form.history().canUndo());
}

void TestExercise::dragOfTheReadoutChoosesNothing_data()
{
    QTest::addColumn<Device>("device");
    QTest::addColumn<bool>("asking");
    for (const auto &[name, device] :
         {std::pair{"mouse", Device::mouse}, {"finger", Device::finger}, {"pen", Device::pen}}) {
        QTest::addRow("%s, B′C′ asked", name) << device << true;
        QTest::addRow("%s, no question", name) << device << false;
    }
}

// Held on AB and dragged, the readout moves and nothing is chosen, even
// where the drag comes back to where it began; a press that slips by a few
// pixels is still a tap, and moves nothing. With no question asked, a tap
// on a length does nothing.
void TestExercise::dragOfTheReadoutChoosesNothing()
{
    QFETCH(Device, device);
    QFETCH(bool, asking);
    ShownBoard board;
    QTest::keyClick(&board.form, Qt::Key_R);
    if (asking)
        QTest::keyClick(&board.form, Qt::Key_X);
    const QString shown = readout(board);
    const QGraphicsItem &panel = *readoutRows(board).parentItem();
    const QPointF home = panel.pos();
    const QPointF onAB = whereShown(board, 0, QStringLiteral("AB"));

    drag(board, device, onAB, onAB + QPointF(0, 520));
    QCOMPARE(panel.pos(), home + QPointF(0, 520));
    QCOMPARE(readout(board), shown);
    const QPointF moved = onAB + QPointF(0, 520);
    // Out beyond a tap's reach and back.
    if (device == Device::mouse) {
        board.driver.press(moved);
        board.driver.move(moved + QPointF(30, 0));
        board.driver.move(moved);
        board.driver.release(moved);
    } else if (device == Device::finger) {
        TouchScreen fingers(board.form);
        fingers.press(0, moved);
        fingers.move(0, moved + QPointF(30, 0));
        fingers.move(0, moved);
        fingers.release(0, moved);
    } else {
        Pen pen(board.form);
        pen.hover(moved);
        pen.press(moved);
        pen.move(moved + QPointF(30, 0));
        pen.move(moved);
        pen.release(moved);
    }
    QCOMPARE(panel.pos(), home + QPointF(0, 520));
    QCOMPARE(readout(board), shown);

    // A slip of 5 pixels: a tap.
    drag(board, device, moved, moved + QPointF(3, 4), 2);
    QCOMPARE(panel.pos(), home + QPointF(0, 520));
    QCOMPARE(readout(board),
             asking ? QStringLiteral("AB = x　　AB′ ≈ 3.2\nBC ≈ 7.2　　B′C′ ≈ 6.3\n"
                                     "x : 7.2 ≈ 3.2 : 6.3")
                    : shown);
    QVERIFY(!board.form.history().canUndo());
}

// "問題にする" is on the command bar and in the menu, with "x にする長さ" and
// "答えを見る", and acts only while the readout shows; hidden with a question,
// the readout shows it again as it was. None of it is a
// step of the history or work to keep.
void TestExercise::offeredWithTheReadoutAndNoStep()
{
    ShownBoard board;
    QAction *ask = command(board.form, QStringLiteral("問題にする"));
    QAction *answer = command(board.form, QStringLiteral("答えを見る"));
    QVERIFY(ask && answer);
    QVERIFY(ask->isCheckable() && answer->isCheckable());
    QCOMPARE(ask->shortcuts(), QList<QKeySequence>{QKeySequence(Qt::Key_X)});
    QVERIFY(board.form.commands().onBar().contains(ask));
    QVERIFY(!board.form.commands().onBar().contains(answer));
    QCOMPARE(lengthEntries(board.form).size(), 4);
    const auto offered = [&] {
        QList<bool> enabled{ask->isEnabled(), answer->isEnabled()};
        for (QAction *entry : lengthEntries(board.form))
            enabled << entry->isEnabled();
        return enabled;
    };
    QCOMPARE(offered(), (QList<bool>{false, false, false, false, false, false}));
    QTest::keyClick(&board.form, Qt::Key_X);
    QVERIFY(!ask->isChecked());

    QTest::keyClick(&board.form, Qt::Key_R);
    QCOMPARE(offered(), (QList<bool>{true, false, true, true, true, true}));
    QTest::keyClick(&board.form, Qt::Key_X);
    QCOMPARE(offered(), (QList<bool>{true, true, true, true, true, true}));
    answer->trigger();
    QVERIFY(answer->isChecked());
    const QString answered = readout(board);
    QTest::keyClick(&board.form, Qt::Key_R);
    QCOMPARE(offered(), (QList<bool>{false, false, false, false, false, false}));
    QVERIFY(ask->isChecked());
    QCOMPARE(readout(board), QString());
    QTest::keyClick(&board.form, Qt::Key_R);
    QCOMPARE(readout(board), answered);

    QVERIFY(!board.form.history().canUndo());
    QVERIFY(board.form.history().isKept());
}

QTEST_MAIN(TestExercise)
#include "test_exercise.moc"
