#include "ContactDriver.h"
#include "HeldNames.h"
#include "PresentedBoard.h"

#include "app/Presentation.h"
#include "tools/FigureDrag.h"
#include "scene/FigureView.h"
#include "scene/Canvas.h"
#include "widgets/OptionButton.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

// A finger's tap that lands on no control but within reach of one acts on
// the nearest, in the window, full screen and on a tablet's screen in either
// orientation (as the page shows the board); the mouse and the pen keep
// their exact hit tests. A change of scale while a finger or a pen holds the
// canvas lets it go where it was.
class TestFingerReach : public QObject
{
    Q_OBJECT

private slots:
    void tapsNearControls_data();
    void tapsNearControls();
    void reachIsADistance_data();
    void reachIsADistance();
    void fingerThatSlidesAwayLetsGo_data();
    void fingerThatSlidesAwayLetsGo();
    void quitActsOnlyWhereItLands();
    void rescaledWhileHeld_data();
    void rescaledWhileHeld();
};

namespace {

enum class Device { finger, mouse, pen };
// Where the tap lands, from the control's edges in the window's pixels. The
// two pen rows' widgets meet halfway between the rows: a tap on either side
// of that lands on the nearer row. Far is 24 pixels out, twice the reach.
enum class Aim { middle, above, below, left, betweenRowsNearerBelow, betweenRowsNearerAbove, far };

QAbstractButton *controlNamed(const Controls &c, const QString &name)
{
    if (name == QLatin1String("resetButton"))
        return c.resetButton;
    if (name == QLatin1String("gridButton"))
        return c.gridButton;
    if (name == QLatin1String("memoButton"))
        return c.memoButton;
    if (name.startsWith(QLatin1String("penButtons")))
        return c.penButtons[std::size_t(name.mid(11, 1).toInt())];
    if (name.startsWith(QLatin1String("slotBoxes")))
        return c.slotBoxes[std::size_t(name.mid(10, 1).toInt())];
    return nullptr;
}

QRect inWindow(const BoardWindow &form, const QWidget *control)
{
    return QRect(control->mapTo(&form, QPoint(0, 0)), control->size());
}

// The tap's position, and the control it should act on (null for none).
struct Tap
{
    QPoint at;
    QAbstractButton *expected = nullptr;
};

Tap aim(const BoardWindow &form, const Controls &c, QAbstractButton *control, Aim where)
{
    const QRect r = inWindow(form, control);
    // The thin pen row lies just below the thick one.
    const QRect below = inWindow(form, c.penButtons[1]);
    switch (where) {
    case Aim::middle:
        return {r.center(), control};
    case Aim::above:
        return {QPoint(r.center().x(), r.top() - 5), control};
    case Aim::below:
        return {QPoint(r.center().x(), r.bottom() + 6), control};
    case Aim::left:
        return {QPoint(r.left() - 6, r.center().y()), control};
    case Aim::betweenRowsNearerBelow:
        return {QPoint(r.center().x(), (r.center().y() + below.center().y()) / 2 + 2),
                c.penButtons[1]};
    case Aim::betweenRowsNearerAbove:
        return {QPoint(r.center().x(), (r.center().y() + below.center().y()) / 2 - 2),
                c.penButtons[5]};
    case Aim::far:
        return {QPoint(r.left() - 24, r.center().y()), nullptr};
    }
    return {};
}

const std::pair<const char *, Showing> showings[] = {
    {"window", {QStringLiteral("1920x1080"), 0, false}},
    {"full screen", {QStringLiteral("1920x1080"), 0, true}},
    {"iPad landscape", {QStringLiteral("1024x768"), 0, true}},
    {"iPad portrait", {QStringLiteral("768x1024"), 0, true}},
};

} // namespace

