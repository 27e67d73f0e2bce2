#include "AnsweringDialogs.h"
#include "BoardDescription.h"
#include "ShownBoard.h"

#include "app/BoardWindow.h"
#include "app/LaunchOptions.h"
#include "app/LessonFile.h"
#include "app/PngText.h"
#include "app/Question.h"
#include "app/RecoveryCopy.h"
#include "platform/DesktopRecoveryStore.h"
#include "scene/Canvas.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A board that keeps its recovery copy in the test's folder.
struct RecoveringBoard
{
    explicit RecoveringBoard(const QString &folder)
    {
        auto kept = std::make_unique<DesktopRecoveryStore>(folder);
        store = kept.get();
        copy = std::make_unique<RecoveryCopy>(board.form, std::move(kept));
    }

    void stroke(double y = 200.5)
    {
        QVERIFY(board.enter(Mode::memo));
        board.driver.drag({300.5, y}, {420.5, y + 30}, 6);
    }
    // The board's own copy, once written.
    bool waitForCopy() { return QTest::qWaitFor([this] { return QFile::exists(store->copyPath()); }, 5000); }
    QByteArray lessonNow() const { return lessonText(board.form.lesson()); }

    ShownBoard board;
    DesktopRecoveryStore *store = nullptr;
    std::unique_ptr<RecoveryCopy> copy;
};

QByteArray lessonIn(const QString &path)
{
    const ReadLesson read = LessonFile::readFile(path);
    return read.lesson ? lessonText(*read.lesson) : QByteArray("unreadable: " + read.failure.toUtf8());
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// A lesson file of a stroke across the board, as a board would keep it.
QByteArray strokeLessonFile()
{
    Lesson lesson;
    lesson.board.figure = ShownBoard().form.lesson().board.figure;
    lesson.writing.push_back({{100.5, 100.5}, {500.5, 400.5}, 3, QColor(255, 0, 0)});
    lesson.board.gridOn = true;
    QImage picture(806, 630, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    return LessonFile::picture(picture, lesson);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

// The recovery copy: written once the board is still after a step, never
// in a hold, gone once the board is kept or ends cleanly; a copy left by a
// board that did not end cleanly offered back at the next start, one that
// cannot be read set aside.
class TestRecovery : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void copyFollowsTheSteps();
    void noCopyIsWrittenWhileAButtonIsHeld();
    void aKeptBoardHasNoCopy_data();
    void aKeptBoardHasNoCopy();
    void aLeftCopyIsOffered_data();
    void aLeftCopyIsOffered();
    void aRunningBoardsCopyIsNotOffered();
    void unreadableCopiesAreSetAside_data();
    void unreadableCopiesAreSetAside();
    void theLaunchOptionTurnsItOff();

private:
    std::unique_ptr<QTemporaryDir> folder;
};

void TestRecovery::init()
{
    folder = std::make_unique<QTemporaryDir>();
}

void TestRecovery::copyFollowsTheSteps()
{
    RecoveringBoard b(folder->path());
    QVERIFY(filesIn(folder->path()).isEmpty()); // a fresh board writes nothing
    b.stroke();
    QVERIFY(b.waitForCopy());
    QCOMPARE(lessonIn(b.store->copyPath()), b.lessonNow());
    QCOMPARE(LessonFile::readFile(b.store->copyPath()).lesson->writing.size(), std::size_t(6));

    b.board.driver.click(b.board.c().gridButton);
    QTRY_COMPARE_WITH_TIMEOUT(lessonIn(b.store->copyPath()), b.lessonNow(), 5000);
    QVERIFY(b.board.form.lesson().board.gridOn);

    // Undone back to the board as it opened, nothing is left to recover.
    QTest::keyClick(&b.board.form, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&b.board.form, Qt::Key_Z, Qt::ControlModifier);
    QTRY_VERIFY(filesIn(folder->path()).isEmpty());
}

// A step, then a press before the board has been still for its moment:
// the copy waits for the hold's end, which would otherwise be half in it.
void TestRecovery::noCopyIsWrittenWhileAButtonIsHeld()
{
    RecoveringBoard b(folder->path());
    QVERIFY(b.board.enter(Mode::memo));
    b.board.driver.click(b.board.c().gridButton);
    b.board.driver.press({300.5, 200.5});
    b.board.driver.move({350.5, 220.5});
    QTest::qWait(RecoveryCopy::stillMs * 2);
    QVERIFY(filesIn(folder->path()).isEmpty());
    b.board.driver.release({350.5, 220.5});
    QVERIFY(b.waitForCopy());
    QCOMPARE(lessonIn(b.store->copyPath()), b.lessonNow());
}

void TestRecovery::aKeptBoardHasNoCopy_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("saved") << "save";
    QTest::newRow("ended without saving") << "end";
}

void TestRecovery::aKeptBoardHasNoCopy()
{
    QFETCH(QString, how);
    RecoveringBoard b(folder->path());
    b.stroke();
    QVERIFY(b.waitForCopy());
    if (how == "save") {
        auto saving = std::make_unique<SavingTo>();
        QTemporaryDir pictures;
        saving->path = pictures.filePath("lesson.png");
        b.board.form.setSaveDialogs(std::move(saving));
        QTest::keyClick(&b.board.form, Qt::Key_S, Qt::ControlModifier);
    } else {
        b.board.driver.click(b.board.c().quitButton);
        QVERIFY(b.board.form.endQuestion());
        QPushButton *endWithoutSaving = b.board.form.endQuestion()->buttons()[1];
        QTest::mouseClick(endWithoutSaving, Qt::LeftButton);
    }
    QVERIFY(filesIn(folder->path()).isEmpty());
}

void TestRecovery::aLeftCopyIsOffered_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("broughtBack");
    QTest::addColumn<bool>("copyStays");
    QTest::newRow("brought back") << 0 << true << false;
    QTest::newRow("discarded") << 1 << false << false;
    QTest::newRow("neither (Esc)") << -1 << false << true;
}

