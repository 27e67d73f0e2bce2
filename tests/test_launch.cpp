/*
 * Checks how command-line arguments turn into a board, at two levels. Some tests call the parser,
 * the lesson reader and openBoard in this process and inspect the BoardWindow that results; the
 * others start the built program and judge it by exit status, stdout and stderr. The in-process
 * path runs in a fixed order: parse the arguments, read the lesson they name, put it on the
 * window, then open the window with the same options. Refusals that must end the program are
 * tested on the real process, since status and output exist only there.
 */
#include "LayoutSize.h"
#include "SpecialFiles.h"
#include "PresentedBoard.h"

#include "app/LaunchOptions.h"
#include "app/Presentation.h"

#include "app/BoardWindow.h"
#include "app/LessonFile.h"
#include "scene/GridView.h"
#include "scene/FigureView.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QProcess>
#include <QScreen>
#include <QTest>

// How the board is launched: with no argument as it opens today, with
// --fullscreen full screen on its screen, with a lesson file as that lesson,
// with anything else not at all.
class TestLaunch : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as a test and first calls the slot of the same name ending in
    // _data, which supplies its rows. The pairs must keep matching names.
    void options_data();
    void options();
    void refusedWithUsage_data();
    void refusedWithUsage();
    void unopenableFileIsRefused_data();
    void unopenableFileIsRefused();
    void notARegularFileIsRefused_data();
    void notARegularFileIsRefused();
    void aNameOnStderrIsOneLine();
    void opensTheFileGiven();
    void opensANameThatIsNotUtf8();
    void opensFullScreen();
    void desktopEntryOffersFullScreen();
};

void TestLaunch::options_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("fullScreen");
    QTest::newRow("none") << QStringList{} << true << false;
    QTest::newRow("--fullscreen") << QStringList{"--fullscreen"} << true << true;
    QTest::newRow("twice") << QStringList{"--fullscreen", "--fullscreen"} << true << true;
    QTest::newRow("a Qt option") << QStringList{"-platform", "offscreen"} << false << false;
    // An accepted option does not excuse a later unknown one: the whole command line is refused.
    QTest::newRow("a Qt option after it") << QStringList{"--fullscreen", "-reverse"} << false
                                           << false;
    QTest::newRow("misspelt") << QStringList{"--full-screen"} << false << false;
    QTest::newRow("another case") << QStringList{"--FULLSCREEN"} << false << false;
    // An empty argument is refused, not taken as a file name.
    QTest::newRow("empty") << QStringList{""} << false << false;
    QTest::newRow("help") << QStringList{"--help"} << false << false;
    QTest::newRow("a file") << QStringList{"lesson.png"} << true << false;
    QTest::newRow("a file full screen") << QStringList{"lesson.png", "--fullscreen"} << true << true;
    QTest::newRow("two files") << QStringList{"a.png", "b.png"} << false << false;
}

void TestLaunch::options()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, accepted);
    QFETCH(bool, fullScreen);
    // The first entry stands for the program name, so the row "a file full screen" gives a count
    // of 3. This vector owns the bytes that argv points into and must outlive the parse.
    std::vector<QByteArray> bytes{"heikousen"};
    for (const QString &argument : arguments)
        bytes.push_back(argument.toUtf8());
    std::vector<const char *> argv;
    for (const QByteArray &b : bytes)
        argv.push_back(b.constData());
    const auto options = parseLaunchOptions(int(argv.size()), argv.data());
    QCOMPARE(options.has_value(), accepted);
    // In refused rows the fullScreen column is only a filler, because there are no options to
    // compare it with.
    if (options)
        QCOMPARE(options->fullScreen, fullScreen);
}

void TestLaunch::refusedWithUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--help") << QStringList{"--help"};
    QTest::newRow("-platform offscreen") << QStringList{"-platform", "offscreen"};
    QTest::newRow("two files") << QStringList{"a.png", "b.png"};
}

