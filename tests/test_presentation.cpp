#include "scene/StraightLinesView.h"
#include "BoardDescription.h"
#include "HeldNames.h"
#include "LayoutSize.h"
#include "PresentedBoard.h"

#include "app/BoardCommands.h"
#include "app/Notice.h"
#include "app/Presentation.h"
#include "scene/FigureView.h"
#include "tools/FigureDrag.h"
#include "scene/GridView.h"
#include "tools/MemoPen.h"
#include "tools/StraightLines.h"
#include "scene/Canvas.h"
#include "scene/CanvasLine.h"
#include "scene/Fonts.h"
#include "widgets/OptionButton.h"
#include "model/Palette.h"
#include "scene/PictureObject.h"

#include <QAction>
#include <QCheckBox>
#include <QFontInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <memory>

// The board enlarged: full screen on the screen that holds the window, the
// window's scale steps, and giving the window back. At every scale the board
// must behave as at a scale of 1, measured in canvas pixels, through real
// events from the window system: each behaviour is driven alike at scale 1
// and at the scale of the row, and the two boards' states must agree, while
// the pixels show the result where the enlarged canvas puts it.
class TestPresentation : public QObject
{
    Q_OBJECT

private slots:
    void windowAsItOpens();
    void menuCommands();
    void menuBesideTheCanvas();
    void menuMadeWhenFirstNeeded();
    void zoomSteps_data();
    void zoomSteps();
    void zoomKeepsTheWindowOnScreen();
    void fullScreenFillsTheScreen_data();
    void fullScreenFillsTheScreen();
    void givesBackTheWindow_data();
    void givesBackTheWindow();
    void zoomWaitsInFullScreen();

    void workedSwingOfEll_data() { addScaleRows(); }
    void workedSwingOfEll();
    void zoneBoundaries_data() { addScaleRows(); }
    void zoneBoundaries();
    void memoStroke_data() { addScaleRows(); }
    void memoStroke();
    void straightLine_data() { addScaleRows(); }
    void straightLine();
    void namePicture_data() { addScaleRows(); }
    void namePicture();
    void controls_data() { addScaleRows(); }
    void controls();
    void noticeAtTheScale_data() { addScaleRows(); }
    void noticeAtTheScale();
};

namespace {

const QKeySequence zoomIn(Qt::CTRL | Qt::Key_Plus);
const QKeySequence zoomInByEquals(Qt::CTRL | Qt::Key_Equal);
const QKeySequence zoomOut(Qt::CTRL | Qt::Key_Minus);
const QKeySequence actualSize(Qt::CTRL | Qt::Key_0);
const QKeySequence fullScreen(Qt::Key_F11);
const QKeySequence escape(Qt::Key_Escape);

// What a teacher does in a scenario: presses, moves and releases at canvas
// positions, and clicks on controls.
class Teacher
{
public:
    virtual ~Teacher() = default;
    virtual void press(QPointF at, Qt::MouseButton button = Qt::LeftButton) = 0;
    virtual void move(QPointF to) = 0;
    virtual void release(QPointF at, Qt::MouseButton button = Qt::LeftButton) = 0;
    virtual void click(const QWidget *control) = 0;

    // Rests at from, presses, moves in equal steps to to and releases there.
    void drag(QPointF from, QPointF to, int steps)
    {
        move(from);
        press(from);
        for (int i = 1; i <= steps; ++i)
            move(from + (to - from) * (double(i) / steps));
        release(to);
    }
    void clickAt(QPointF at)
    {
        move(at);
        press(at);
        release(at);
    }
};

// Canvas positions in the order that the canvas received them, as the
// window system and this Qt deliver them: Qt 6.4 rounds a child widget's
// pointer to a whole window pixel, later versions hand it on as it is.
class ReceivedPositions : public QObject
{
public:
    explicit ReceivedPositions(const Canvas *canvas) : canvas_(canvas)
    {
        canvas->viewport()->installEventFilter(this);
    }
    // The last position received since the previous call, or none.
    std::optional<QPointF> takeLatest() { return std::exchange(latest_, std::nullopt); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            latest_ = canvas_->viewportTransform().inverted().map(
                static_cast<QMouseEvent *>(event)->position());
            break;
        default:
            break;
        }
        return false;
    }

private:
    const Canvas *canvas_;
    std::optional<QPointF> latest_;
};

