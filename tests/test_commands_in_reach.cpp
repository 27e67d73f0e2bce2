#include "LayoutSize.h"
#include "PresentedBoard.h"

#include "app/BoardCommands.h"
#include "app/CommandBar.h"
#include "app/History.h"
#include "app/Presentation.h"
#include "tools/FigureDrag.h"
#include "platform/SaveDialogs.h"
#include "scene/GridView.h"
#include "scene/Canvas.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <QFileInfo>

#include <memory>

// Every command of the board's menu is one or two finger taps away in the
// window, full screen and on the page, on a control of a finger's size that
// covers no part of the canvas; a tap does its command once and never
// reaches the canvas. A desktop with no touch screen keeps its window as it
// always was, until a finger first touches it.
class TestCommandsInReach : public QObject
{
    Q_OBJECT

private slots:
    // First, while no touch screen has been registered with Qt.
    void windowGrowsItsStripAtTheFirstTouch();
    void tapDoesTheCommandOnce_data();
    void tapDoesTheCommandOnce();
    void everyCommandWithinTwoTaps_data();
    void everyCommandWithinTwoTaps();
};

namespace {

QPointingDevice *fingers()
{
    static QPointingDevice *device = QTest::createTouchDevice();
    return device;
}

// A finger's tap in the middle of the area of a widget, through the window
// system as a touch screen reports it.
void tap(QWidget *widget, QPoint at)
{
    QTest::touchEvent(widget, fingers()).press(0, at);
    QTest::touchEvent(widget, fingers()).release(0, at);
    QCoreApplication::processEvents();
}

void tap(QWidget *widget)
{
    tap(widget, widget->rect().center());
}

enum class Kind { window, fullScreen, page };

struct Presented
{
    Showing showing;
    Kind kind = Kind::window;
};

void addPresentationColumn()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("zoomSteps");
    QTest::addColumn<int>("kind");
}

struct Row
{
    const char *name;
    const char *screen;
    int zoomSteps;
    Kind kind;
};

const Row presentations[] = {
    {"window", "1920x1080", 0, Kind::window},
    {"window zoomed", "1920x1080", 1, Kind::window},
    {"full screen 16:9", "1920x1080", 0, Kind::fullScreen},
    {"full screen 16:10", "1920x1200", 0, Kind::fullScreen},
    {"full screen 4:3", "1600x1200", 0, Kind::fullScreen},
    {"full screen 5:4", "1280x1024", 0, Kind::fullScreen},
    {"page 1366x768", "1366x768", 0, Kind::page},
    {"page 1024x768", "1024x768", 0, Kind::page},
    {"page 1180x820", "1180x820", 0, Kind::page},
    {"page 768x1024", "768x1024", 0, Kind::page},
    {"page 1000x800, nearly the board's shape", "1000x800", 0, Kind::page},
};

// The board shown as asked; the page is full screen for good, as the web
// platform shows it.
std::unique_ptr<PresentedBoard> present(const QString &screen, int zoomSteps, Kind kind)
{
    // Screens of nearly the board's own shape leave it too little room beside it.
    const bool nearlyItsShape =
        screen == QStringLiteral("1280x1024") || screen == QStringLiteral("1000x800");
    auto board = std::make_unique<PresentedBoard>(
        Showing{screen, zoomSteps, kind == Kind::fullScreen, nearlyItsShape && kind == Kind::fullScreen});
    if (kind == Kind::page && board->ready) {
        board->form.presentation().stayFullScreen();
        board->how.fullScreen = true;
        board->ready = board->settled() && (!nearlyItsShape || board->scale() < board->expectedScale());
    }
    return board;
}

QAction *command(BoardWindow &form, const QString &caption)
{
    for (QAction *action : form.actions())
        if (action->text() == caption)
            return action;
    return nullptr;
}

QToolButton *barButtonFor(BoardWindow &form, const QAction *action)
{
    for (QToolButton *button : form.findChildren<QToolButton *>())
        if (button->defaultAction() == action && button->isVisible())
            return button;
    return nullptr;
}

QToolButton *menuButton(BoardWindow &form)
{
    for (QToolButton *button : form.findChildren<QToolButton *>())
        if (button->text() == QStringLiteral("メニュー"))
            return button;
    return nullptr;
}

