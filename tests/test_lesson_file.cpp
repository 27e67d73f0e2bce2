#include "scene/StraightLinesView.h"
#include "AnsweringDialogs.h"
#include "BoardDescription.h"
#include "SpecialFiles.h"
#include "PictureDifference.h"
#include "ShownBoard.h"

#include "app/BoardCommands.h"
#include "app/BoardPicture.h"
#include "app/BoardWindow.h"
#include "app/History.h"
#include "app/Lesson.h"
#include "app/LessonFile.h"
#include "app/Notice.h"
#include "app/PngText.h"
#include "scene/FigureView.h"
#include "platform/OpenDialogs.h"
#include "platform/SaveDialogs.h"
#include "tools/MemoPen.h"
#include "tools/StraightLines.h"
#include "scene/Canvas.h"
#include "scene/CanvasLine.h"
#include "model/Palette.h"
#include "widgets/OptionButton.h"
#include "scene/PictureObject.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>

namespace {

struct Dialogs
{
    SavingTo *save;
    OpeningFrom *open;
};

Dialogs answer(BoardWindow &form)
{
    auto save = std::make_unique<SavingTo>();
    auto open = std::make_unique<OpeningFrom>();
    Dialogs dialogs{save.get(), open.get()};
    form.setSaveDialogs(std::move(save));
    form.setOpenDialogs(std::move(open));
    return dialogs;
}

// The board's state, what the canvas shows and the picture a copy would take.
struct Seen
{
    BoardDescription board;
    QImage shown;
    QImage picture;
};

Seen see(ShownBoard &b)
{
    QCoreApplication::processEvents();
    return {BoardDescription(b.form, BoardScope::shown), b.driver.canvasImage(),
            boardPicture(*b.c().canvas)};
}

#define EXPECT_SEEN(actual, expected)                                                              \
    do {                                                                                           \
        const Seen seen_ = (actual);                                                               \
        const Seen expected_ = (expected);                                                         \
        EXPECT_SAME_BOARD(seen_.board, expected_.board);                                           \
        QString difference_ = pictureDifference(seen_.shown, expected_.shown);                     \
        QVERIFY2(difference_.isEmpty(), qPrintable("shown: " + difference_));                      \
        difference_ = pictureDifference(seen_.picture, expected_.picture);                         \
        QVERIFY2(difference_.isEmpty(), qPrintable("picture: " + difference_));                    \
    } while (false)

void saveKey(ShownBoard &b)
{
    QTest::keyClick(&b.form, Qt::Key_S, Qt::ControlModifier);
}

void openKey(ShownBoard &b)
{
    QTest::keyClick(&b.form, Qt::Key_O, Qt::ControlModifier);
}

// Every board the lesson file must keep, drawn as a teacher draws it.
using Drawing = std::function<void(ShownBoard &)>;

// The pen, by its button or, for a white pen, by its entry in the menu.
void choosePen(ShownBoard &b, int pen)
{
    if (pen < 8) {
        b.driver.click(b.c().penButtons[static_cast<std::size_t>(pen)]);
        return;
    }
    const QString white = pen == 8 ? QStringLiteral("細字 白") : QStringLiteral("太字 白");
    QAction *entry = nullptr;
    for (QAction *action : b.form.commands().menu()->actions())
        if (action->text() == white)
            entry = action;
    QVERIFY(entry && entry->isEnabled());
    entry->trigger();
}

void writeWithEveryPen(ShownBoard &b)
{
    QVERIFY(b.enter(Mode::memo));
    for (int pen = 0; pen < 10; ++pen) {
        choosePen(b, pen);
        const double y = 120.37 + 47.5 * pen;
        b.driver.drag({480.25, y}, {720.125, y + 17.0625}, 9);
    }
    // A dot: a press and release with no move.
    b.driver.click(b.c().penButtons[1]);
    b.driver.press({700.5, 600.5});
    b.driver.release({700.5, 600.5});
}

void layLinesAndGrid(ShownBoard &b)
{
    for (int colour : {0, 1, 2}) {
        QVERIFY(b.enter(Mode::lines));
        b.driver.click(b.c().lineColorButtons[static_cast<std::size_t>(colour)]);
        b.driver.drag({60.5 + 90 * colour, 80.25}, {700.75, 610.5 - 40 * colour}, 5);
    }
    QVERIFY(b.enter(Mode::figure));
    b.driver.click(b.c().slotBoxes[1]); // the middle line taken away again
    b.driver.click(b.c().gridButton);
}

void moveTheFigure(ShownBoard &b)
{
    b.driver.dragFromRest({400, 125}, {455.5, 131.25}); // ℓ's top end
    b.driver.dragFromRest({30, 275}, {30, 240.75});     // p
    b.driver.dragFromRest({30, 350}, {30, 391.5});      // q
    b.driver.dragFromRest({325, 370}, {511.25, 372});   // the copy of m
    b.driver.clickObject(b.form.figureView().items().ell.namePicture);
    b.driver.clickObject(b.form.figureView().items().m.namePicture);
}

void addBoardRows()
{
    QTest::addColumn<Drawing>("draw");
    QTest::newRow("the initial board") << Drawing([](ShownBoard &) {});
    QTest::newRow("the figure moved, extensions, the copy") << Drawing(moveTheFigure);
    QTest::newRow("writing in every pen and eraser") << Drawing(writeWithEveryPen);
    QTest::newRow("straight lines and the grid") << Drawing(layLinesAndGrid);
    QTest::newRow("all of it") << Drawing([](ShownBoard &b) {
        moveTheFigure(b);
        layLinesAndGrid(b);
        writeWithEveryPen(b);
        b.driver.dragFromRest({250, 125}, {180.5, 119.75}); // m's top end, the copy with it
    });
}

// A valid lesson file of a board with some of everything.
QByteArray someLessonFile()
{
    ShownBoard b;
    moveTheFigure(b);
    layLinesAndGrid(b);
    writeWithEveryPen(b);
    return LessonFile::picture(boardPicture(*b.c().canvas), b.form.lesson());
}

QByteArray plainPng()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return png;
}

