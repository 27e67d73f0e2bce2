/*
 * Drives the board window with key presses and mouse input, then checks the picture that reaches
 * the clipboard or a file. Before each test a new window gets an AnsweringDialogs, which answers
 * from preset fields and records the calls, so no real dialog opens. A test sets those fields,
 * presses Ctrl+S through save(), then reads the records, the folder's entries and the file's
 * bytes. Snapshots of folder, file and board must be taken before the save, since the failure
 * tests compare against them. The full-disk test starts this same program a second time inside a
 * sandbox.
 */
#include "BoardDescription.h"
#include "PictureDifference.h"
#include "ShownBoard.h"

#include "app/BoardWindow.h"
#include "app/SavePicture.h"
#include "scene/FigureView.h"
#include "platform/SaveDialogs.h"
#include "scene/Canvas.h"
#include "widgets/OptionButton.h"
#include "scene/TextLabel.h"

#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

// Answers for the file dialog and the question, and keeps what the board asked and told.
struct AnsweringDialogs : SaveDialogs
{
    // The path handed back as the user's choice; left empty, it stands for a cancelled dialog.
    QString chosen;
    bool replace = true;
    // One entry for each call, in order, so the sizes tell how often the board asked or told, and
    // an empty list shows that it never did.
    QStringList proposed, askedToReplace, failures;

    QString chooseFile(const QString &proposedPath) override
    {
        proposed << proposedPath;
        return chosen;
    }
    bool confirmReplace(const QString &path) override
    {
        askedToReplace << path;
        return replace;
    }
    void showFailure(const QString &message) override { failures << message; }
};

// The board's picture through Ctrl+C and Ctrl+S on the real window: drawn
// afresh at twice the canvas's size, put on the clipboard, and written to a
// file whole or not at all, every failure told with nothing lost.
class TestBoardPicture : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void copyPutsThePictureOnTheClipboard();
    void pictureIsDrawnAfreshNotScaledUp();
    void saveWritesTheCopiedPicture();
    void savingProposesTheLessonsDateAndTime();
    void replacingAFileAsksFirst_data();
    void replacingAFileAsksFirst();
    void failureToSaveIsToldAndLosesNothing_data();
    void failureToSaveIsToldAndLosesNothing();
    void fullDiskIsToldAndLosesNothing();

private:
    void drawSomething();
    QImage copied();
    void save();

    // Made anew by init() for each test, so no ink, figure position or dialog record carries over
    // to the next.
    std::unique_ptr<ShownBoard> board;
    // Not owned: the window holds the object, so this pointer is good only while board lives.
    AnsweringDialogs *dialogs = nullptr;
};