// The teacher at the enlarged board, through the window system, whose
// pointer lands on whole pixels of the window. Keeps, for each step, the
// canvas position that the canvas received.
class AtTheWindow : public Teacher
{
public:
    explicit AtTheWindow(PresentedBoard &board) : board_(board), received_(board.c().canvas) {}
    void press(QPointF at, Qt::MouseButton button) override
    {
        board_.pointer.press(at, button);
        keep(at);
    }
    void move(QPointF to) override
    {
        board_.pointer.move(to);
        keep(to);
    }
    void release(QPointF at, Qt::MouseButton button) override
    {
        board_.pointer.release(at, button);
        keep(at);
    }
    void click(const QWidget *control) override { board_.clickControl(control); }

    const QList<QPointF> &reached() const { return reached_; }

private:
    void keep(QPointF asked) { reached_.append(received_.takeLatest().value_or(asked)); }

    PresentedBoard &board_;
    ReceivedPositions received_;
    QList<QPointF> reached_;
};

// The same teacher replayed at a scale of 1: every canvas position is the
// one that the canvas received on the enlarged board, a real number of
// canvas pixels, given to the canvas as it is.
class ReplayedAtOne : public Teacher
{
public:
    ReplayedAtOne(PresentedBoard &atOne, const QList<QPointF> &reached)
        : atOne_(atOne), reached_(reached)
    {
    }
    void press(QPointF, Qt::MouseButton button) override
    {
        atOne_.driver.press(next(), button);
    }
    void move(QPointF) override { atOne_.driver.move(next()); }
    void release(QPointF, Qt::MouseButton button) override
    {
        atOne_.driver.release(next(), button);
    }
    void click(const QWidget *control) override { atOne_.clickControl(control); }

private:
    QPointF next() { return reached_.at(step_++); }

    PresentedBoard &atOne_;
    const QList<QPointF> &reached_;
    qsizetype step_ = 0;
};

using Scenario = std::function<void(Teacher &, PresentedBoard &)>;

// Runs the scenario on a board shown as asked and replays it on one at a
// scale of 1; the two boards' states must be the same.
#define RUN_AT_SCALE_AND_AT_ONE(board, showing, scenario)                                          \
    PresentedBoard board(showing);                                                                 \
    QVERIFY(board.ready);                                                                          \
    {                                                                                              \
        AtTheWindow teacher(board);                                                                \
        scenario(teacher, board);                                                                  \
        PresentedBoard atOne;                                                                      \
        QVERIFY(atOne.ready);                                                                      \
        ReplayedAtOne replayed(atOne, teacher.reached());                                          \
        scenario(replayed, atOne);                                                                 \
        EXPECT_SAME_BOARD(BoardDescription(board.form), BoardDescription(atOne.form));             \
    }

QColor shownAt(PresentedBoard &board, QPointF canvasPosition)
{
    const qreal k = board.scale() * board.c().canvas->devicePixelRatioF();
    return canvasPixel(board.driver.canvasImage(), canvasPosition, k);
}

bool hasColor(PresentedBoard &board, QPointF at, const QColor &color)
{
    const QColor shown = shownAt(board, at);
    if (shown == color)
        return true;
    qWarning() << "at" << at << "the canvas shows" << shown << "not" << color;
    return false;
}

} // namespace

void TestPresentation::windowAsItOpens()
{
    PresentedBoard board;
    QVERIFY(board.ready);
    QCOMPARE(board.scale(), 1.0);
    QVERIFY(!board.form.presentation().isFullScreen());
    QCOMPARE(board.form.size(), TestLayout::size);
    QCOMPARE(board.form.minimumSize(), TestLayout::size);
    QCOMPARE(board.form.maximumSize(), TestLayout::size);
    QCOMPARE(board.c().canvas->geometry(), QRect(8, 48, 806, 630));
    QCOMPARE(board.c().canvas->transform(), QTransform());
}