QByteArray withLessonText(const QByteArray &text)
{
    return PngText::withText(plainPng(), "heikousen lesson", text);
}

// The text of a valid lesson, with one part replaced.
QByteArray lessonTextWith(const QByteArray &from, const QByteArray &to)
{
    ShownBoard b;
    QByteArray text = lessonText(b.form.lesson());
    Q_ASSERT(text.contains(from));
    return text.replace(from, to);
}

// A lesson file whose straight lines are these entries of its "lines".
QByteArray withLines(const QByteArray &entries)
{
    return withLessonText(lessonTextWith("\"lines\":[]", "\"lines\":[" + entries + "]"));
}

} // namespace

// A saved picture is also the lesson: opened again, through the menu's
// command, its key, a drop on the window or the program's argument, it is
// the board as it was saved, in state and in pixels, as one step that undo
// takes back. Any other file is told as such and leaves the board alone.
class TestLessonFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void saveThenOpenGivesTheSameBoard_data() { addBoardRows(); }
    void saveThenOpenGivesTheSameBoard();
    void openIsOneStepThatUndoTakesBack();
    void aSlotTickedOnAnOpenedLessonIsSavedAndOpens();
    void aLineSavedBlackOpensRed();
    void aDroppedFileOpens();
    void badFilesAreToldAndLeaveTheBoard_data();
    void badFilesAreToldAndLeaveTheBoard();
    void notARegularFileIsRefusedAtOnce_data();
    void notARegularFileIsRefusedAtOnce();
    void aNameThatIsNotUtf8Opens_data();
    void aNameThatIsNotUtf8Opens();
    void mutatedFilesNeverCrashOrGiveAnUnsoundBoard();
    void writingBeyondTheBoundIsSavedAsAPictureAndTold();

private:
    QTemporaryDir folder;
    QString path(const QString &name) const { return folder.filePath(name); }
};

void TestLessonFile::init()
{
    QVERIFY(folder.isValid());
}