QRect onScreen(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

int fingerSize(Kind kind, qreal scale)
{
    return kind == Kind::window ? qRound(24 * scale) : std::max(44, qRound(24 * scale));
}

// The control is shown, on the screen, clear of the canvas and of a
// finger's size in both directions.
QString misplaced(PresentedBoard &board, Kind kind, const QWidget *control)
{
    if (!control->isVisible())
        return QStringLiteral("not shown");
    const QRect at = onScreen(control);
    if (!board.form.screen()->geometry().contains(at))
        return QStringLiteral("off the screen");
    if (at.intersects(onScreen(board.c().canvas)))
        return QStringLiteral("over the canvas");
    const int finger = fingerSize(kind, board.scale());
    if (at.width() < finger || at.height() < finger)
        return QStringLiteral("%1 x %2, smaller than %3").arg(at.width()).arg(at.height()).arg(finger);
    for (const ControlPlacement &placed : board.c().layout)
        if (at.intersects(onScreen(placed.control)))
            return QStringLiteral("over a control of the layout");
    for (const QToolButton *other : board.form.findChildren<QToolButton *>())
        if (other != control && other->isVisible() && at.intersects(onScreen(other)))
            return QStringLiteral("over %1").arg(other->text());
    return {};
}

// Answers the file dialog with a path in a folder of its own.
struct AnsweringDialogs : SaveDialogs
{
    QString chosen;
    int asked = 0;
    QString chooseFile(const QString &) override
    {
        ++asked;
        return chosen;
    }
    bool confirmReplace(const QString &) override { return true; }
    void showFailure(const QString &) override {}
};

} // namespace

void TestCommandsInReach::windowGrowsItsStripAtTheFirstTouch()
{
    QVERIFY(!touchScreenKnown());
    PresentedBoard board;
    QVERIFY(board.ready);
    QCOMPARE(board.form.size(), TestLayout::size);
    QVERIFY(!menuButton(board.form)->isVisible());

    // A finger on the canvas draws or drags as ever, and the strip appears.
    const Canvas *canvas = board.c().canvas;
    const QRect canvasBefore = canvas->geometry();
    tap(canvas->viewport(), canvas->viewport()->rect().center());
    QTRY_COMPARE(board.form.size(),
                 TestLayout::size + QSize(0, TestLayout::commandStripHeight));
    QCOMPARE(canvas->geometry(), canvasBefore);
    QVERIFY2(misplaced(board, Kind::window, menuButton(board.form)).isEmpty(),
             qPrintable(misplaced(board, Kind::window, menuButton(board.form))));
}

void TestCommandsInReach::tapDoesTheCommandOnce_data()
{
    addPresentationColumn();
    QTest::addColumn<QString>("caption");
    for (const Row &p : presentations)
        for (const char *caption :
             {"元に戻す", "やり直し", "コピー", "画像を保存…", "方眼に合わせる", "全画面表示"}) {
            // The page is full screen for good: it offers no way out.
            if (p.kind == Kind::page && QByteArray(caption) == "全画面表示")
                continue;
            QTest::addRow("%s, %s", caption, p.name)
                << QString::fromLatin1(p.screen) << p.zoomSteps << int(p.kind)
                << QString::fromUtf8(caption);
        }
}

void TestCommandsInReach::tapDoesTheCommandOnce()
{
    QFETCH(QString, screen);
    QFETCH(int, zoomSteps);
    QFETCH(int, kind);
    QFETCH(QString, caption);
    fingers(); // a touch screen, known to the board from its start
    auto board = present(screen, zoomSteps, Kind(kind));
    QVERIFY(board->ready);
    BoardWindow &form = board->form;
    QAction *action = command(form, caption);
    QVERIFY(action);

    // Greyed while there is nothing to undo or redo.
    for (const char *history : {"元に戻す", "やり直し"})
        QVERIFY(!barButtonFor(form, command(form, QString::fromUtf8(history)))->isEnabled());

    // A board to give back: the grid on, then a reset by a tap on 初期画面.
    board->driver.click(form.controls().gridButton);
    QVERIFY(form.board().gridOn());
    tap(form.controls().resetButton);
    QVERIFY(!form.board().gridOn());
    if (caption == QStringLiteral("やり直し")) {
        tap(barButtonFor(form, command(form, QStringLiteral("元に戻す"))));
        QVERIFY(form.board().gridOn());
    }

    QToolButton *button = barButtonFor(form, action);
    QVERIFY(button);
    const QString wrong = misplaced(*board, Kind(kind), button);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QCOMPARE(button->accessibleName().isEmpty() ? button->text() : button->accessibleName(),
             caption);

    auto answering = std::make_unique<AnsweringDialogs>();
    QTemporaryDir folder;
    answering->chosen = folder.filePath(QStringLiteral("board.png"));
    AnsweringDialogs &dialogs = *answering;
    form.setSaveDialogs(std::move(answering));
    QGuiApplication::clipboard()->clear();
    QSignalSpy triggered(action, &QAction::triggered);
    QSignalSpy canvasPressed(form.controls().canvas, &Canvas::pressed);
    const bool wasFullScreen = form.presentation().isFullScreen();

    tap(button);
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(canvasPressed.count(), 0);
    if (caption == QStringLiteral("元に戻す")) {
        QVERIFY(form.board().gridOn());
        QVERIFY(barButtonFor(form, command(form, QStringLiteral("やり直し")))->isEnabled());
    } else if (caption == QStringLiteral("やり直し")) {
        QVERIFY(!form.board().gridOn());
        QVERIFY(!button->isEnabled());
    } else if (caption == QStringLiteral("コピー")) {
        QVERIFY(!QGuiApplication::clipboard()->image().isNull());
    } else if (caption == QStringLiteral("画像を保存…")) {
        QCOMPARE(dialogs.asked, 1);
        QVERIFY(QFileInfo::exists(dialogs.chosen));
    } else if (caption == QStringLiteral("方眼に合わせる")) {
        QVERIFY(button->isChecked() && form.drag().onGrid());
        tap(button);
        QCOMPARE(triggered.count(), 2);
        QVERIFY(!button->isChecked() && !form.drag().onGrid());
    } else {
        QTRY_COMPARE(form.presentation().isFullScreen(), !wasFullScreen);
        // And the same control, where the new presentation puts it, goes back.
        QToolButton *again = barButtonFor(form, action);
        QVERIFY(again);
        const QString wrongAgain =
            misplaced(*board, wasFullScreen ? Kind::window : Kind::fullScreen, again);
        QVERIFY2(wrongAgain.isEmpty(), qPrintable(wrongAgain));
        tap(again);
        QTRY_COMPARE(form.presentation().isFullScreen(), wasFullScreen);
        QCOMPARE(triggered.count(), 2);
    }
}

