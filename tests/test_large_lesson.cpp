// A lesson at the size that only a long year of writing reaches: its writing
// is drawn, and its picture made, in pieces, and the board answers meanwhile.

#include "support/AnsweringDialogs.h"
#include "support/BoardCommand.h"
#include "support/ShownBoard.h"
#include "support/ShownPixels.h"

#include "app/BoardPicture.h"
#include "app/History.h"
#include "app/Lesson.h"
#include "app/LessonFile.h"
#include "app/Presentation.h"
#include "app/WorkProgress.h"
#include "scene/Canvas.h"
#include "widgets/OptionButton.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

constexpr int segments = 100'000;

// Strokes of 50 segments all over the board, in the three pens.
Lesson heavyLesson(const BoardWindow &board)
{
    Lesson lesson = board.lesson();
    const QColor colors[] = {QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 0, 255)};
    for (int stroke = 0; stroke < segments / 50; ++stroke) {
        QPointF at(20 + (stroke * 37) % 760, 20 + (stroke * 53) % 590);
        for (int i = 0; i < 50; ++i) {
            const QPointF to = at + QPointF((i * 7) % 9 - 4, (i * 5) % 9 - 4);
            lesson.writing.push_back({at, to, 3, colors[stroke % 3]});
            at = to;
        }
    }
    return lesson;
}

bool busy()
{
    return QApplication::overrideCursor() &&
           QApplication::overrideCursor()->shape() == Qt::BusyCursor;
}

// Until the busy cursor goes; whether the board's events were answered
// before it went.
bool answeredUntilDone()
{
    bool answered = false;
    QTimer::singleShot(0, [&] { answered = busy(); });
    return QTest::qWaitFor([] { return !busy(); }, 60'000) && answered;
}

} // namespace

class TestLargeLesson : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void eachStepLeavesTheBoardAnswering_data();
    void eachStepLeavesTheBoardAnswering();
    void writingShowsAtOnceWhileTheLessonIsDrawn();
    void nothingNewIsTakenWhileAPictureIsMade();
    void progressShowsBeyondHalfASecond();
};

void TestLargeLesson::cleanup()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void TestLargeLesson::eachStepLeavesTheBoardAnswering_data()
{
    QTest::addColumn<QString>("step");
    QTest::newRow("open") << "open";
    QTest::newRow("full screen") << "full screen";
    QTest::newRow("copy") << "copy";
    QTest::newRow("save") << "save";
}