void TestPresentation::menuCommands()
{
    BoardWindow form;
    const QList<QAction *> listed = form.commands().menu()->actions();
    struct Command
    {
        QString caption;
        QList<QKeySequence> keys;
    };
    const QList<Command> expected{
        {QStringLiteral("全画面表示"), {fullScreen}},
        {QStringLiteral("拡大"), {zoomIn, zoomInByEquals}},
        {QStringLiteral("縮小"), {zoomOut}},
        {QStringLiteral("実際のサイズ"), {actualSize}},
    };
    // The menu opens with them; the board's other commands follow after a separator.
    QVERIFY(listed.size() > expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(listed[i]->text(), expected[i].caption);
        QCOMPARE(listed[i]->shortcuts(), expected[i].keys);
        QVERIFY(listed[i]->isShortcutVisibleInContextMenu());
    }
    QVERIFY(listed[expected.size()]->isSeparator());
}

// A right click on a band beside the enlarged board opens the menu; a right
// press on the canvas resets and opens none.
void TestPresentation::menuBesideTheCanvas()
{
    PresentedBoard board({TestScreens::hd, 0, true});
    QVERIFY(board.ready);
    QMenu *menu = board.form.commands().menu();
    board.pointer.clickWindowAt({board.expectedOrigin().x() / 2, 500}, Qt::RightButton);
    QTRY_VERIFY(menu->isVisible());
    menu->hide();

    board.pointer.drag({30, 260}, {30, 300}, 2);
    QVERIFY(board.form.board().figure().state.pY != 275);
    board.pointer.clickWindowAt(board.pointer.inWindow({600, 500}), Qt::RightButton);
    QCOMPARE(board.form.board().figure().state.pY, 275.0);
    QCoreApplication::processEvents();
    QVERIFY(!menu->isVisible());
}

void TestPresentation::zoomSteps_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QList<QKeySequence>>("keys");
    QTest::addColumn<QList<double>>("scales"); // after each key

    QTest::newRow("1920 x 1080: up to 1.5")
        << TestScreens::hd << QList<QKeySequence>{zoomIn, zoomIn, zoomIn, zoomInByEquals}
        << QList<double>{1.25, 1.5, 1.5, 1.5};
    QTest::newRow("3840 x 2160: every step")
        << TestScreens::uhd
        << QList<QKeySequence>{zoomIn, zoomInByEquals, zoomIn, zoomIn, zoomIn, zoomIn, zoomIn}
        << QList<double>{1.25, 1.5, 1.75, 2, 2.5, 3, 3};
    QTest::newRow("down to 1 and no further")
        << TestScreens::hd << QList<QKeySequence>{zoomIn, zoomIn, zoomOut, zoomOut, zoomOut}
        << QList<double>{1.25, 1.5, 1.25, 1, 1};
    QTest::newRow("actual size")
        << TestScreens::uhd << QList<QKeySequence>{zoomIn, zoomIn, zoomIn, actualSize, actualSize}
        << QList<double>{1.25, 1.5, 1.75, 1, 1};
}

// At each step the window is fixed at the layout's size times the scale,
// and its frame stays within the screen's available area.
void TestPresentation::zoomSteps()
{
    QFETCH(QString, screen);
    QFETCH(QList<QKeySequence>, keys);
    QFETCH(QList<double>, scales);
    PresentedBoard board({screen, 0, false});
    QVERIFY(board.ready);
    for (qsizetype i = 0; i < keys.size(); ++i) {
        board.pressKeys(keys[i]);
        const double s = scales[i];
        const QSize size(qRound(TestLayout::size.width() * s),
                         qRound(TestLayout::size.height() * s));
        QTRY_COMPARE(board.form.size(), size);
        QCOMPARE(board.scale(), s);
        QCOMPARE(board.form.minimumSize(), size);
        QCOMPARE(board.form.maximumSize(), size);
        QVERIFY(board.form.screen()->availableGeometry().contains(board.form.frameGeometry()));
        QCOMPARE(board.c().canvas->geometry(),
                 QRect(qRound(8 * s), qRound(48 * s), int(std::ceil(806 * s)),
                       int(std::ceil(630 * s))));
    }
}

