#include "ShownPixels.h"
#include "BoardDescription.h"
#include "ContactDriver.h"
#include "PresentedBoard.h"

#include "app/BoardCommands.h"
#include "app/Presentation.h"
#include "scene/GridView.h"
#include "tools/StraightLines.h"
#include "scene/Canvas.h"
#include "widgets/OptionButton.h"
#include "model/Palette.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>
#include <vector>

// On a page taller than wide (and a screen so turned, full screen), the
// bands above and below the canvas hold the layout's controls and the
// command bar at a finger's size, and the canvas keeps the page's width;
// the same controls act as they do in the layout. In landscape and in the
// window the layout stays exactly as it was, and a page turned back and
// forth shows each layout as a page opened so does.
class TestUpright : public QObject
{
    Q_OBJECT

private slots:
    void controlsAtAFingersSize_data();
    void controlsAtAFingersSize();
    void tapsActAsInTheLayout_data();
    void tapsActAsInTheLayout();
    void turnedBackAndForth();
    void landscapeAndWindowKeepTheLayout_data();
    void landscapeAndWindowKeepTheLayout();
};

namespace {

enum class Kind { window, fullScreen, page };

// The board shown as asked; the page is full screen for good, as the web
// platform shows it.
std::unique_ptr<PresentedBoard> present(const QString &screen, Kind kind)
{
    auto board = std::make_unique<PresentedBoard>(Showing{screen, 0, kind != Kind::window});
    if (kind == Kind::page && board->ready) {
        board->form.presentation().stayFullScreen();
        board->ready = board->settled();
    }
    return board;
}

void addUprightRows()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("kind");
    // Where the canvas stands across the page: its left edge and width.
    QTest::addColumn<int>("canvasLeft");
    QTest::addColumn<int>("canvasWidth");
    QTest::addColumn<int>("canvasHeight");
    // The most that the page leaves empty above the controls and below the
    // bar, together: a sixth of an iPad's page (it was 350 pixels of 1024);
    // a tall screen has room to spare whatever the controls' size.
    QTest::addColumn<int>("mostEmpty");
    // The board at the page's width: 768 / 822, its canvas's 806 x 630
    // enlarged and rounded up, 8 margin pixels enlarged and rounded.
    QTest::newRow("iPad page 768x1024")
        << "768x1024" << int(Kind::page) << 7 << 754 << 589 << 1024 / 6;
    QTest::newRow("iPad page 810x1080")
        << "810x1080" << int(Kind::page) << 8 << 795 << 621 << 1080 / 6;
    QTest::newRow("screen 1080x1920 turned upright, full screen")
        << "1080x1920" << int(Kind::fullScreen) << 11 << 1059 << 828 << 1920;
}

QRect inWindow(const BoardWindow &form, const QWidget *widget)
{
    return QRect(widget->mapTo(&form, QPoint(0, 0)), widget->size());
}

QString nameOf(const QWidget *widget)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->accessibleName().isEmpty() ? button->text() : button->accessibleName();
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    return QString::fromLatin1(widget->metaObject()->className());
}

std::vector<QToolButton *> shownCommands(const BoardWindow &form)
{
    std::vector<QToolButton *> shown;
    for (QToolButton *button : form.findChildren<QToolButton *>())
        if (button->isVisible())
            shown.push_back(button);
    return shown;
}

// Every control that a finger taps: the layout's buttons, options and
// boxes, then the command bar's buttons that show.
std::vector<QWidget *> tapTargets(const BoardWindow &form)
{
    std::vector<QWidget *> targets;
    for (const ControlPlacement &placed : form.controls().layout)
        if (qobject_cast<QAbstractButton *>(placed.control))
            targets.push_back(placed.control);
    for (QToolButton *button : shownCommands(form))
        targets.push_back(button);
    return targets;
}

int fingerSize()
{
    return 44;
}

} // namespace