// Left by a board that ended without its clean end (its lock let go, as
// after a logout, or as a killed board's is found stale).
void TestRecovery::aLeftCopyIsOffered()
{
    QFETCH(int, answer);
    QFETCH(bool, broughtBack);
    QFETCH(bool, copyStays);
    QByteArray left;
    QString leftPath;
    {
        RecoveringBoard first(folder->path());
        first.stroke();
        first.board.driver.click(first.board.c().gridButton);
        QTRY_COMPARE_WITH_TIMEOUT(lessonIn(first.store->copyPath()), first.lessonNow(), 5000);
        left = first.lessonNow();
        leftPath = first.store->copyPath();
    }
    QCOMPARE(filesIn(folder->path()), QStringList{QFileInfo(leftPath).fileName()});

    RecoveringBoard next(folder->path());
    const BoardDescription initial(next.board.form);
    next.copy->offerLeftCopy();
    QPointer<Question> offer = next.copy->offer();
    QVERIFY(offer);
    QVERIFY(offer->text().startsWith(QStringLiteral("前回、保存されないまま終わった板書があります（")));
    QCOMPARE(offer->buttons()[0]->text(), QStringLiteral("板書を戻す"));
    QCOMPARE(offer->buttons()[1]->text(), QStringLiteral("破棄する"));
    if (answer >= 0)
        QTest::mouseClick(offer->buttons()[static_cast<std::size_t>(answer)], Qt::LeftButton);
    else
        QTest::keyClick(offer->buttons()[0], Qt::Key_Escape);
    QTRY_VERIFY(!offer);

    QCOMPARE(QFile::exists(leftPath), copyStays);
    QCOMPARE(next.lessonNow() == left, broughtBack);
    if (broughtBack) {
        // Its own copy at once, and the step one undo takes back.
        QVERIFY(QFile::exists(next.store->copyPath()));
        QCOMPARE(lessonIn(next.store->copyPath()), left);
        QTest::keyClick(&next.board.form, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_SAME_BOARD(BoardDescription(next.board.form), initial);
    } else {
        EXPECT_SAME_BOARD(BoardDescription(next.board.form), initial);
    }
    // Left for the next start when neither was chosen.
    next.copy.reset();
    RecoveringBoard third(folder->path());
    third.copy->offerLeftCopy();
    QCOMPARE(third.copy->offer() != nullptr, copyStays);
}

void TestRecovery::aRunningBoardsCopyIsNotOffered()
{
    RecoveringBoard first(folder->path());
    first.stroke();
    QVERIFY(first.waitForCopy());
    RecoveringBoard second(folder->path());
    second.copy->offerLeftCopy();
    QVERIFY(!second.copy->offer());
    // Both keep copies of their own.
    second.stroke(400.5);
    QVERIFY(second.waitForCopy());
    QVERIFY(first.store->copyPath() != second.store->copyPath());
    QCOMPARE(lessonIn(first.store->copyPath()), first.lessonNow());
    QCOMPARE(lessonIn(second.store->copyPath()), second.lessonNow());
}

void TestRecovery::unreadableCopiesAreSetAside_data()
{
    QTest::addColumn<QByteArray>("file");
    const QByteArray whole = strokeLessonFile();
    QVERIFY(LessonFile::read(whole).lesson);
    QByteArray changed = whole;
    changed[whole.size() / 2] = char(changed[whole.size() / 2] ^ 0x20);
    QTest::newRow("a changed byte") << changed;
    QTest::newRow("cut short") << whole.left(whole.size() / 2);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a PNG") << QByteArray("recovery, but text");
    QByteArray later = lessonText(*LessonFile::read(whole).lesson);
    later.replace("\"version\":1", "\"version\":2");
    // A picture with the later format's text in place of the lesson's.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "png");
    }
    QTest::newRow("a later format") << PngText::withText(png, "heikousen lesson", later);
}

void TestRecovery::unreadableCopiesAreSetAside()
{
    QFETCH(QByteArray, file);
    const QString left = QDir(folder->path()).filePath("recovery-1-00000001.png");
    writeFile(left, file);
    RecoveringBoard b(folder->path());
    const BoardDescription initial(b.board.form);
    b.copy->offerLeftCopy();
    QVERIFY(!b.copy->offer());
    EXPECT_SAME_BOARD(BoardDescription(b.board.form), initial);
    // Renamed, never deleted, and never offered again.
    QCOMPARE(filesIn(folder->path()), QStringList{"unreadable-recovery-1-00000001.png"});
    QFile aside(QDir(folder->path()).filePath("unreadable-recovery-1-00000001.png"));
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QCOMPARE(aside.readAll(), file);
    RecoveringBoard next(folder->path());
    next.copy->offerLeftCopy();
    QVERIFY(!next.copy->offer());
}

void TestRecovery::theLaunchOptionTurnsItOff()
{
    const char *plain[] = {"heikousen"};
    const char *off[] = {"heikousen", "--no-recovery", "--fullscreen"};
    QVERIFY(parseLaunchOptions(1, plain)->recoveryCopy);
    const auto options = parseLaunchOptions(3, off);
    QVERIFY(options && !options->recoveryCopy && options->fullScreen);
}

QTEST_MAIN(TestRecovery)
#include "test_recovery.moc"