namespace {

// Twice the canvas's 806 x 630.
constexpr int pictureWidth = 1612;
constexpr int pictureHeight = 1260;

// Reads a picture pixel by canvas coordinates, so that tests can name points as they do for the
// mouse. Whole coordinates land on the upper left pixel of their 2 x 2 block: (210, 590) reads
// pixel (420, 1180).
QRgb at(const QImage &picture, double canvasX, double canvasY)
{
    return picture.pixel(int(canvasX * 2), int(canvasY * 2));
}

// Gives empty bytes for a file that can't be opened as well as for an empty one, so a caller that
// must tell them apart also checks that the file exists.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden entries count too: a temporary file left behind under a name that starts with a dot would
// otherwise go unseen. The order is by name, so two listings can be compared directly.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

void TestBoardPicture::init()
{
    board = std::make_unique<ShownBoard>();
    // The keys' shortcuts act in the active window.
    board->form.activateWindow();
    // Without an active window the shortcuts would not fire, and later checks would fail for a
    // reason that has nothing to do with pictures.
    QVERIFY(QTest::qWaitForWindowActive(&board->form));
    auto answering = std::make_unique<AnsweringDialogs>();
    // The plain pointer is taken before the move, which leaves answering empty.
    dialogs = answering.get();
    board->form.setSaveDialogs(std::move(answering));
}

void TestBoardPicture::cleanup()
{
    // Cleared first, because destroying the board leaves it pointing at nothing.
    dialogs = nullptr;
    board.reset();
}

// A thick red stroke across the bottom, a blue straight line across the
// top, the grid, and ℓ swung.
void TestBoardPicture::drawSomething()
{
    ShownBoard &b = *board;
    const Controls &c = b.c();
    b.driver.click(c.memoButton);
    b.driver.click(c.penButtons[4]);
    b.driver.drag({100, 590}, {300, 590}, 8);
    b.driver.click(c.linesButton);
    b.driver.click(c.lineColorButtons[2]);
    b.driver.drag({450, 60}, {750, 60});
    b.driver.click(c.linesButton);
    b.driver.click(c.gridButton);
    b.driver.move({400, 125});
    // Carries ℓ's top 30 to the right, from x = 400 to x = 430; the copy test looks for white at
    // the new place and for bare board at the old one.
    b.driver.drag({400, 125}, {430, 125});
}

QImage TestBoardPicture::copied()
{
    // Emptied first, so that a Ctrl+C that does nothing gives a null image and not the picture of
    // an earlier copy.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&board->form, Qt::Key_C, Qt::ControlModifier);
    // One fixed format, because images of different formats don't compare as equal even where they
    // look the same.
    return QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
}

void TestBoardPicture::save()
{
    QTest::keyClick(&board->form, Qt::Key_S, Qt::ControlModifier);
}

void TestBoardPicture::copyPutsThePictureOnTheClipboard()
{
    drawSomething();
    const QImage picture = copied();
    // Set this variable to a file path to keep the picture and look at it.
    if (qEnvironmentVariableIsSet("BOARD_PICTURE_KEEP"))
        picture.save(qEnvironmentVariable("BOARD_PICTURE_KEEP"));
    QCOMPARE(picture.size(), QSize(pictureWidth, pictureHeight));
    // Clear of the grid's lines but where said.
    QCOMPARE(at(picture, 210, 590), Ink::red.rgb());         // the stroke
    QCOMPARE(at(picture, 60, 590), Ink::board.rgb());        // left of it
    QCOMPARE(at(picture, 610, 60), Ink::blue.rgb());         // the straight line
    QCOMPARE(at(picture, 210, 275), Ink::white.rgb());       // p
    QCOMPARE(at(picture, 610, 350), Ink::white.rgb());       // q
    QCOMPARE(at(picture, 430, 126), Ink::white.rgb());       // ℓ's top, swung
    QCOMPARE(at(picture, 404, 131), Ink::board.rgb());       // where ℓ's top was
    QCOMPARE(at(picture, 750, 160), qRgb(0, 0, 0));          // a solid grid line
    QCOMPARE(at(picture, 787, 412), Ink::board.rgb());       // inside a square
    // A label's letters: white on the green of its background.
    const QRect label = board->form.figureView().items().pointLabels[1]->sceneBoundingRect().toRect();
    // The label's rectangle is in canvas units, so its corner and its size are both doubled to
    // find it in the picture.
    QVERIFY(countPixels(picture, QRect(label.topLeft() * 2, label.size() * 2), Ink::white) > 40);
}

// At a device pixel ratio of 2 the screen shows the canvas at the picture's
// size, and the picture is exactly what the teacher sees there. At any ratio
// its slanted edges are smoothed on its own pixels: a picture scaled up from
// the canvas's would be made of blocks of 2 x 2 equal pixels.
void TestBoardPicture::pictureIsDrawnAfreshNotScaledUp()
{
    drawSomething();
    const QImage picture = copied();
    const QImage screen = board->driver.canvasImage();
    // Holds only where the screen's ratio is 2; at other ratios the sizes differ and the block
    // count below is the whole test.
    if (screen.size() == picture.size()) {
        const QString difference = pictureDifference(picture, screen);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
    // Counts the 2 x 2 blocks whose four pixels are not all equal. Plain doubling would give 0.
    // Width and height are even, so x + 1 and y + 1 reach at most 1611 and 1259, the last column
    // and row.
    int unevenBlocks = 0;
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2) {
            const QRgb corner = picture.pixel(x, y);
            unevenBlocks += picture.pixel(x + 1, y) != corner ||
                            picture.pixel(x, y + 1) != corner || picture.pixel(x + 1, y + 1) != corner;
        }
    QVERIFY2(unevenBlocks > 1000, qPrintable(QString::number(unevenBlocks)));
}

void TestBoardPicture::saveWritesTheCopiedPicture()
{
    drawSomething();
    QTemporaryDir folder;
    dialogs->chosen = folder.filePath(QStringLiteral("board.png"));
    const BoardDescription before(board->form, BoardScope::board);
    save();
    QVERIFY2(dialogs->failures.isEmpty(), qPrintable(dialogs->failures.join('\n')));
    QVERIFY(dialogs->askedToReplace.isEmpty());
    QCOMPARE(entries(folder.path()), QStringList{QStringLiteral("board.png")});
    const QImage file(dialogs->chosen);
    // Nothing is drawn between the save and this copy, so both must show the same board, pixel for
    // pixel.
    QCOMPARE(file.convertToFormat(QImage::Format_RGB32), copied());
    EXPECT_SAME_BOARD(BoardDescription(board->form, BoardScope::board), before);

    // A name typed without its ending gets the PNG's.
    dialogs->chosen = folder.filePath(QStringLiteral("lesson"));
    save();
    QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("lesson.png"))));

    // Cancelling the dialog writes nothing.
    dialogs->chosen.clear();
    save();
    // board.png and lesson.png from the saves above, and nothing from the cancelled one.
    QCOMPARE(entries(folder.path()).size(), 2);
}