void TestLessonFile::saveThenOpenGivesTheSameBoard()
{
    QFETCH(Drawing, draw);
    const QString file = path(QStringLiteral("lesson.png"));
    Seen saved;
    {
        ShownBoard teacher;
        Dialogs dialogs = answer(teacher.form);
        draw(teacher);
        QVERIFY(QTest::qWaitForWindowActive(&teacher.form));
        saved = see(teacher);
        dialogs.save->path = file;
        saveKey(teacher);
        QCOMPARE(dialogs.save->failures, QStringList());
    }
    // The file is the picture any program shows.
    QImage inFile(file);
    QVERIFY(!inFile.isNull());
    QVERIFY2(pictureDifference(inFile.convertToFormat(saved.picture.format()), saved.picture)
                 .isEmpty(),
             "the file's picture is not the board's");

    // Opened on a board that was used since, it is the board as saved.
    ShownBoard pupil;
    Dialogs dialogs = answer(pupil.form);
    writeWithEveryPen(pupil);
    QVERIFY(QTest::qWaitForWindowActive(&pupil.form));
    dialogs.open->path = file;
    openKey(pupil);
    QCOMPARE(pupil.form.findChildren<Notice *>().size(), 0);
    QCOMPARE(pupil.form.mode(), Mode::figure);
    EXPECT_SEEN(see(pupil), saved);
}