// The program itself: one line on stderr, nothing on stdout, status 2, and
// no window.
void TestLaunch::refusedWithUsage()
{
    QFETCH(QStringList, arguments);
    QProcess program;
    program.start(QStringLiteral(BOARD_PROGRAM), arguments);
    // This also carries the "no window" check: a program that opened a board would go on running,
    // and the wait would return false after ten seconds.
    QVERIFY(program.waitForFinished(10000));
    // An exit code means something only after a normal exit, so a crash is ruled out first.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 2);
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
    QCOMPARE(program.readAllStandardError(), QByteArray("usage: heikousen [--fullscreen] [--no-recovery] [FILE.png]\n"));
}

namespace {

// Returns the full path, or an empty string if the file can't be opened or is written short. The
// file is closed on return, so a program started afterwards reads all of it.
QString writeFile(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes)
{
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return file.fileName();
}

// A valid PNG with no lesson in it, so that it can be refused only for the missing board and not
// for its format.
QByteArray plainPng()
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace

void TestLaunch::unopenableFileIsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    // Empty bytes mean that no file is made. The reason stops at the opening bracket because the
    // system's own message follows it.
    QTest::newRow("missing") << QStringLiteral("missing.png") << QByteArray()
                             << QStringLiteral("ファイルを読めませんでした（");
    QTest::newRow("a picture without the board")
        << QStringLiteral("plain.png") << plainPng()
        << QStringLiteral("この画像には板書の情報がありません");
    QTest::newRow("not a picture") << QStringLiteral("board.txt") << QByteArray("p 275\n")
                                   << QStringLiteral("PNG 形式の画像ではありません。");
}

// The program itself: the reason on one line of stderr, naming the file,
// status 2, and no window.
void TestLaunch::unopenableFileIsRefused()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    // For the missing file only the path is built; nothing is created there.
    const QString path = bytes.isEmpty() ? folder.filePath(name) : writeFile(folder, name, bytes);
    QProcess program;
    program.start(QStringLiteral(BOARD_PROGRAM), {path});
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 2);
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
    // The system's own words end the reason where it has them.
    const QString told = QString::fromUtf8(program.readAllStandardError());
    // Both values go into one arg call, so a "%2" inside the path would not be replaced by the
    // reason.
    QVERIFY2(told.startsWith(QStringLiteral("heikousen: %1: %2").arg(path, reason)), qPrintable(told));
    QVERIFY(told.endsWith(u'\n'));
    // Together with the check for a final newline, a count of one proves that the message is a
    // single line.
    QCOMPARE(told.count(u'\n'), 1);
}

void TestLaunch::notARegularFileIsRefused_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    // The rows keep only paths and reasons, and the test body runs after this function has
    // returned, so the object behind them is static.
    static const SpecialFiles files;
    for (const SpecialFiles::Entry &file : files.entries())
        QTest::newRow(qPrintable(file.name)) << file.path << file.reason;
}

// At once: a pipe or a device would otherwise hold the program before any
// window, with nothing said.
void TestLaunch::notARegularFileIsRefused()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
    QProcess program;
    program.start(QStringLiteral(BOARD_PROGRAM), {path});
    QVERIFY2(program.waitForFinished(5000), "the program waits on the file");
    QCOMPARE(program.exitCode(), 2);
    // The whole output is compared here, not just its beginning, so the reason must match to the
    // last character.
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()),
             QStringLiteral("heikousen: %1: %2\n").arg(path, reason));
}

// Control characters in a name reach no terminal as they are.
void TestLaunch::aNameOnStderrIsOneLine()
{
    QTemporaryDir folder;
    // Holds a newline, a terminal colour sequence and a real backslash. The bracket ends the hex
    // escape, as it is no hex digit.
    const QString name = QStringLiteral("two\nlines\x1b[31mred\\.png");
    const QString path = writeFile(folder, name, QByteArray("not a picture"));
    QVERIFY(!path.isEmpty());
    QProcess program;
    program.start(QStringLiteral(BOARD_PROGRAM), {path});
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitCode(), 2);
    // The newline is expected as backslash and n, the escape character as \x1b, and the backslash
    // doubled, which keeps a real backslash before an n distinct from an escaped newline.
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()),
             QStringLiteral("heikousen: %1/two\\nlines\\x1b[31mred\\\\.png: PNG 形式の画像ではありません。\n")
                 .arg(folder.path()));
}

