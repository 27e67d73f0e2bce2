#include "ShownPixels.h"
#include "AnsweringDialogs.h"
#include "ColorScience.h"
#include "Ink.h"
#include "PresentedBoard.h"

#include "app/BoardWindow.h"
#include "app/History.h"
#include "app/LessonFile.h"
#include "app/Presentation.h"
#include "tools/MemoPen.h"
#include "tools/StraightLines.h"
#include "scene/Canvas.h"
#include "widgets/OptionButton.h"

#include "app/Notice.h"

#include <QAction>
#include <QFile>
#include <QSettings>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

// White chalk: "太字 白" and "細字 白", chosen by a tap on the command bar
// in the pens' one group, writing a white a shade below the figure's, in
// either palette; a stroke is a step as any pen's, and lessons keep it. The
// layout's controls keep their places beside the new buttons.
class TestWhiteChalk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void aTapChoosesItAndItWritesWhite_data();
    void aTapChoosesItAndItWritesWhite();
    void oneGroupWithThePens();
    void aStrokeIsAStep();
    void savedAndOpened();
    void theLayoutKeepsItsPlaces_data();
    void theLayoutKeepsItsPlaces();
};

namespace {

using namespace ColorScience;

// The chalk, written out: a shade below the figure's white (255, 255, 255).
const QColor chalk(225, 225, 225);

QString settingsFile()
{
    return QSettings(QStringLiteral("heikousen"), QStringLiteral("heikousen")).fileName();
}

QPointingDevice *fingers()
{
    static QPointingDevice *device = QTest::createTouchDevice();
    return device;
}

// A finger's tap in the middle of a widget, as a touch screen reports it.
void tap(QWidget *widget)
{
    const QPoint at = widget->rect().center();
    QTest::touchEvent(widget, fingers()).press(0, at);
    QTest::touchEvent(widget, fingers()).release(0, at);
    QCoreApplication::processEvents();
}

QAction *command(BoardWindow &form, const QString &caption)
{
    for (QAction *action : form.actions())
        if (action->text() == caption)
            return action;
    return nullptr;
}

// The command's button on the bar, where the bar shows it.
QToolButton *barButton(BoardWindow &form, const QString &caption)
{
    const QAction *action = command(form, caption);
    for (QToolButton *button : form.findChildren<QToolButton *>())
        if (action && button->defaultAction() == action && button->isVisible())
            return button;
    return nullptr;
}

const QString thick = QStringLiteral("太字 白");
const QString thin = QStringLiteral("細字 白");

// The option buttons of the window that show a mark: the pens' and the line colours'.
int markedOptions(BoardWindow &form)
{
    int marked = 0;
    for (const OptionButton *option : form.findChildren<OptionButton *>())
        marked += option->isChecked() ? 1 : 0;
    return marked;
}

// The window at a scale of 1, its command strip below the layout: a touch
// screen is known from the suite's start.
struct Board : PresentedBoard
{
    // Memo mode by "メモ", then the white pen by a tap on its button.
    [[nodiscard]] bool memoInWhite(const QString &pen)
    {
        driver.click(c().memoButton);
        QToolButton *button = barButton(form, pen);
        if (form.mode() != Mode::memo || !button)
            return false;
        tap(button);
        return button->isChecked();
    }
};

enum class Kind { window, fullScreen, page };

std::unique_ptr<PresentedBoard> present(const QString &screen, Kind kind)
{
    auto board = std::make_unique<PresentedBoard>(Showing{screen, 0, kind == Kind::fullScreen});
    if (kind == Kind::page && board->ready) {
        board->form.presentation().stayFullScreen();
        board->how.fullScreen = true;
        board->ready = board->settled();
    }
    return board;
}

QRect onScreen(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

} // namespace

void TestWhiteChalk::initTestCase()
{
    fingers();
}

// Each test starts with the colours as they are, nothing remembered.
void TestWhiteChalk::init()
{
    QFile::remove(settingsFile());
}

void TestWhiteChalk::aTapChoosesItAndItWritesWhite_data()
{
    QTest::addColumn<QString>("pen");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("universal");
    QTest::newRow("太字 白") << thick << 6 << false;
    QTest::newRow("細字 白") << thin << 3 << false;
    QTest::newRow("太字 白, 色覚に配慮した色") << thick << 6 << true;
    QTest::newRow("細字 白, 色覚に配慮した色") << thin << 3 << true;
}

// The stroke's pixels in the chalk, in its width, in either palette; where
// it crosses r the figure's line lies over it in its own white.
void TestWhiteChalk::aTapChoosesItAndItWritesWhite()
{
    QFETCH(QString, pen);
    QFETCH(int, width);
    QFETCH(bool, universal);
    Board b;
    QVERIFY(b.ready);
    if (universal)
        command(b.form, QStringLiteral("色覚に配慮した色"))->trigger();
    QVERIFY(b.memoInWhite(pen));
    QCOMPARE(b.form.board().pen().color, chalk);
    QCOMPARE(b.form.board().pen().width, double(width));

    // Centred on whole rows for an even width.
    const double y = width % 2 == 0 ? 600.0 : 600.5;
    b.driver.drag({450, y}, {650, y}, 8);
    b.driver.drag({720, 470}, {720, 530}, 6);
    const QImage shown = b.driver.canvasImage();
    QCOMPARE(runAt(shown, 550, 600, chalk), width);
    QCOMPARE(shown.pixelColor(720, 485), chalk);
    QCOMPARE(shown.pixelColor(720, 500), QColor(255, 255, 255));
    QCOMPARE(shown.pixelColor(780, 600), QColor(0, 128, 0));
    // Apart from the line it crosses, and plain on the board.
    QVERIFY(ciede2000(shown.pixelColor(720, 485), shown.pixelColor(720, 500)) > 6);
    QVERIFY(contrast(shown.pixelColor(720, 485), shown.pixelColor(780, 600)) > 3.9);
    QCOMPARE(b.c().canvas->writing().front().color, chalk);
    QCOMPARE(b.c().canvas->writing().front().width, double(width));
}

// Choosing a white pen clears the pen buttons' mark, and a pen button clears
// the white pens'; the white pens are greyed with the pen buttons outside
// memo mode and keep their mark there, as a pen button does.
void TestWhiteChalk::oneGroupWithThePens()
{
    Board b;
    QVERIFY(b.ready);
    const Controls &c = b.c();
    QToolButton *thickWhite = barButton(b.form, thick);
    QToolButton *thinWhite = barButton(b.form, thin);
    QVERIFY(thickWhite && thinWhite);
    QVERIFY(!thickWhite->isEnabled() && !thinWhite->isEnabled());

    b.driver.click(c.memoButton);
    QVERIFY(c.penButtons[0]->isChecked()); // 細字 赤, as memo mode starts
    QVERIFY(thickWhite->isEnabled() && thinWhite->isEnabled());
    tap(thickWhite);
    QVERIFY(thickWhite->isChecked() && !thinWhite->isChecked());
    QCOMPARE(markedOptions(b.form), 0);
    tap(thinWhite);
    QVERIFY(!thickWhite->isChecked() && thinWhite->isChecked());
    QCOMPARE(b.form.board().pen().width, 3.0);
    // A tap on the chosen one keeps it chosen.
    tap(thinWhite);
    QVERIFY(thinWhite->isChecked());
    QCOMPARE(b.form.board().pen().color, chalk);

    b.driver.click(c.penButtons[4]); // 太字 赤
    QVERIFY(c.penButtons[4]->isChecked());
    QVERIFY(!thickWhite->isChecked() && !thinWhite->isChecked());
    QCOMPARE(b.form.board().pen().color, QColor(255, 0, 0));
    QCOMPARE(b.form.board().pen().width, 6.0);

    tap(thickWhite);
    QVERIFY(!c.penButtons[4]->isChecked() && thickWhite->isChecked());
    b.driver.click(c.memoButton);
    QCOMPARE(b.form.mode(), Mode::figure);
    QVERIFY(!thickWhite->isEnabled() && thickWhite->isChecked());
    // Line mode takes white lines, the group's only mark.
    b.driver.click(c.linesButton);
    QCOMPARE(b.form.mode(), Mode::lines);
    QVERIFY(c.lineColorButtons[3]->isChecked());
    QVERIFY(!thickWhite->isChecked() && !thickWhite->isEnabled());
    QCOMPARE(markedOptions(b.form), 1);
    // And memo mode starts with the thin red pen again.
    b.driver.click(c.memoButton);
    QVERIFY(c.penButtons[0]->isChecked() && !thickWhite->isChecked());
    QCOMPARE(b.form.board().pen().color, QColor(255, 0, 0));
}

void TestWhiteChalk::aStrokeIsAStep()
{
    Board b;
    QVERIFY(b.ready);
    QVERIFY(b.memoInWhite(thick));
    const int steps = b.form.history().stack().count();
    b.driver.drag({450, 600}, {650, 600}, 8);
    QCOMPARE(b.form.history().stack().count(), steps + 1);
    QCOMPARE(runAt(b.driver.canvasImage(), 550, 600, chalk), 6);

    QString painted;
    const QWidget *canvas = b.c().canvas->viewport();
    QTest::keyClick(&b.form, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(b.driver.canvasImage().pixelColor(550, 600), QColor(0, 128, 0));
    QVERIFY(b.c().canvas->writing().empty());
    QVERIFY2(ShownPixels::showsAsPaintedAfresh(b.form, &painted, canvas), qPrintable(painted));
    QTest::keyClick(&b.form, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(runAt(b.driver.canvasImage(), 550, 600, chalk), 6);
    QCOMPARE(b.c().canvas->writing().front().color, chalk);
    QVERIFY2(ShownPixels::showsAsPaintedAfresh(b.form, &painted, canvas), qPrintable(painted));
}

// Saved, the lesson keeps the chalk in the format that the board has always
// written (version 1), and opens with it where it was.
void TestWhiteChalk::savedAndOpened()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("chalk.png"));
    {
        Board teacher;
        QVERIFY(teacher.ready);
        auto saving = std::make_unique<SavingTo>();
        saving->path = file;
        SavingTo &dialogs = *saving;
        teacher.form.setSaveDialogs(std::move(saving));
        QVERIFY(teacher.memoInWhite(thick));
        teacher.driver.drag({450, 580}, {650, 580}, 8);
        tap(barButton(teacher.form, thin));
        teacher.driver.drag({450, 610.5}, {650, 610.5}, 8);
        QTest::keyClick(&teacher.form, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(dialogs.failures, QStringList());
    }
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    QVERIFY(bytes.contains("\"version\":1"));
    QCOMPARE(bytes.count("\"color\":\"#e1e1e1\""), 2);

    Board pupil;
    QVERIFY(pupil.ready);
    auto opening = std::make_unique<OpeningFrom>();
    opening->path = file;
    pupil.form.setOpenDialogs(std::move(opening));
    QTest::keyClick(&pupil.form, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(pupil.form.findChildren<Notice *>().size(), 0);
    const QImage shown = pupil.driver.canvasImage();
    QCOMPARE(runAt(shown, 550, 580, chalk), 6);
    QCOMPARE(runAt(shown, 550, 610, chalk), 3);
    QCOMPARE(pupil.c().canvas->writing().back().color, chalk);
}

void TestWhiteChalk::theLayoutKeepsItsPlaces_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("kind");
    // The canvas, 太字 赤, 細字 消しゴム and 終了, where the board has always put them.
    QTest::addColumn<QList<QRect>>("places");
    QTest::newRow("window") << "1920x1080" << int(Kind::window)
                            << QList<QRect>{{8, 48, 806, 630}, {560, 8, 57, 17},
                                            {680, 24, 81, 17}, {752, 8, 57, 33}};
    QTest::newRow("full screen 16:9") << "1920x1080" << int(Kind::fullScreen)
                                      << QList<QRect>{{326, 75, 1268, 991}, {1194, 13, 90, 26},
                                                      {1383, 38, 127, 26}, {1496, 13, 90, 51}};
    QTest::newRow("full screen 4:3") << "1600x1200" << int(Kind::fullScreen)
                                     << QList<QRect>{{18, 84, 1408, 1101}, {982, 14, 100, 30},
                                                     {1192, 42, 141, 30}, {1318, 14, 99, 58}};
    QTest::newRow("page 1024x768") << "1024x768" << int(Kind::page)
                                   << QList<QRect>{{9, 54, 902, 705}, {626, 9, 64, 19},
                                                   {760, 27, 91, 19}, {841, 9, 63, 37}};
    // Upright, the layout's controls stand above the canvas at a finger's
    // size and the command bar below it, the white pens in its rows.
    QTest::newRow("page 768x1024") << "768x1024" << int(Kind::page)
                                   << QList<QRect>{{7, 257, 754, 589}, {503, 115, 48, 55},
                                                   {671, 186, 90, 55}, {705, 44, 56, 55}};
}

// Beside the layout on the command bar, a finger's size, over nothing; the
// layout's controls where they stood before the white pens were there.
void TestWhiteChalk::theLayoutKeepsItsPlaces()
{
    QFETCH(QString, screen);
    QFETCH(int, kind);
    QFETCH(QList<QRect>, places);
    auto board = present(screen, Kind(kind));
    QVERIFY(board->ready);
    const Controls &c = board->c();
    const QList<QWidget *> layout{c.canvas, c.penButtons[4], c.penButtons[3], c.quitButton};
    for (qsizetype i = 0; i < layout.size(); ++i)
        QCOMPARE(layout[i]->geometry(), places[i]);

    const int finger = Kind(kind) == Kind::window ? 24 : 44;
    for (const QString &pen : {thick, thin}) {
        QToolButton *button = barButton(board->form, pen);
        QVERIFY2(button, qPrintable(pen));
        const QRect at = onScreen(button);
        QVERIFY(board->form.screen()->geometry().contains(at));
        QVERIFY(at.width() >= finger && at.height() >= finger);
        for (const ControlPlacement &placed : c.layout)
            QVERIFY2(!at.intersects(onScreen(placed.control)), qPrintable(pen));
        for (const QToolButton *other : board->form.findChildren<QToolButton *>())
            QVERIFY(other == button || !other->isVisible() || !at.intersects(onScreen(other)));
    }
    // Every command the bar showed before still shows.
    for (const char *caption : {"元に戻す", "やり直し", "長さと比", "方眼に合わせる", "コピー",
                                "画像を保存…", "開く…", "メニュー"}) {
        bool shown = false;
        for (const QToolButton *button : board->form.findChildren<QToolButton *>())
            shown = shown || (button->isVisible() && button->text() == QString::fromUtf8(caption));
        QVERIFY2(shown, caption);
    }
}

QTEST_MAIN(TestWhiteChalk)
#include "test_white_chalk.moc"