// The busy cursor while the step goes on, the board's events answered, and
// at its end what a step done in one go would give.
void TestLargeLesson::eachStepLeavesTheBoardAnswering()
{
    QFETCH(QString, step);
    ShownBoard b;
    const Lesson lesson = heavyLesson(b.form);
    QTemporaryDir folder;
    auto dialogs = std::make_unique<SavingTo>();
    SavingTo &saving = *dialogs;
    saving.path = folder.filePath(QStringLiteral("heavy.png"));
    b.form.setSaveDialogs(std::move(dialogs));
    QGuiApplication::clipboard()->clear();

    if (step == "open") {
        b.form.openLesson(lesson);
    } else {
        b.form.openLesson(lesson);
        QVERIFY(QTest::qWaitFor([] { return !busy(); }, 60'000));
        if (step == "full screen")
            b.form.presentation().enterFullScreen();
        else if (step == "copy")
            boardCommand(b.form, QStringLiteral("コピー"))->trigger();
        else
            boardCommand(b.form, QStringLiteral("画像を保存…"))->trigger();
    }
    // Busy from the first paint of the step, or from the step itself.
    QVERIFY(QTest::qWaitFor(busy, 5'000));
    QVERIFY(answeredUntilDone());

    if (step == "open" || step == "full screen") {
        QTest::qWait(50);
        const auto difference = ShownPixels::between(ShownPixels::asShown(b.form),
                                                     ShownPixels::paintedAfresh(b.form));
        QVERIFY2(difference.none(), qPrintable(difference.describe()));
        QCOMPARE(b.form.lesson().writing.size(), std::size_t(segments));
        // Drawn in pieces, the same pixels as drawn in one go.
        const Canvas &canvas = *b.c().canvas;
        const QImage inPieces = canvas.writingPicture();
        QVERIFY(!inPieces.isNull());
        DrawingLayer inOneGo(QSize(Canvas::width, Canvas::height), QColor(0, 128, 0));
        inOneGo.setResolution(inPieces.devicePixelRatio());
        inOneGo.show(lesson.writing);
        QVERIFY(inOneGo.image() == inPieces);
    } else if (step == "copy") {
        const QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(copied.size(), QSize(1612, 1260));
        QCOMPARE(copied.convertToFormat(QImage::Format_RGB32),
                 boardPicture(*b.c().canvas).convertToFormat(QImage::Format_RGB32));
    } else {
        QCOMPARE(saving.failures, QStringList());
        const ReadLesson saved = LessonFile::readFile(saving.path);
        QVERIFY2(saved.lesson.has_value(), qPrintable(saved.failure));
        QCOMPARE(saved.lesson->writing.size(), std::size_t(segments));
        QVERIFY(saved.lesson->writing == lesson.writing);
        QVERIFY(b.form.history().isKept());
    }
}

// The teacher who writes while a lesson's writing is drawn sees the stroke
// at once, and it stays on the board when the rest is drawn.
void TestLargeLesson::writingShowsAtOnceWhileTheLessonIsDrawn()
{
    ShownBoard b;
    QVERIFY(b.enter(Mode::memo));
    b.form.openLesson(heavyLesson(b.form));
    QVERIFY(b.enter(Mode::memo));
    QVERIFY(QTest::qWaitFor(busy, 5'000));
    // Thick red, across the board's lower edge where the lesson wrote nothing.
    b.driver.click(b.c().penButtons[4]);
    b.driver.drag(QPointF(100, 622), QPointF(700, 622), 6);
    QVERIFY(busy());
    const QImage shown = b.driver.canvasImage();
    const qreal ratio = shown.devicePixelRatio();
    QCOMPARE(QColor(shown.pixel((QPointF(400, 622) * ratio).toPoint())), QColor(255, 0, 0));
    QVERIFY(QTest::qWaitFor([] { return !busy(); }, 60'000));
    QTest::qWait(50);
    QCOMPARE(QColor(b.driver.canvasImage().pixel((QPointF(400, 622) * ratio).toPoint())),
             QColor(255, 0, 0));
    const auto difference =
        ShownPixels::between(ShownPixels::asShown(b.form), ShownPixels::paintedAfresh(b.form));
    QVERIFY2(difference.none(), qPrintable(difference.describe()));
    QVERIFY(b.form.lesson().writing.size() > std::size_t(segments));
}

// What the picture shows is the board when the command was given.
void TestLargeLesson::nothingNewIsTakenWhileAPictureIsMade()
{
    ShownBoard b;
    b.form.openLesson(heavyLesson(b.form));
    QVERIFY(QTest::qWaitFor([] { return !busy(); }, 60'000));
    QVERIFY(b.enter(Mode::memo));
    boardCommand(b.form, QStringLiteral("コピー"))->trigger();
    QVERIFY(busy());
    b.driver.drag(QPointF(100, 622), QPointF(700, 622), 6);
    QTest::keyClick(&b.form, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(QTest::qWaitFor([] { return !busy(); }, 60'000));
    QCOMPARE(b.form.lesson().writing.size(), std::size_t(segments));
    QCOMPARE(b.form.mode(), Mode::memo);
}

void TestLargeLesson::progressShowsBeyondHalfASecond()
{
    ShownBoard b;
    auto progress = std::make_unique<WorkProgress>(b.form, QStringLiteral("保存する画像を作っています…"));
    QVERIFY(busy());
    progress->advance(0.2);
    QVERIFY(!progress->notice());
    QTest::qWait(600);
    progress->advance(0.5);
    QFrame *notice = progress->notice();
    QVERIFY(notice && notice->isVisible());
    QCOMPARE(notice->findChild<QLabel *>()->text(), QStringLiteral("保存する画像を作っています…"));
    QCOMPARE(notice->findChild<QProgressBar *>()->value(), 50);
    // Within the board, at its foot.
    QVERIFY(b.form.rect().contains(notice->geometry()));
    QVERIFY(notice->geometry().center().y() > b.form.height() * 3 / 4);
    progress.reset();
    QVERIFY(!busy());
    QVERIFY(!b.form.findChild<QFrame *>(QStringLiteral("workProgress")));
}

QTEST_MAIN(TestLargeLesson)
#include "test_large_lesson.moc"