void TestUpright::controlsAtAFingersSize_data()
{
    addUprightRows();
}

void TestUpright::controlsAtAFingersSize()
{
    QFETCH(QString, screen);
    QFETCH(int, kind);
    QFETCH(int, canvasLeft);
    QFETCH(int, canvasWidth);
    QFETCH(int, canvasHeight);
    QFETCH(int, mostEmpty);
    auto board = present(screen, Kind(kind));
    QVERIFY(board->ready);
    const BoardWindow &form = board->form;
    const Controls &c = board->c();
    const QRect page = form.rect();

    const QRect canvas = inWindow(form, c.canvas);
    QCOMPARE(canvas.left(), canvasLeft);
    QCOMPARE(canvas.width(), canvasWidth);
    QCOMPARE(canvas.height(), canvasHeight);
    // The margins on either side alike, to within the rounding.
    QVERIFY2(std::abs(canvas.left() - (page.width() - 1 - canvas.right())) <= 1,
             qPrintable(QStringLiteral("canvas from %1 to %2").arg(canvas.left()).arg(canvas.right())));

    const std::vector<QWidget *> targets = tapTargets(form);
    for (const QWidget *target : targets) {
        const QRect at = inWindow(form, target);
        QVERIFY2(target->isVisible(), qPrintable(nameOf(target)));
        QVERIFY2(page.contains(at), qPrintable(nameOf(target) + QStringLiteral(" off the page")));
        QVERIFY2(at.width() >= fingerSize() && at.height() >= fingerSize(),
                 qPrintable(QStringLiteral("%1: %2 x %3")
                                .arg(nameOf(target))
                                .arg(at.width())
                                .arg(at.height())));
    }

    // The layout's controls and captions above the canvas, the bar below it.
    std::vector<const QWidget *> shown{c.seriesTitle, c.penRowLabels[0], c.penRowLabels[1]};
    for (const ControlPlacement &placed : c.layout)
        if (placed.control != c.canvas && qobject_cast<QAbstractButton *>(placed.control))
            shown.push_back(placed.control);
    for (const QWidget *control : shown)
        QVERIFY2(inWindow(form, control).bottom() < canvas.top(), qPrintable(nameOf(control)));
    const std::vector<QToolButton *> commands = shownCommands(form);
    QVERIFY(commands.size() >= 4);
    for (const QToolButton *command : commands)
        QVERIFY2(inWindow(form, command).top() > canvas.bottom(), qPrintable(nameOf(command)));

    // Nothing covers anything else.
    shown.insert(shown.end(), commands.begin(), commands.end());
    shown.push_back(c.canvas);
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            QVERIFY2(!inWindow(form, shown[i]).intersects(inWindow(form, shown[j])),
                     qPrintable(nameOf(shown[i]) + QStringLiteral(" over ") + nameOf(shown[j])));

    // The bands hold them: little is left empty above the first row and
    // below the bar.
    int top = page.bottom();
    int bottom = 0;
    for (const QWidget *widget : shown) {
        top = std::min(top, inWindow(form, widget).top());
        bottom = std::max(bottom, inWindow(form, widget).bottom());
    }
    QVERIFY2(top + (page.bottom() - bottom) <= mostEmpty,
             qPrintable(QStringLiteral("%1 above, %2 below").arg(top).arg(page.bottom() - bottom)));
}

void TestUpright::tapsActAsInTheLayout_data()
{
    addUprightRows();
}

// A tap through tapOn() that fails the test with what went wrong.
#define TAP(pick)                                                                                  \
    do {                                                                                           \
        const QString wrong = tapOn(pick);                                                         \
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));                                              \
    } while (false)