void TestBoardPicture::savingProposesTheLessonsDateAndTime()
{
    // The 59 seconds show that the time is cut and not rounded: 8:05:59 must give 0805, not 0806.
    const QDateTime lesson(QDate(2026, 4, 9), QTime(8, 5, 59));
    const QString path = proposedPicturePath(lesson);
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("平行線と線分の比-2026-04-09-0805.png"));
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The home folder stands in where the system names no pictures folder or the one it names
    // doesn't exist.
    const QString folder = QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
    QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(folder).absoluteFilePath());

    save(); // dialogs->chosen is empty: cancelled
    QCOMPARE(dialogs->proposed.size(), 1);
    // Only the form of the name can be checked here, since the date and time are those of the run.
    // The leading slash makes the name start right after its folder.
    static const QRegularExpression name(
        QStringLiteral("/平行線と線分の比-\\d{4}-\\d\\d-\\d\\d-\\d{4}\\.png$"));
    QVERIFY2(name.match(dialogs->proposed[0]).hasMatch(), qPrintable(dialogs->proposed[0]));
}

void TestBoardPicture::replacingAFileAsksFirst_data()
{
    QTest::addColumn<bool>("replace");
    QTest::newRow("declined") << false;
    QTest::newRow("accepted") << true;
}

void TestBoardPicture::replacingAFileAsksFirst()
{
    QFETCH(bool, replace);
    QTemporaryDir folder;
    dialogs->chosen = folder.filePath(QStringLiteral("board.png"));
    dialogs->replace = replace;
    {
        // The inner block closes the file, so its bytes are on disk before the board looks at it.
        QFile old(dialogs->chosen);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the last lesson");
    }
    save();
    QCOMPARE(dialogs->askedToReplace, QStringList{dialogs->chosen});
    // Declining is an answer and not an error, so neither row may report a failure.
    QVERIFY(dialogs->failures.isEmpty());
    QCOMPARE(entries(folder.path()), QStringList{QStringLiteral("board.png")});
    if (replace)
        QCOMPARE(QImage(dialogs->chosen).convertToFormat(QImage::Format_RGB32), copied());
    else
        QCOMPARE(contents(dialogs->chosen), QByteArray("the last lesson"));
}