void TestLessonFile::openIsOneStepThatUndoTakesBack()
{
    const QString file = path(QStringLiteral("undo.png"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(someLessonFile());
    out.close();

    ShownBoard b;
    Dialogs dialogs = answer(b.form);
    b.driver.dragFromRest({30, 350}, {30, 420.5}); // q
    QVERIFY(b.enter(Mode::memo));
    b.driver.drag({100, 600}, {300, 610});
    const Seen before = see(b);
    dialogs.open->path = file;
    openKey(b);
    const Seen opened = see(b);
    QVERIFY(opened.board != before.board);

    QTest::keyClick(&b.form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_SEEN(see(b), before);
    QTest::keyClick(&b.form, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_SEEN(see(b), opened);
}

// A box ticked with no line drawn keeps its slot's line parked, in the
// colour the board gave it. On a board opened from a lesson, which keeps no
// unticked slot, that colour must still be one that a lesson can hold.
void TestLessonFile::aSlotTickedOnAnOpenedLessonIsSavedAndOpens()
{
    const QString file = path(QStringLiteral("ticked.png"));
    ShownBoard b;
    Dialogs dialogs = answer(b.form);
    QVERIFY(QTest::qWaitForWindowActive(&b.form));
    dialogs.save->path = file;
    dialogs.open->path = file;
    saveKey(b);
    openKey(b);
    b.driver.click(b.c().slotBoxes[1]);
    QVERIFY(b.c().slotBoxes[1]->isChecked());
    const Seen ticked = see(b);
    saveKey(b);
    QCOMPARE(dialogs.save->failures, QStringList());

    openKey(b);
    QCOMPARE(b.form.findChildren<Notice *>().size(), 0);
    EXPECT_SEEN(see(b), ticked);
}

// Before unnamed slots were read red, such a tick laid a line that was saved
// black; those lessons open, the line red as a new board lays it.
void TestLessonFile::aLineSavedBlackOpensRed()
{
    const QString file = path(QStringLiteral("black.png"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(withLines("{\"color\":\"#000000\",\"from\":[0,300],\"slot\":2,\"to\":[700,300]}"));
    out.close();

    ShownBoard b;
    Dialogs dialogs = answer(b.form);
    dialogs.open->path = file;
    openKey(b);
    QCOMPARE(b.form.findChildren<Notice *>().size(), 0);
    QVERIFY(b.c().slotBoxes[1]->isChecked());
    QCOMPARE(b.form.linesView().slotLines()[1]->color(), BoardColors::red);
}

void TestLessonFile::aDroppedFileOpens()
{
    const QString file = path(QStringLiteral("dropped.png"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(someLessonFile());
    out.close();

    ShownBoard expected;
    expected.form.openLessonFile(file);

    ShownBoard b;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    const QPoint at = b.c().canvas->geometry().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&b.form, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&b.form, &drop);
    QVERIFY(drop.isAccepted());
    EXPECT_SEEN(see(b), see(expected));
}

void TestLessonFile::badFilesAreToldAndLeaveTheBoard_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("told");
    const QByteArray good = someLessonFile();
    const QString damaged = QStringLiteral("ファイルが壊れているか、途中で切れています。");
    const QString wrongFigure = QStringLiteral("板書の情報のうち、図が正しくありません。");

    QTest::newRow("empty") << QByteArray() << QStringLiteral("PNG 形式の画像ではありません。");
    QTest::newRow("text") << QByteArray("p = 275\n") << QStringLiteral("PNG 形式の画像ではありません。");
    QTest::newRow("a picture without the board")
        << plainPng() << QStringLiteral("この画像には板書の情報がありません");
    QTest::newRow("cut in the picture") << good.first(good.size() * 3 / 4) << damaged;
    QTest::newRow("cut in the lesson") << good.first(200) << damaged;
    QTest::newRow("no end chunk") << good.first(good.size() - 12) << damaged;
    QByteArray flipped = good;
    flipped[100] = static_cast<char>(flipped[100] ^ 0x20);
    QTest::newRow("a byte of the lesson changed") << flipped << damaged;
    QByteArray huge = good;
    huge[33] = '\x7f'; // the lesson chunk's length, far beyond the file
    QTest::newRow("a length beyond the file") << huge << damaged;
    QTest::newRow("not JSON") << withLessonText("{\"format\": \"heikousen-lesson\", ")
                              << QStringLiteral("板書の情報が壊れています。");
    QTest::newRow("another format")
        << withLessonText(lessonTextWith("heikousen-lesson", "other")) << QStringLiteral("板書の情報が壊れています。");
    QTest::newRow("a later version")
        << withLessonText(lessonTextWith("\"version\":1", "\"version\":2"))
        << QStringLiteral("この板書は新しい版のプログラムで保存されたため、開けません（形式 2）。");
    QTest::newRow("a number out of reach")
        << withLessonText(lessonTextWith("\"p\":275", "\"p\":1e7")) << wrongFigure;
    QTest::newRow("a number too large for a double")
        << withLessonText(lessonTextWith("\"p\":275", "\"p\":1e999"))
        << QStringLiteral("板書の情報が壊れています。");
    QTest::newRow("a number as text")
        << withLessonText(lessonTextWith("\"p\":275", "\"p\":\"NaN\"")) << wrongFigure;
    QTest::newRow("a missing number")
        << withLessonText(lessonTextWith("\"p\":275,", "")) << wrongFigure;
    QTest::newRow("a transversal with its ends level")
        << withLessonText(lessonTextWith("\"bottom\":[100,575]", "\"bottom\":[100,125]"))
        << wrongFigure;
    const QString wrongLines = QStringLiteral("板書の情報のうち、直線が正しくありません。");
    const QByteArray line = "{\"color\":\"#ffffff\",\"from\":[0,0],\"slot\":%1,\"to\":[9,9]}";
    QTest::newRow("slot 6")
        << withLines(QByteArray(line).replace("%1", "6"))
        << wrongLines;
    QTest::newRow("slot 1 twice")
        << withLines(QByteArray(line).replace("%1", "1") + "," + QByteArray(line).replace("%1", "1"))
        << wrongLines;
    QTest::newRow("a colour by name")
        << withLines(QByteArray(line).replace("%1", "2").replace("#ffffff", "red"))
        << wrongLines;
    QTest::newRow("a line in a colour no button gives")
        << withLines(QByteArray(line).replace("%1", "2").replace("#ffffff", "#123456"))
        << wrongLines;
    // Only the board's own pens: any other colour or width would be drawn with
    // a dot picture of its own, which the board keeps.
    QTest::newRow("a pen in a colour the board has not")
        << withLessonText(lessonTextWith(
               "\"writing\":[]", "\"writing\":[{\"color\":\"#123456\",\"points\":[1,2,3,4],\"width\":3}]"))
        << QStringLiteral("板書の情報のうち、書き込みが正しくありません。");
    // The figure's white is the straight lines' and no pen's.
    QTest::newRow("a pen in the figure's white")
        << withLessonText(lessonTextWith(
               "\"writing\":[]", "\"writing\":[{\"color\":\"#ffffff\",\"points\":[1,2,3,4],\"width\":3}]"))
        << QStringLiteral("板書の情報のうち、書き込みが正しくありません。");
    QTest::newRow("a white pen of a width the board has not")
        << withLessonText(lessonTextWith(
               "\"writing\":[]", "\"writing\":[{\"color\":\"#e1e1e1\",\"points\":[1,2,3,4],\"width\":10}]"))
        << QStringLiteral("板書の情報のうち、書き込みが正しくありません。");
    QTest::newRow("a pen of a width the board has not")
        << withLessonText(lessonTextWith(
               "\"writing\":[]", "\"writing\":[{\"color\":\"#ff0000\",\"points\":[1,2,3,4],\"width\":7}]"))
        << QStringLiteral("板書の情報のうち、書き込みが正しくありません。");
    QTest::newRow("a stroke of one point")
        << withLessonText(lessonTextWith(
               "\"writing\":[]", "\"writing\":[{\"color\":\"#ff0000\",\"points\":[1,2],\"width\":3}]"))
        << QStringLiteral("板書の情報のうち、書き込みが正しくありません。");
    QTest::newRow("a pen of no width")
        << withLessonText(lessonTextWith(
               "\"writing\":[]", "\"writing\":[{\"color\":\"#ff0000\",\"points\":[1,2,3,4],\"width\":0}]"))
        << QStringLiteral("板書の情報のうち、書き込みが正しくありません。");

    // One segment more than the bound.
    QByteArray points = "0,0";
    for (std::size_t i = 0; i <= LessonBounds::segments; ++i)
        points += ",1,1";
    QTest::newRow("more segments than the bound")
        << withLessonText(lessonTextWith(
               "\"writing\":[]",
               "\"writing\":[{\"color\":\"#ff0000\",\"points\":[" + points + "],\"width\":3}]"))
        << QStringLiteral("書き込みが多すぎます（200,000 本まで）。");
    QTest::newRow("a lesson larger than the bound")
        << withLessonText(QByteArray(LessonBounds::textBytes + 1, ' '))
        << QStringLiteral("板書の情報が大きすぎます（8 MB まで）。");
}

void TestLessonFile::badFilesAreToldAndLeaveTheBoard()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, told);
    const QString name = path(QStringLiteral("bad.png"));
    QFile out(name);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(file);
    out.close();

    ShownBoard b;
    Dialogs dialogs = answer(b.form);
    b.driver.dragFromRest({30, 350}, {30, 420.5}); // q
    QVERIFY(b.enter(Mode::memo));
    b.driver.drag({100, 600}, {300, 610});
    const Seen before = see(b);
    const int steps = b.form.history().stack().count();
    dialogs.open->path = name;
    openKey(b);

    const QList<Notice *> notices = b.form.findChildren<Notice *>();
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.front()->text(), QStringLiteral("「bad.png」を開けませんでした。\n") + told);
    EXPECT_SEEN(see(b), before);
    QCOMPARE(b.form.history().stack().count(), steps);
}

namespace {

void drop(BoardWindow &form, const QUrl &url)
{
    QMimeData data;
    data.setUrls({url});
    const QPoint at = form.controls().canvas->geometry().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &enter);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &dropped);
}

} // namespace

void TestLessonFile::notARegularFileIsRefusedAtOnce_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("dropped");
    static const SpecialFiles files;
    for (const SpecialFiles::Entry &file : files.entries()) {
        QTest::addRow("%s, opened", qPrintable(file.name)) << file.path << file.reason << false;
        QTest::addRow("%s, dropped", qPrintable(file.name)) << file.path << file.reason << true;
    }
}