void TestCommandsInReach::everyCommandWithinTwoTaps_data()
{
    addPresentationColumn();
    for (const Row &p : presentations)
        QTest::addRow("%s", p.name) << QString::fromLatin1(p.screen) << p.zoomSteps << int(p.kind);
}

// Each command that the menu lists is a button on the bar or, after a tap
// on "メニュー", an entry of the menu of a finger's height; a tap on an entry
// does its command.
void TestCommandsInReach::everyCommandWithinTwoTaps()
{
    QFETCH(QString, screen);
    QFETCH(int, zoomSteps);
    QFETCH(int, kind);
    fingers();
    auto board = present(screen, zoomSteps, Kind(kind));
    QVERIFY(board->ready);
    BoardWindow &form = board->form;
    QToolButton *menu = menuButton(form);
    QVERIFY(menu);
    const QString wrong = misplaced(*board, Kind(kind), menu);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    QMenu *commands = form.commands().menu();
    tap(menu);
    QTRY_VERIFY(commands->isVisible());
    const int finger = fingerSize(Kind(kind), board->scale());
    for (QAction *action : commands->actions()) {
        if (action->isSeparator() || !action->isVisible() || barButtonFor(form, action))
            continue;
        const QRect entry = commands->actionGeometry(action);
        QVERIFY2(entry.height() >= finger,
                 qPrintable(QStringLiteral("%1: %2 high").arg(action->text()).arg(entry.height())));
        QVERIFY(commands->screen()->geometry().contains(
            QRect(commands->mapToGlobal(entry.topLeft()), entry.size())));
        // A submenu's entries are a finger high as well.
        if (QMenu *submenu = action->menu())
            for (QAction *inner : submenu->actions())
                QVERIFY2(submenu->actionGeometry(inner).height() >= finger,
                         qPrintable(inner->text()));
    }

    // The second tap: the colours that every pupil can see, on and off again.
    QAction *colors = command(form, QStringLiteral("色覚に配慮した色"));
    QVERIFY(colors && !barButtonFor(form, colors));
    QSignalSpy canvasPressed(form.controls().canvas, &Canvas::pressed);
    const bool before = colors->isChecked();
    tap(commands, commands->actionGeometry(colors).center());
    QTRY_VERIFY(!commands->isVisible());
    QCOMPARE(colors->isChecked(), !before);
    tap(menu);
    QTRY_VERIFY(commands->isVisible());
    tap(commands, commands->actionGeometry(colors).center());
    QTRY_VERIFY(!commands->isVisible());
    QCOMPARE(colors->isChecked(), before);
    // A tap beside the open menu closes it, and is not also a press on the canvas.
    tap(menu);
    QTRY_VERIFY(commands->isVisible());
    QWidget *viewport = form.controls().canvas->viewport();
    const QPoint beside = viewport->rect().bottomLeft() + QPoint(20, -20);
    QVERIFY(!commands->geometry().contains(viewport->mapToGlobal(beside)));
    tap(viewport, beside);
    QTRY_VERIFY(!commands->isVisible());
    QCOMPARE(canvasPressed.count(), 0);
}

QTEST_MAIN(TestCommandsInReach)
#include "test_commands_in_reach.moc"