// A window low and right on the screen moves back into its available area
// as it grows.
void TestPresentation::zoomKeepsTheWindowOnScreen()
{
    PresentedBoard board;
    QVERIFY(board.ready);
    const QRect available = board.form.screen()->availableGeometry();
    board.form.move(available.right() - 900, available.bottom() - 720);
    QTRY_COMPARE(board.form.pos(), QPoint(available.right() - 900, available.bottom() - 720));
    for (double s : {1.25, 1.5}) {
        board.pressKeys(zoomIn);
        QTRY_COMPARE(board.form.size(), QSize(qRound(TestLayout::size.width() * s),
                                              qRound(TestLayout::size.height() * s)));
        QTRY_VERIFY(available.contains(board.form.frameGeometry()));
    }
}

void TestPresentation::fullScreenFillsTheScreen_data()
{
    QTest::addColumn<QString>("screen");
    QTest::newRow("1920 x 1080") << TestScreens::hd;
    QTest::newRow("3840 x 2160") << TestScreens::uhd;
    QTest::newRow("1920 x 1080 at ratio 2") << TestScreens::hdAtRatio2;
}

// The screen that holds the window; the board enlarged to its height and
// centred, every control where the enlarged layout puts it, the bands
// beside it in the window's colour.
void TestPresentation::fullScreenFillsTheScreen()
{
    QFETCH(QString, screen);
    PresentedBoard board({screen, 0, true});
    QVERIFY(board.ready);
    const QRect area = TestScreens::named(screen)->geometry();
    QCOMPARE(board.form.screen()->name(), screen);
    QVERIFY(board.form.presentation().isFullScreen());
    QVERIFY(board.form.isFullScreen());
    QCOMPARE(board.form.geometry(), area);
    const qreal s = board.expectedScale();
    QCOMPARE(s, qreal(area.height()) / TestLayout::size.height());
    QCOMPARE(board.c().canvas->transform(), QTransform::fromScale(s, s));

    const QPointF origin = board.expectedOrigin();
    for (const ControlPlacement &placed : board.c().layout) {
        const QRectF wanted(origin + QPointF(placed.geometry.topLeft()) * s,
                            QSizeF(placed.geometry.size()) * s);
        const QRect shown = placed.control->geometry();
        QVERIFY2(std::abs(shown.left() - wanted.left()) <= 1 &&
                     std::abs(shown.top() - wanted.top()) <= 1 &&
                     std::abs(shown.width() - wanted.width()) <= 1.5 &&
                     std::abs(shown.height() - wanted.height()) <= 1.5,
                 qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                                .arg(placed.control->metaObject()->className())
                                .arg(shown.x())
                                .arg(shown.y())
                                .arg(shown.width())
                                .arg(shown.height())));
    }
    const QImage shot = board.form.grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    for (QPointF band : {QPointF(2, area.height() / 2.0),
                         QPointF(area.width() - 3, area.height() / 2.0),
                         QPointF(origin.x() - 2, 10)})
        QCOMPARE(shot.pixelColor((band * ratio).toPoint()), BoardColors::window);
    // The canvas reaches down to the same margin as at a scale of 1.
    const QRect canvas = board.c().canvas->geometry();
    QVERIFY(std::abs(area.height() - canvas.bottom() - 9 * s) <= 2);
}

void TestPresentation::givesBackTheWindow_data()
{
    QTest::addColumn<int>("zoomSteps");
    QTest::addColumn<QKeySequence>("leave");
    QTest::newRow("at 1, Esc") << 0 << escape;
    QTest::newRow("at 1, F11") << 0 << fullScreen;
    QTest::newRow("at 1.25, Esc") << 1 << escape;
    QTest::newRow("zoomed, then Ctrl+0") << 2 << actualSize;
}