void TestBoardPicture::failureToSaveIsToldAndLosesNothing_data()
{
    // "failure" picks the set-up in the test, "oldFile" asks for an earlier board.png, and "told"
    // is a part that the message must contain.
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("oldFile");
    QTest::addColumn<QString>("told");
    QTest::newRow("folder that is gone") << "gone" << false << "保存先のフォルダーがありません";
    QTest::newRow("folder that is a file") << "file" << false << "保存先はフォルダーではありません";
    QTest::newRow("name that is not allowed") << "name" << false << "このファイル名では保存できません";
    QTest::newRow("folder without permission") << "read-only" << true << "書き込む権限がありません";
    QTest::newRow("a file-size limit, no old file") << "full" << false << "ファイルの大きさの上限（600 バイト）を超えます";
    QTest::newRow("a file-size limit, over an old file") << "full" << true << "ファイルの大きさの上限（600 バイト）を超えます";
    QTest::newRow("a folder of the file's name") << "folder" << false << "同じ名前のフォルダーかファイルがあり、置き換えられません";
}

void TestBoardPicture::failureToSaveIsToldAndLosesNothing()
{
    QFETCH(QString, failure);
    QFETCH(bool, oldFile);
    QFETCH(QString, told);
    QTemporaryDir temporary;
    // A folder inside the temporary one, so its permission can be taken away and its entries
    // listed without touching the parent.
    const QString folder = temporary.filePath(QStringLiteral("lesson"));
    QVERIFY(QDir().mkpath(folder));
    const QString old = QDir(folder).filePath(QStringLiteral("board.png"));
    if (oldFile) {
        QFile file(old);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the last lesson");
    }

    if (failure == "gone") {
        dialogs->chosen = temporary.filePath(QStringLiteral("gone/board.png"));
    } else if (failure == "file") {
        // board.png is made as an empty file and then used as if it were a folder in the chosen
        // path.
        dialogs->chosen = QDir(folder).filePath(QStringLiteral("board.png/board.png"));
        QFile file(old);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // From here on oldFile means that something named board.png must still exist after the
        // save, whether file or folder.
        oldFile = true;
    } else if (failure == "folder") {
        dialogs->chosen = old;
        QVERIFY(QDir().mkpath(old));
        oldFile = true;
    } else if (failure == "name") {
        // 304 characters with the ending, over the 255 bytes that common file systems allow for a
        // name.
        dialogs->chosen = QDir(folder).filePath(QString(300, QLatin1Char('a')) + ".png");
    } else {
        dialogs->chosen = old;
    }
    // Taken after the set-up and before the save. For a folder named board.png the contents are
    // empty both times, so there the check that it exists carries the weight.
    const QByteArray oldContents = contents(old);
    const QStringList filesBefore = entries(folder);

#ifdef Q_OS_UNIX
    rlimit fileSize{};
    if (failure == "read-only") {
        // The folder can still be listed and entered, but no file can be made or removed in it.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        // Root may write in spite of the permission, which would let the save succeed. If the
        // probe opens, it is removed and the permission given back before the skip, so that the
        // temporary folder can be deleted.
        QFile probe(QDir(folder).filePath(QStringLiteral("probe")));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("running with the privilege to write into any folder (root): no permission "
                  "can be taken away");
        }
    }
    // By default SIGXFSZ ends the process when a write passes the limit; ignored, it lets the
    // write fail with an error that the program can report.
    if (failure == "full") {
        // Files may grow to a few hundred bytes: the picture's file runs out of room.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &fileSize);
        rlimit small = fileSize;
        // Only the soft limit is lowered. The hard one stays, so the process may raise the soft
        // one again after the save.
        small.rlim_cur = 600;
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
    }
#else
    if (failure == "read-only" || failure == "full")
        QSKIP("needs a POSIX system to take a folder's permission or a disk's room away");
#endif

    const BoardDescription boardBefore(board->form, BoardScope::board);
    save();