// Through "開く…" and a drop: nothing waits on a pipe or a device, and the
// board and its history stay as they were.
void TestLessonFile::notARegularFileIsRefusedAtOnce()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);
    QFETCH(bool, dropped);
    ShownBoard b;
    Dialogs dialogs = answer(b.form);
    QVERIFY(b.enter(Mode::memo));
    b.driver.drag({100, 600}, {300, 610});
    const Seen before = see(b);
    const int steps = b.form.history().stack().count();
    if (dropped) {
        drop(b.form, QUrl::fromLocalFile(file));
    } else {
        dialogs.open->path = file;
        openKey(b);
    }
    const QList<Notice *> notices = b.form.findChildren<Notice *>();
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.front()->text(),
             QStringLiteral("「%1」を開けませんでした。\n%2").arg(QFileInfo(file).fileName(), reason));
    EXPECT_SEEN(see(b), before);
    QCOMPARE(b.form.history().stack().count(), steps);
}

void TestLessonFile::aNameThatIsNotUtf8Opens_data()
{
    QTest::addColumn<bool>("dropped");
    QTest::newRow("dropped") << true;
    QTest::newRow("chosen in the dialog, which shows the name decoded") << false;
}

// 平行線.png in Shift_JIS: the drop's URL carries the name's bytes; the
// dialog's name, decoded with replacement characters, is found again in its
// folder.
void TestLessonFile::aNameThatIsNotUtf8Opens()
{
    QFETCH(bool, dropped);
    const QByteArray name = QFile::encodeName(folder.path()) + '/' + shiftJisName;
    QVERIFY(writeNamedFile(name, someLessonFile()));
    ShownBoard expected;
    const QString lessonPath = path(QStringLiteral("same.png"));
    {
        QFile same(lessonPath);
        QVERIFY(same.open(QIODevice::WriteOnly));
        same.write(someLessonFile());
    }
    expected.form.openLessonFile(lessonPath);

    ShownBoard b;
    if (dropped) {
        drop(b.form, QUrl::fromEncoded("file://" + name.toPercentEncoding("/")));
    } else {
        Dialogs dialogs = answer(b.form);
        dialogs.open->path = QFile::decodeName(name);
        QVERIFY(dialogs.open->path.contains(QChar::ReplacementCharacter));
        openKey(b);
    }
    QCOMPARE(b.form.findChildren<Notice *>().size(), 0);
    EXPECT_SEEN(see(b), see(expected));
}