// The window comes back with its place, size and scale, and shows the same
// board, pixel for pixel, as before.
void TestPresentation::givesBackTheWindow()
{
    QFETCH(int, zoomSteps);
    QFETCH(QKeySequence, leave);
    const bool byActualSize = leave == actualSize;
    PresentedBoard board({TestScreens::hd, byActualSize ? 0 : zoomSteps, false});
    QVERIFY(board.ready);
    board.clickControl(board.c().memoButton);
    board.pointer.drag({100, 450}, {300, 480});
    board.clickControl(board.c().memoButton);
    board.clickControl(board.c().gridButton);
    board.pointer.drag({400, 125}, {430, 125});
    const BoardDescription values(board.form);
    const QRect geometry = board.form.geometry();
    const QImage before = board.form.grab().toImage();

    if (byActualSize) {
        for (int i = 0; i < zoomSteps; ++i)
            board.pressKeys(zoomIn);
        QTRY_VERIFY(board.form.size() != geometry.size());
    } else {
        board.pressKeys(fullScreen);
        QTRY_COMPARE(board.form.geometry(), board.form.screen()->geometry());
    }
    board.pressKeys(leave);
    QTRY_COMPARE(board.form.geometry(), geometry);
    QVERIFY(!board.form.isFullScreen());
    QCOMPARE(board.scale(), board.expectedScale());
    QCOMPARE(board.form.minimumSize(), geometry.size());
    QCOMPARE(board.form.maximumSize(), geometry.size());
    EXPECT_SAME_BOARD(BoardDescription(board.form), values);
    QCOMPARE(board.form.grab().toImage(), before);
}

// Full screen fills the screen: the scale keys wait until it is left, and
// Esc does nothing in a window.
void TestPresentation::zoomWaitsInFullScreen()
{
    PresentedBoard board({TestScreens::hd, 1, false});
    QVERIFY(board.ready);
    board.pressKeys(escape);
    QCOMPARE(board.scale(), 1.25);
    QCOMPARE(board.form.size(), QSize(1028, 859));
    board.pressKeys(fullScreen);
    QTRY_VERIFY(board.form.isFullScreen());
    const qreal filled = board.scale();
    for (const QKeySequence &keys : {zoomIn, zoomOut, actualSize})
        board.pressKeys(keys);
    QCOMPARE(board.scale(), filled);
    QVERIFY(board.form.presentation().isFullScreen());
    board.pressKeys(escape);
    QTRY_COMPARE(board.form.size(), QSize(1028, 859));
    QCOMPARE(board.scale(), 1.25);
}