// A finger's tap on each control on the upright board, a click on the same
// control of the window's board: after each, the board upright is as the
// window's, and the control is at a finger's size where it is tapped.
void TestUpright::tapsActAsInTheLayout()
{
    QFETCH(QString, screen);
    QFETCH(int, kind);
    auto board = present(screen, Kind(kind));
    QVERIFY(board->ready);
    TouchScreen finger(board->form);
    PresentedBoard window;
    QVERIFY(window.ready);
    const Controls &c = board->c();
    using Pick = std::function<QAbstractButton *(const Controls &)>;
    // What is wrong after the tap; nothing, when all is well.
    const auto tapOn = [&](const Pick &pick) {
        QAbstractButton *control = pick(c);
        const QRect at = inWindow(board->form, control);
        if (at.width() < fingerSize() || at.height() < fingerSize())
            return QStringLiteral("%1: %2 x %3").arg(nameOf(control)).arg(at.width()).arg(at.height());
        finger.tap(control);
        window.driver.click(pick(window.c()));
        // (The canvas's positions through the enlarged view differ in the
        // last bits.)
        const QString differs = BoardDescription(board->form)
                                    .differencesFrom(BoardDescription(window.form), 1e-9);
        return differs.isEmpty() ? differs
                                 : QStringLiteral("after %1:\n%2").arg(nameOf(control), differs);
    };
    const auto onBoth = [&](const std::function<void(PresentedBoard &)> &step) {
        step(*board);
        step(window);
    };

    TAP([](const Controls &k) { return k.gridButton; });
    QVERIFY(board->form.board().gridOn());
    TAP([](const Controls &k) { return k.linesButton; });
    QCOMPARE(board->form.mode(), Mode::lines);
    TAP([](const Controls &k) { return k.lineColorButtons[0]; });
    QCOMPARE(board->form.board().lineColor(), BoardColors::red);
    onBoth([](PresentedBoard &b) { b.driver.drag({100, 100}, {500, 300}); });
    QVERIFY(c.slotBoxes[0]->isChecked());
    TAP([](const Controls &k) { return k.slotBoxes[0]; });
    QVERIFY(!c.slotBoxes[0]->isChecked());
    TAP([](const Controls &k) { return k.memoButton; });
    QCOMPARE(board->form.mode(), Mode::memo);
    TAP([](const Controls &k) { return k.penButtons[5]; }); // 太字 黄
    QVERIFY(c.penButtons[5]->isChecked());
    QCOMPARE(board->form.board().pen().width, 6.0);
    onBoth([](PresentedBoard &b) { b.driver.drag({100, 450}, {300, 470}, 10); });
    // Along the stroke, off the grid's lines.
    const qreal pixels = board->scale() * c.canvas->devicePixelRatioF();
    QCOMPARE(canvasPixel(board->driver.canvasImage(), {212, 461}, pixels), BoardColors::yellow);
    // On the scaled page, the stroke's repaints leave the window as painted afresh.
    QString painted;
    const QWidget *shown = c.canvas->viewport();
    QVERIFY2(ShownPixels::showsAsPaintedAfresh(board->form, &painted, shown), qPrintable(painted));
    TAP([](const Controls &k) { return k.penButtons[3]; }); // 細字 消しゴム
    QVERIFY(c.penButtons[3]->isChecked());

    // The bar's 元に戻す takes the stroke back, as the menu's does.
    QToolButton *undo = nullptr;
    for (QToolButton *button : shownCommands(board->form))
        if (button->text() == QStringLiteral("元に戻す"))
            undo = button;
    QVERIFY(undo);
    QVERIFY(inWindow(board->form, undo).width() >= fingerSize() &&
            inWindow(board->form, undo).height() >= fingerSize());
    finger.tap(undo);
    QVERIFY(c.canvas->writing().empty());
    QVERIFY2(ShownPixels::showsAsPaintedAfresh(board->form, &painted, shown), qPrintable(painted));
    for (QAction *action : window.form.commands().menu()->actions())
        if (action->text() == QStringLiteral("元に戻す"))
            action->trigger();
    const QString differs =
        BoardDescription(board->form).differencesFrom(BoardDescription(window.form), 1e-9);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}
#undef TAP