namespace {

// The board's eight pens and erasers as a teacher sees them, written out
// here so that the check does not share the reader's own.
bool aPenOfTheBoard(const QColor &color, double width)
{
    const std::pair<QColor, double> pens[] = {
        {BoardColors::red, 3},   {BoardColors::yellow, 3}, {BoardColors::blue, 3},
        {BoardColors::board, 10}, {BoardColors::red, 6},   {BoardColors::yellow, 6},
        {BoardColors::blue, 6},   {BoardColors::board, 20}};
    return std::any_of(std::begin(pens), std::end(pens),
                       [&](const auto &pen) { return pen.first == color && pen.second == width; });
}

// Whether every number of the lesson is one the board can show.
bool sound(const Lesson &lesson)
{
    const auto inReach = [](double n) {
        return std::isfinite(n) && std::abs(n) <= LessonBounds::reach;
    };
    const FigureState &s = lesson.board.figure.state;
    for (double n : {s.pY, s.qY, s.rY, s.ell.topX, s.ell.topY, s.ell.bottomX, s.ell.bottomY,
                     s.m.topX, s.m.topY, s.m.bottomX, s.m.bottomY, s.copy.shift})
        if (!inReach(n))
            return false;
    if (s.ell.bottomY - s.ell.topY < 1 || s.m.bottomY - s.m.topY < 1)
        return false;
    for (const QLineF &ends : lesson.board.lines.ends)
        for (double n : {ends.x1(), ends.y1(), ends.x2(), ends.y2()})
            if (!inReach(n))
                return false;
    if (lesson.writing.size() > LessonBounds::segments)
        return false;
    for (const MemoSegment &segment : lesson.writing)
        if (!inReach(segment.from.x()) || !inReach(segment.from.y()) || !inReach(segment.to.x())
            || !inReach(segment.to.y()) || !aPenOfTheBoard(segment.color, segment.width))
            return false;
    return true;
}

// One mutation of the bytes: a byte changed, bytes cut out or put in, a run
// repeated, or the end cut off.
QByteArray mutated(QByteArray bytes, QRandomGenerator &random)
{
    const int edits = 1 + random.bounded(4);
    for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
        const auto at = static_cast<qsizetype>(random.bounded(static_cast<int>(bytes.size())));
        switch (random.bounded(5)) {
        case 0:
            bytes[at] = static_cast<char>(random.bounded(256));
            break;
        case 1:
            bytes.remove(at, 1 + random.bounded(16));
            break;
        case 2:
            bytes.insert(at, QByteArray(1 + random.bounded(16), static_cast<char>(random.bounded(256))));
            break;
        case 3:
            bytes.insert(at, bytes.mid(random.bounded(static_cast<int>(bytes.size())), 1 + random.bounded(64)));
            break;
        default:
            bytes.truncate(at);
        }
    }
    return bytes;
}

} // namespace

