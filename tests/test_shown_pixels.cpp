#include "LayoutSize.h"
#include "ShownBoard.h"
#include "ShownPixels.h"

#include "app/Presentation.h"
#include "widgets/OptionButton.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

// After every step of a drag, and after its undo and its redo, the window
// shows what a fresh paint of the whole board shows: no object's old place
// is left behind, at a scale of 1, enlarged and full screen. Run on the
// offscreen platform and, by CTest, in a real X server (Xvfb), whose pixels
// are what the grab reads there.
class TestShownPixels : public QObject
{
    Q_OBJECT

private slots:
    void stepsUndoneAndRedoneLeaveNothing_data();
    void stepsUndoneAndRedoneLeaveNothing();
    void clickInLineModeShowsItsWholeDot_data();
    void clickInLineModeShowsItsWholeDot();
};

namespace {

// Full screen on a screen of 3840 x 2160 enlarges the board past three
// times: a repaint margin that falls short by a canvas pixel leaves a band
// of device pixels behind, where the view's own two pixels for smoothing no
// longer make up for it.
enum class Showing { window, zoomedTo1_5, fullScreen, fullScreenOnUhd };

const QString uhdScreen = QStringLiteral("3840x2160");

QScreen *screenNamed(const QString &name)
{
    for (QScreen *screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

void undo(QWidget &form)
{
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
}

void redo(QWidget &form)
{
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
}

bool show(ShownBoard &board, Showing showing)
{
    Presentation &presentation = board.form.presentation();
    switch (showing) {
    case Showing::window:
        break;
    case Showing::zoomedTo1_5:
        presentation.zoomIn();
        presentation.zoomIn();
        break;
    case Showing::fullScreen:
        presentation.enterFullScreen();
        break;
    case Showing::fullScreenOnUhd: {
        QScreen *screen = screenNamed(uhdScreen);
        board.form.move(screen->geometry().topLeft() + QPoint(40, 30));
        if (!QTest::qWaitFor([&] { return board.form.screen() == screen; }))
            return false;
        presentation.enterFullScreen();
        break;
    }
    }
    const bool full = showing == Showing::fullScreen || showing == Showing::fullScreenOnUhd;
    const QSize wanted = full
        ? board.form.screen()->geometry().size()
        : (QSizeF(TestLayout::size) * presentation.scale()).toSize();
    const bool enlarged = showing == Showing::window || presentation.scale() >= 1.5;
    return enlarged && QTest::qWaitFor([&] { return board.form.size() == wanted; }) &&
           QTest::qWaitForWindowExposed(&board.form);
}

} // namespace

void TestShownPixels::stepsUndoneAndRedoneLeaveNothing_data()
{
    QTest::addColumn<Showing>("showing");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<bool>("measured");
    const std::pair<const char *, Showing> showings[] = {
        {"window", Showing::window},
        {"zoomed to 1.5", Showing::zoomedTo1_5},
        {"full screen", Showing::fullScreen},
        {"full screen on 3840 x 2160", Showing::fullScreenOnUhd},
    };
    const std::tuple<const char *, QPointF, QPointF> drags[] = {
        {"swing of ℓ", {400, 125}, {470, 125}},
        {"swing of m", {250, 125}, {180, 125}},
        {"drag of p", {30, 275}, {30, 225}},
        {"drag of q", {30, 350}, {30, 420}},
        {"slide of the copy of m", {325, 370}, {420, 370}},
    };
    for (const auto &[where, showing] : showings) {
        for (const auto &[what, from, to] : drags)
            QTest::addRow("%s, %s", what, where) << showing << from << to << false;
        // The lengths and ratios change with nearly every move of a swing.
        QTest::addRow("swing of ℓ, readout shown, %s", where)
            << showing << QPointF(400, 125) << QPointF(330, 125) << true;
    }
}

void TestShownPixels::stepsUndoneAndRedoneLeaveNothing()
{
    QFETCH(Showing, showing);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(bool, measured);
    ShownBoard board;
    if (measured)
        QTest::keyClick(&board.form, Qt::Key_R);
    if (showing == Showing::zoomedTo1_5 &&
        board.form.screen()->availableGeometry().height() < 1.5 * TestLayout::size.height())
        QSKIP("the screen is too small for the window at 1.5");
    if (showing == Showing::fullScreenOnUhd && !screenNamed(uhdScreen))
        QSKIP("no screen of 3840 x 2160 beside this one");
    QVERIFY(show(board, showing));
    QString message;
    QVERIFY2(ShownPixels::showsAsPaintedAfresh(board.form, &message), qPrintable(message));

    constexpr int steps = 7;
    board.driver.press(from);
    for (int i = 1; i <= steps; ++i) {
        board.driver.move(from + (to - from) * (double(i) / steps));
        QVERIFY2(ShownPixels::showsAsPaintedAfresh(board.form, &message),
                 qPrintable(QStringLiteral("move %1: %2").arg(i).arg(message)));
    }
    board.driver.release(to);
    QVERIFY2(ShownPixels::showsAsPaintedAfresh(board.form, &message),
             qPrintable(QStringLiteral("release: ") + message));
    undo(board.form);
    QVERIFY2(ShownPixels::showsAsPaintedAfresh(board.form, &message),
             qPrintable(QStringLiteral("undo: ") + message));
    redo(board.form);
    QVERIFY2(ShownPixels::showsAsPaintedAfresh(board.form, &message),
             qPrintable(QStringLiteral("redo: ") + message));
}

void TestShownPixels::clickInLineModeShowsItsWholeDot_data()
{
    QTest::addColumn<Showing>("showing");
    QTest::newRow("window") << Showing::window;
    QTest::newRow("full screen") << Showing::fullScreen;
}

// A press in line mode lays a line of no length: a round dot, which must be
// repainted whole, not only in a square about its point.
void TestShownPixels::clickInLineModeShowsItsWholeDot()
{
    QFETCH(Showing, showing);
    ShownBoard board;
    QVERIFY(show(board, showing));
    QVERIFY(board.enter(Mode::lines));
    board.driver.click(board.c().lineColorButtons[0]);
    QString message;
    QVERIFY2(ShownPixels::showsAsPaintedAfresh(board.form, &message), qPrintable(message));
    board.driver.press({367.75, 390});
    QVERIFY2(ShownPixels::showsAsPaintedAfresh(board.form, &message), qPrintable(message));
    board.driver.release({367.75, 390});
    QVERIFY2(ShownPixels::showsAsPaintedAfresh(board.form, &message), qPrintable(message));
}

QTEST_MAIN(TestShownPixels)
#include "test_shown_pixels.moc"