void TestFingerReach::tapsNearControls_data()
{
    QTest::addColumn<Showing>("showing");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("aim");
    QTest::addColumn<int>("device");
    const std::tuple<const char *, const char *, Aim> taps[] = {
        {"on 方眼", "gridButton", Aim::middle},
        {"above 方眼", "gridButton", Aim::above},
        {"left of 初期画面, beside the title", "resetButton", Aim::left},
        {"above メモ", "memoButton", Aim::above},
        {"above the thick row's 黄", "penButtons[5]", Aim::above},
        {"below the thin row's 黄", "penButtons[1]", Aim::below},
        {"between the rows, nearer the thin one", "penButtons[5]", Aim::betweenRowsNearerBelow},
        {"between the rows, nearer the thick one", "penButtons[5]", Aim::betweenRowsNearerAbove},
        {"below box 1", "slotBoxes[0]", Aim::below},
        {"beyond reach, left of the title", "resetButton", Aim::far},
    };
    for (const auto &[where, showing] : showings)
        for (const auto &[what, control, at] : taps) {
            QTest::addRow("%s, %s, finger", what, where)
                << showing << QString::fromUtf8(control) << int(at) << int(Device::finger);
            for (Device other : {Device::mouse, Device::pen})
                    QTest::addRow("%s, %s, %s", what, where,
                                  other == Device::mouse ? "mouse" : "pen")
                        << showing << QString::fromUtf8(control) << int(at) << int(other);
        }
}

void TestFingerReach::tapsNearControls()
{
    QFETCH(Showing, showing);
    QFETCH(QString, control);
    QFETCH(int, aim);
    QFETCH(int, device);
    PresentedBoard board(showing);
    QVERIFY(board.ready);
    const Controls &c = board.c();
    // The pens take a tap only in memo mode.
    board.driver.click(c.memoButton);
    QVERIFY(board.form.mode() == Mode::memo);

    QAbstractButton *target = controlNamed(c, control);
    QVERIFY(target);
    const Tap tap = ::aim(board.form, c, target, Aim(aim));
    // The mouse and the pen act only on the control under them.
    const bool onIt = board.form.childAt(tap.at) == tap.expected;
    const QAbstractButton *expected =
        Device(device) == Device::finger || onIt ? tap.expected : nullptr;

    std::vector<std::unique_ptr<QSignalSpy>> spies;
    std::vector<QAbstractButton *> all;
    for (const ControlPlacement &placed : c.layout)
        if (auto *button = qobject_cast<QAbstractButton *>(placed.control);
            button && button != c.quitButton) {
            all.push_back(button);
            spies.push_back(std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked));
        }

    switch (Device(device)) {
    case Device::finger:
        TouchScreen(board.form).tapInWindow(tap.at);
        break;
    case Device::mouse:
        board.pointer.clickWindowAt(tap.at);
        break;
    case Device::pen: {
        Pen pen(board.form);
        const QPointF inCanvas = c.canvas->viewportTransform().inverted().map(
            QPointF(c.canvas->viewport()->mapFrom(&board.form, tap.at)));
        pen.press(inCanvas);
        pen.release(inCanvas);
        break;
    }
    }
    for (std::size_t i = 0; i < all.size(); ++i)
        QVERIFY2(spies[i]->count() == (all[i] == expected ? 1 : 0),
                 qPrintable(QStringLiteral("%1 clicked %2 times at (%3, %4)")
                                .arg(all[i]->text())
                                .arg(spies[i]->count())
                                .arg(tap.at.x())
                                .arg(tap.at.y())));
}

void TestFingerReach::reachIsADistance_data()
{
    QTest::addColumn<Showing>("showing");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<bool>("acts");
    // From 初期画面's top left corner, in the window's pixels; the title to
    // its left is no control. Straight out beside its left side, 10 pixels
    // down it, the tap is as far as it is to the left; off the corner, as
    // far as the diagonal's length. (The window's controls stand 8 pixels
    // below its top, so the diagonal's rows keep within that.)
    const std::tuple<const char *, int, int, bool> taps[] = {
        {"11 px left of its side", -11, 10, true},
        {"12 px left of its side: within reach", -12, 10, true},
        {"13 px left of its side", -13, 10, false},
        {"8 px left and 8 up of its corner: 11.3 px", -8, -8, true},
        {"9 px left and 8 up of its corner: 12.04 px", -9, -8, false},
    };
    for (const auto &[where, showing] : showings)
        for (const auto &[what, dx, dy, acts] : taps)
            QTest::addRow("%s, %s", what, where) << showing << dx << dy << acts;
}