// Seeded mutations of a lesson file, and of its text put back in a whole file
// (so that they get past the checksums to the reader of the lesson). Run under
// the sanitizers in CI: nothing crashes, hangs or leaks, and whatever is read
// is a board the board can show.
void TestLessonFile::mutatedFilesNeverCrashOrGiveAnUnsoundBoard()
{
    const QByteArray good = someLessonFile();
    ShownBoard b;
    const QByteArray text = lessonText(b.form.lesson());
    QRandomGenerator random(26);
    int read = 0;
    for (int i = 0; i < 1500; ++i) {
        const QByteArray file = i % 2 ? mutated(good, random) : withLessonText(mutated(text, random));
        const ReadLesson lesson = LessonFile::read(file);
        QVERIFY2(lesson.lesson.has_value() != !lesson.failure.isEmpty(), qPrintable(QString::number(i)));
        if (!lesson.lesson)
            continue;
        QVERIFY2(sound(*lesson.lesson), qPrintable(QString::number(i)));
        // Now and then one is put on the board, and undone.
        if (read++ % 25 == 0) {
            b.form.openLesson(*lesson.lesson);
            QTest::keyClick(&b.form, Qt::Key_Z, Qt::ControlModifier);
        }
    }
    QVERIFY(read > 0);
}

// A board that the reader would refuse is never written as a lesson: the
// picture alone is saved, and the teacher is told.
void TestLessonFile::writingBeyondTheBoundIsSavedAsAPictureAndTold()
{
    ShownBoard b;
    Dialogs dialogs = answer(b.form);
    Lesson lesson = b.form.lesson();
    for (std::size_t i = 0; i <= LessonBounds::segments; ++i) {
        const double x = 100 + static_cast<double>(i % 600);
        lesson.writing.push_back({{x, 600}, {x, 601}, 3, QColor(255, 0, 0)});
    }
    b.form.openLesson(lesson);
    const QString file = path(QStringLiteral("dense.png"));
    dialogs.save->path = file;
    saveKey(b);
    // So much writing is drawn in pieces, between the board's events.
    QTRY_VERIFY_WITH_TIMEOUT(!QImage(file).isNull(), 30'000);
    QCOMPARE(dialogs.save->failures, QStringList());
    const QList<Notice *> notices = b.form.findChildren<Notice *>();
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.front()->text(),
             QStringLiteral("書き込みが多すぎるため、この画像を開いても板書には戻せません。"));
    QCOMPARE(LessonFile::readFile(file).failure, QStringLiteral("この画像には板書の情報がありません"));
}

QTEST_MAIN(TestLessonFile)
#include "test_lesson_file.moc"