#ifdef Q_OS_UNIX
    // Put back before any check can leave the function, since the limit holds for every file this
    // process writes, a test log included.
    if (failure == "full")
        setrlimit(RLIMIT_FSIZE, &fileSize);
    if (failure == "read-only")
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
#endif
    // A failed check returns from the test, so the index below is reached only with exactly one
    // message.
    QCOMPARE(dialogs->failures.size(), 1);
    const QString &message = dialogs->failures[0];
    QVERIFY2(message.contains(told), qPrintable(message));
    QVERIFY2(message.contains(QDir::toNativeSeparators(dialogs->chosen)), qPrintable(message));
    QCOMPARE(entries(folder), filesBefore); // no partial file, nothing left behind
    QCOMPARE(contents(old), oldContents);
    // Needed beside the contents, which are empty for a missing file too.
    QCOMPARE(QFileInfo::exists(old), oldFile);
    EXPECT_SAME_BOARD(BoardDescription(board->form, BoardScope::board), boardBefore);
}

// A disk with no room left: a filesystem of 32 KB, smaller than any picture
// of the board, made by bubblewrap in a mount namespace of the test's own,
// in which this test runs again. Nothing is mounted on the machine itself.
void TestBoardPicture::fullDiskIsToldAndLosesNothing()
{
    // Tells the two runs apart: unset in the outer run, which builds the sandbox, and set to the
    // small disk's path in the run inside it.
    const QString smallDisk = qEnvironmentVariable("BOARD_SMALL_DISK");
    if (smallDisk.isEmpty()) {
        QTemporaryDir mountPoint;
        QProcess sandboxed;
        // One stream for both outputs, so that bwrap's own errors and the inner test's report are
        // read together.
        sandboxed.setProcessChannelMode(QProcess::MergedChannels);
        // The whole machine is visible inside, with a tmpfs laid over the mount point. --size
        // applies to the --tmpfs that follows it, so their order matters. The last argument makes
        // the inner run execute this one test.
        sandboxed.start(QStringLiteral("bwrap"),
                        {"--dev-bind", "/", "/", "--size", "32768", "--tmpfs", mountPoint.path(),
                         "--setenv", "BOARD_SMALL_DISK", mountPoint.path(), "--",
                         QCoreApplication::applicationFilePath(), "fullDiskIsToldAndLosesNothing"});
        if (!sandboxed.waitForStarted())
            QSKIP("needs bubblewrap (bwrap) to make a small disk");
        QVERIFY(sandboxed.waitForFinished(120'000));
        const QByteArray said = sandboxed.readAll();
        // Output that begins with bwrap's own prefix means that the sandbox failed before the test
        // ran, for example where user namespaces are forbidden; that is a skip and not a failure.
        if (said.startsWith("bwrap:"))
            QSKIP(qPrintable(QStringLiteral("no sandbox can be made here: ") + QString::fromLocal8Bit(said)));
        QVERIFY2(sandboxed.exitStatus() == QProcess::NormalExit && sandboxed.exitCode() == 0,
                 said.constData());
        // An exit code of 0 isn't enough, as a skipped test gives it too; the PASS line proves
        // that the inner run got to its end.
        QVERIFY2(said.contains("PASS   : TestBoardPicture::fullDiskIsToldAndLosesNothing()"),
                 said.constData());
        // The outer run is done; what follows runs only in the sandbox.
        return;
    }
    const QString old = QDir(smallDisk).filePath(QStringLiteral("board.png"));
    {
        QFile file(old);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A few bytes that fit on the small disk, so the save has an old file to lose.
        file.write("the last lesson");
    }
    dialogs->chosen = old;
    const QStringList filesBefore = entries(smallDisk);
    drawSomething();
    const BoardDescription drawn(board->form, BoardScope::board);
    save();
    QCOMPARE(dialogs->failures.size(), 1);
    QVERIFY2(dialogs->failures[0].contains(QStringLiteral("書き込めませんでした。ディスクがいっぱいかもしれません。")),
             qPrintable(dialogs->failures[0]));
    QCOMPARE(entries(smallDisk), filesBefore);
    QCOMPARE(contents(old), QByteArray("the last lesson"));
    EXPECT_SAME_BOARD(BoardDescription(board->form, BoardScope::board), drawn);
}

// The main function made here takes test names as arguments, which the sandboxed run relies on.
QTEST_MAIN(TestBoardPicture)
#include "test_board_picture.moc"