namespace {

// Every control's place and caption size, and the canvas's scale, one line each.
QStringList layoutOf(const BoardWindow &form)
{
    QStringList lines;
    for (const ControlPlacement &placed : form.controls().layout) {
        const QRect at = inWindow(form, placed.control);
        lines << QStringLiteral("%1 at %2,%3 %4x%5, %6 px")
                     .arg(nameOf(placed.control))
                     .arg(at.x())
                     .arg(at.y())
                     .arg(at.width())
                     .arg(at.height())
                     .arg(placed.control->font().pixelSize());
    }
    for (const QToolButton *button : shownCommands(form)) {
        const QRect at = inWindow(form, button);
        lines << QStringLiteral("%1 at %2,%3 %4x%5")
                     .arg(nameOf(button))
                     .arg(at.x())
                     .arg(at.y())
                     .arg(at.width())
                     .arg(at.height());
    }
    lines << QStringLiteral("canvas at %1").arg(form.controls().canvas->scale());
    return lines;
}

} // namespace

// A tablet turned: the page's window takes the other shape, and the board
// shows as a page opened in that shape shows it; turned back, as it was.
void TestUpright::turnedBackAndForth()
{
    auto turned = present(QStringLiteral("768x1024"), Kind::page);
    auto upright = present(QStringLiteral("768x1024"), Kind::page);
    auto landscape = present(QStringLiteral("1024x768"), Kind::page);
    QVERIFY(turned->ready && upright->ready && landscape->ready);
    QCOMPARE(layoutOf(turned->form), layoutOf(upright->form));
    turned->form.resize(1024, 768);
    QTRY_COMPARE(turned->form.size(), QSize(1024, 768));
    QCOMPARE(layoutOf(turned->form), layoutOf(landscape->form));
    turned->form.resize(768, 1024);
    QTRY_COMPARE(turned->form.size(), QSize(768, 1024));
    QCOMPARE(layoutOf(turned->form), layoutOf(upright->form));
}

void TestUpright::landscapeAndWindowKeepTheLayout_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("kind");
    // 方眼, 直線の色 赤, box 1, 太字 黄, 細字 消しゴム, 終了 and the canvas.
    QTest::addColumn<QList<QRect>>("places");
    QTest::newRow("window") << "1920x1080" << int(Kind::window)
                            << QList<QRect>{{224, 8, 41, 33}, {320, 8, 33, 17},
                                            {320, 24, 25, 17}, {600, 8, 57, 17},
                                            {680, 24, 81, 17}, {752, 8, 57, 33},
                                            {8, 48, 806, 630}};
    // The layout enlarged to the page's height, 768 / 687, at the page's
    // left edge, the command bar's column right of the canvas.
    QTest::newRow("iPad page 1024x768")
        << "1024x768" << int(Kind::page)
        << QList<QRect>{{250, 9, 46, 37},  {358, 9, 37, 19},  {358, 27, 28, 19}, {671, 9, 63, 19},
                        {760, 27, 91, 19}, {841, 9, 63, 37}, {9, 54, 902, 705}};
}

// The controls stand where they always stood: in the window at the
// layout's own places, on a landscape page where it has always put them.
void TestUpright::landscapeAndWindowKeepTheLayout()
{
    QFETCH(QString, screen);
    QFETCH(int, kind);
    QFETCH(QList<QRect>, places);
    auto board = present(screen, Kind(kind));
    QVERIFY(board->ready);
    const Controls &c = board->c();
    const QList<const QWidget *> controls{c.gridButton,     c.lineColorButtons[0], c.slotBoxes[0],
                                          c.penButtons[5],  c.penButtons[3],       c.quitButton,
                                          c.canvas};
    for (qsizetype i = 0; i < controls.size(); ++i)
        QCOMPARE(inWindow(board->form, controls[i]), places[i]);
}

QTEST_MAIN(TestUpright)
#include "test_upright.moc"