// A lesson file given opens as the board as it was saved.
void TestLaunch::opensTheFileGiven()
{
    QTemporaryDir folder;
    // Never shown; it only supplies a complete default lesson. Two values are then changed, so a
    // board that ignored the file would fail the checks at the end.
    BoardWindow teacher;
    Lesson lesson = teacher.lesson();
    lesson.board.gridOn = true;
    lesson.board.figure.state.pY = 240.5;
    const QString path = writeFile(folder, QStringLiteral("lesson.png"),
                                   LessonFile::picture(QImage(8, 8, QImage::Format_RGB32), lesson));
    // Kept in a named variable because argv holds only a pointer to its bytes.
    const QByteArray argument = QFile::encodeName(path);
    const char *argv[] = {"heikousen", argument.constData()};
    const auto options = parseLaunchOptions(2, argv);
    QVERIFY(options);
    const ReadLesson read = readLaunchLesson(*options);
    QCOMPARE(read.failure, QString());
    // A failed QVERIFY leaves the test, so the lesson is present where it is dereferenced below.
    QVERIFY(read.lesson);

    BoardWindow board;
    board.openLesson(*read.lesson);
    openBoard(board, *options);
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    QVERIFY(board.board().gridOn());
    QCOMPARE(board.board().figure().state.pY, 240.5);
}

void TestLaunch::opensANameThatIsNotUtf8()
{
    QTemporaryDir folder;
    // The path is joined as bytes and never passes through QString, since decoding a name that is
    // not UTF-8 would lose its bytes.
    const QByteArray name = QFile::encodeName(folder.path()) + '/' + shiftJisName;
    BoardWindow teacher;
    Lesson lesson = teacher.lesson();
    lesson.board.gridOn = true;
    QVERIFY(writeNamedFile(name, LessonFile::picture(QImage(8, 8, QImage::Format_RGB32), lesson)));
    const char *argv[] = {"heikousen", name.constData()};
    const auto options = parseLaunchOptions(2, argv);
    QVERIFY(options);
    const ReadLesson read = readLaunchLesson(*options);
    QCOMPARE(read.failure, QString());
    QVERIFY(read.lesson && read.lesson->board.gridOn);
}

void TestLaunch::opensFullScreen()
{
    BoardWindow board;
    QScreen *screen = TestScreens::named(TestScreens::uhd);
    QVERIFY(screen);
    // The screen and position are set before opening, because full screen must fill the screen the
    // window is on and not the primary one.
    board.setScreen(screen);
    board.move(screen->geometry().topLeft());
    LaunchOptions fullScreen;
    fullScreen.fullScreen = true;
    openBoard(board, fullScreen);
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    // The window system may apply the new geometry later, so this is retried. The scale is then
    // the screen's height over the layout's: a layout 720 high would give 2160 / 720 = 3.
    QTRY_COMPARE(board.geometry(), screen->geometry());
    QVERIFY(board.isFullScreen());
    QCOMPARE(board.presentation().scale(), 2160.0 / TestLayout::size.height());

    // Left, it is the window as it opens.
    QTest::keyClick(&board, Qt::Key_Escape);
    QTRY_COMPARE(board.size(), TestLayout::size);
    QCOMPARE(board.presentation().scale(), 1.0);
    QVERIFY(!board.isFullScreen());
}

void TestLaunch::desktopEntryOffersFullScreen()
{
    QFile entry(QStringLiteral(BOARD_DESKTOP_ENTRY));
    QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(entry.readAll());
    // The newlines at both ends make this match a whole line and not part of a longer one.
    QVERIFY(text.contains(QStringLiteral("\nActions=fullscreen;\n")));
    const qsizetype action = text.indexOf(QStringLiteral("\n[Desktop Action fullscreen]\n"));
    QVERIFY(action > 0);
    // indexOf gives -1 when the text is absent, and action is above 0, so one comparison checks
    // both that the line exists and that it follows the heading. In a desktop entry %f stands for
    // at most one file, which agrees with the parser refusing two.
    QVERIFY(text.indexOf(QStringLiteral("\nExec=heikousen --fullscreen %f\n"), action) > action);
    QVERIFY(text.indexOf(QStringLiteral("\nName[ja]=全画面で開く\n"), action) > action);
}

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(TestLaunch)
#include "test_launch.moc"