// From the initial figure: the pointer rests at ℓ's top end (400, 125),
// presses, moves 40 canvas pixels right in steps and lets go.
void TestPresentation::workedSwingOfEll()
{
    QFETCH(Showing, showing);
    const Scenario swing = [](Teacher &t, PresentedBoard &) { t.drag({400, 125}, {440, 125}, 8); };
    RUN_AT_SCALE_AND_AT_ONE(board, showing, swing);
    const FigureState &s = board.form.board().figure().state;
    // Where the pointer rested and where it let go each lie within half a
    // window pixel of where they were aimed.
    const double reach = 1 / board.scale() + 1e-9;
    QVERIFY(std::abs(s.ell.topX - 440) <= reach);
    // ℓ now runs from about (440, 125) to (60, 575); at y = 200 it lies at x = 376.67.
    QVERIFY(hasColor(board, {376.67, 200}, BoardColors::white));
    QVERIFY(hasColor(board, {384, 200}, BoardColors::board));
    QVERIFY(hasColor(board, {369, 200}, BoardColors::board));
    QVERIFY(hasColor(board, {350, 200}, BoardColors::board)); // where it was
    QVERIFY(hasColor(board, {435.8, 130}, BoardColors::white));

    // Positions between the window's pixels, as the canvas takes them from
    // any device that gives them, reach exactly 440.
    PresentedBoard exact(showing), exactAtOne;
    QVERIFY(exact.ready && exactAtOne.ready);
    for (PresentedBoard *b : {&exact, &exactAtOne}) {
        b->driver.move({400, 125});
        b->driver.drag({400, 125}, {440, 125}, 8);
    }
    QVERIFY(std::abs(exact.form.board().figure().state.ell.topX - 440) < 1e-9);
    QVERIFY(std::abs(exact.form.board().figure().state.ell.bottomX - 60) < 1e-9);
    const QString differs =
        BoardDescription(exact.form).differencesFrom(BoardDescription(exactAtOne.form), 1e-9);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

// Presses inside and outside the edges of the zones, in canvas pixels at
// any scale: three quarters of a canvas pixel from the edge through the
// window, a quarter of one given to the canvas directly.
void TestPresentation::zoneBoundaries()
{
    QFETCH(Showing, showing);
    struct Press
    {
        QPointF at;
        FigureDrag::Held held;
    };
    using H = FigureDrag::Held;
    const auto pressesAt = [](double d) {
        return QList<Press>{
            {{50 - d, 310}, H::parallelQ}, {{50 + d, 310}, H::nothing},
            {{30, 225 - d}, H::nothing},   {{30, 225 + d}, H::parallelP},
            {{30, 400 - d}, H::parallelQ}, {{30, 400 + d}, H::nothing},
            {{430 - d, 125}, H::topOfEll}, {{430 + d, 125}, H::nothing},
            {{400, 175 - d}, H::topOfEll}, {{400, 175 + d}, H::nothing},
            {{375 - d, 390}, H::copyOfM},  {{375 + d, 390}, H::nothing},
        };
    };
    const auto check = [](const QList<Press> &presses, const QList<H> &held) {
        bool all = true;
        for (qsizetype i = 0; i < presses.size(); ++i)
            if (held[i] != presses[i].held) {
                qWarning() << "a press at" << presses[i].at << "held" << heldName(held[i]);
                all = false;
            }
        return all;
    };
    QList<H> held;
    const Scenario pressEach = [&](Teacher &t, PresentedBoard &b) {
        held.clear();
        for (const Press &press : pressesAt(0.75)) {
            t.move(press.at);
            t.press(press.at);
            held << b.form.drag().dragMode();
            t.release(press.at);
        }
    };
    RUN_AT_SCALE_AND_AT_ONE(board, showing, pressEach);
    pressEach(*std::make_unique<AtTheWindow>(board), board);
    QVERIFY(check(pressesAt(0.75), held));

    held.clear();
    for (const Press &press : pressesAt(0.25)) {
        board.driver.move(press.at);
        board.driver.press(press.at);
        held << board.form.drag().dragMode();
        board.driver.release(press.at);
    }
    QVERIFY(check(pressesAt(0.25), held));
}

void TestPresentation::memoStroke()
{
    QFETCH(Showing, showing);
    const Scenario write = [](Teacher &t, PresentedBoard &b) {
        t.click(b.c().memoButton);
        t.drag({100, 450}, {300, 470}, 10);
    };
    RUN_AT_SCALE_AND_AT_ONE(board, showing, write);
    QCOMPARE(board.form.mode(), Mode::memo);
    QCOMPARE(board.c().canvas->writing().size(), std::size_t(10));
    QVERIFY(hasColor(board, {200, 460}, BoardColors::red));
    QVERIFY(hasColor(board, {200, 464}, BoardColors::board));
    QVERIFY(hasColor(board, {200, 456}, BoardColors::board));
}

void TestPresentation::straightLine()
{
    QFETCH(Showing, showing);
    const Scenario lay = [](Teacher &t, PresentedBoard &b) {
        t.click(b.c().linesButton);
        t.drag({100, 100}, {500, 300}, 6);
    };
    RUN_AT_SCALE_AND_AT_ONE(board, showing, lay);
    const QLineF line = board.form.linesView().slotLines()[0]->line();
    QVERIFY(QLineF(line.p1(), {100, 100}).length() < 1);
    QVERIFY(QLineF(line.p2(), {500, 300}).length() < 1);
    QVERIFY(board.c().slotBoxes[0]->isChecked());
    QVERIFY(hasColor(board, {300, 200}, BoardColors::white));
    QVERIFY(hasColor(board, {300, 206}, BoardColors::board));
}

void TestPresentation::namePicture()
{
    QFETCH(Showing, showing);
    const Scenario click = [](Teacher &t, PresentedBoard &b) {
        t.clickAt(b.form.figureView().items().ell.namePicture->sceneBoundingRect().center());
    };
    RUN_AT_SCALE_AND_AT_ONE(board, showing, click);
    const CanvasLine *extension = board.form.figureView().items().ell.extension;
    QVERIFY(board.form.board().figure().state.ell.extensionShown);
    QCOMPARE(board.form.drag().dragMode(), FigureDrag::Held::nothing);
    const QPointF middle = extension->line().center();
    QVERIFY(hasColor(board, middle, BoardColors::white));
    AtTheWindow again(board);
    click(again, board);
    QVERIFY(!board.form.board().figure().state.ell.extensionShown);
    QVERIFY(hasColor(board, middle, BoardColors::board));
}

// Clicks where the enlarged layout puts the controls reach them.
void TestPresentation::controls()
{
    QFETCH(Showing, showing);
    const Scenario clicks = [](Teacher &t, PresentedBoard &b) {
        const Controls &c = b.c();
        t.click(c.gridButton);
        t.click(c.slotBoxes[2]);
        t.click(c.memoButton);
        t.click(c.penButtons[5]);
    };
    RUN_AT_SCALE_AND_AT_ONE(board, showing, clicks);
    const Controls &c = board.c();
    QVERIFY(board.form.board().gridOn());
    QVERIFY(c.slotBoxes[2]->isChecked());
    QCOMPARE(board.form.mode(), Mode::memo);
    QVERIFY(c.penButtons[5]->isChecked());
    QCOMPARE(board.form.board().pen().width, 6.0);
    // The grid line at y = 100 fills the canvas pixel row below it.
    QVERIFY(hasColor(board, {787.5, 100.5}, Qt::black));
    QVERIFY(hasColor(board, {787.5, 112.5}, BoardColors::board));
    board.clickControl(c.resetButton);
    QVERIFY(!board.form.board().gridOn());
    QVERIFY(!c.slotBoxes[2]->isChecked());
    QCOMPARE(board.form.mode(), Mode::figure);
}

// The menu is made when first opened, not with the window, and then in the
// font of the board's scale at that time.
void TestPresentation::menuMadeWhenFirstNeeded()
{
    PresentedBoard board({TestScreens::hd, 0, true});
    QVERIFY(board.ready);
    QVERIFY(!board.form.findChild<QMenu *>());
    const QMenu *menu = board.form.commands().menu();
    QCOMPARE(menu->font().pixelSize(),
             qRound(BoardFonts::controls().pixelSize() * board.expectedScale()));
    QCOMPARE(board.form.commands().menu(), menu);
}

// A notice is drawn at the board's scale: its text as large, relative to
// the board, as on the window as it opens, wrapped at a width that grows
// with it, and the whole notice within the board.
void TestPresentation::noticeAtTheScale()
{
    QFETCH(Showing, showing);
    QFETCH(double, scale);
    PresentedBoard atOne;
    PresentedBoard board(showing);
    QVERIFY(atOne.ready && board.ready);
    const QString text = QStringLiteral("このブラウザーでは、ページから画像をコピーできません。\n"
                                        "「画像を保存…」でダウンロードしてください。");
    const Notice *small = showNotice(atOne.form, QStringLiteral("コピーできません"), text);
    const Notice *notice = showNotice(board.form, QStringLiteral("コピーできません"), text);
    QTRY_VERIFY(small->isVisible() && notice->isVisible());

    QCOMPARE(QFontInfo(notice->font()).pixelSize(),
             qRound(QFontInfo(small->font()).pixelSize() * scale));
    // Wrapped alike: as many lines, each as much wider as the text is larger.
    QVERIFY2(std::abs(notice->width() - small->width() * scale) <= 6 * scale,
             qPrintable(QStringLiteral("%1 wide, against %2 at a scale of 1")
                            .arg(notice->width())
                            .arg(small->width())));
    QVERIFY(std::abs(notice->height() - small->height() * scale) <= 6 * scale);
    QVERIFY(notice->width() <= board.form.width() && notice->height() <= board.form.height());
    QVERIFY(notice->okButton()->isVisible());
    QVERIFY(notice->okButton()->height() >= small->okButton()->height() * scale - 2);
}

QTEST_MAIN(TestPresentation)
#include "test_presentation.moc"