// The reach is the distance from the control's edges, 12 pixels at most,
// not the larger of the two offsets.
void TestFingerReach::reachIsADistance()
{
    QFETCH(Showing, showing);
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(bool, acts);
    PresentedBoard board(showing);
    QVERIFY(board.ready);
    QPushButton *reset = board.c().resetButton;
    QSignalSpy spy(reset, &QAbstractButton::clicked);
    const QPoint at = inWindow(board.form, reset).topLeft() + QPoint(dx, dy);
    TouchScreen(board.form).tapInWindow(at);
    QCOMPARE(spy.count(), acts ? 1 : 0);
}

void TestFingerReach::fingerThatSlidesAwayLetsGo_data()
{
    QTest::addColumn<int>("slide");
    QTest::addColumn<bool>("clicked");
    QTest::newRow("a wobble within reach") << 2 << true;
    QTest::newRow("out of reach") << 30 << false;
}

// Aimed at 方眼 from just above it, a finger that slides out of reach
// before it lifts lets the control go, as a press released off a button does.
void TestFingerReach::fingerThatSlidesAwayLetsGo()
{
    QFETCH(int, slide);
    QFETCH(bool, clicked);
    PresentedBoard board({QStringLiteral("1920x1080"), 0, true});
    QVERIFY(board.ready);
    QPushButton *grid = board.c().gridButton;
    QSignalSpy spy(grid, &QAbstractButton::clicked);
    const QRect r = inWindow(board.form, grid);
    const QPoint at(r.center().x(), r.top() - 5);
    TouchScreen touch(board.form);
    touch.pressInWindow(0, at);
    touch.moveInWindow(0, at - QPoint(0, slide));
    touch.releaseInWindow(0, at - QPoint(0, slide));
    QCOMPARE(spy.count(), clicked ? 1 : 0);
}

// "終了" ends the board and takes the writing with it: a finger must land
// on it, here in the band beside the full-screen board.
void TestFingerReach::quitActsOnlyWhereItLands()
{
    PresentedBoard board({QStringLiteral("1920x1080"), 0, true});
    QVERIFY(board.ready);
    QPushButton *quit = board.c().quitButton;
    QSignalSpy spy(quit, &QAbstractButton::clicked);
    const QRect r = inWindow(board.form, quit);
    TouchScreen(board.form).tapInWindow(QPoint(r.right() + 6, r.center().y()));
    QCOMPARE(spy.count(), 0);
    QVERIFY(board.form.isVisible());
}

void TestFingerReach::rescaledWhileHeld_data()
{
    QTest::addColumn<int>("device");
    QTest::newRow("a finger swinging ℓ") << int(Device::finger);
    QTest::newRow("a pen writing") << int(Device::pen);
}

// The board after the change is the board as the release before it left it.
void TestFingerReach::rescaledWhileHeld()
{
    QFETCH(int, device);
    PresentedBoard board({QStringLiteral("1920x1080"), 0, false});
    QVERIFY(board.ready);
    const bool finger = Device(device) == Device::finger;
    if (!finger)
        board.driver.click(board.c().memoButton);
    TouchScreen touch(board.form);
    Pen pen(board.form);
    const QPointF from(400, 125), to(440, 125);
    if (finger) {
        touch.press(0, from);
        touch.move(0, to);
    } else {
        pen.press(from);
        pen.move(to);
    }
    const FigureState swung = board.form.board().figure().state;
    const std::size_t written = board.c().canvas->writing().size();
    // Held, the finger swung ℓ to 440 and the pen wrote.
    QCOMPARE(swung.ell.topX, finger ? 440.0 : 400.0);
    QVERIFY(finger ? written == 0 : written > 0);

    board.pressKeys(QKeySequence(Qt::Key_F11));
    QVERIFY(board.form.presentation().isFullScreen());
    QTRY_VERIFY(board.c().canvas->scale() > 1);
    QCOMPARE(board.form.drag().dragMode(), FigureDrag::Held::nothing);
    QVERIFY(!board.c().canvas->holdsPointer());
    QCOMPARE(board.form.board().figure().state, swung);
    QCOMPARE(board.c().canvas->writing().size(), written);
    // The same finger or pen moving on, and lifting, changes nothing.
    if (finger) {
        touch.move(0, {480, 125});
        touch.release(0, {480, 125});
    } else {
        pen.move({480, 125});
        pen.release({480, 125});
    }
    QCOMPARE(board.form.board().figure().state, swung);
    QCOMPARE(board.c().canvas->writing().size(), written);
}

QTEST_MAIN(TestFingerReach)
#include "test_finger_reach.moc"
