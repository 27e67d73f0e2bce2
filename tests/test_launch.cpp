/*
 * Checks launching at three levels: the argument parser called directly, the built program run as
 * a separate process, and a window opened inside the test. The two _data slots fill tables, and Qt
 * Test runs the slot of the same name once for each row. The parser's result is an optional, so a
 * refusal is an empty value there and an exit status in the process test. A last test reads the
 * desktop entry as text, to tie its action to the same option.
 */
#include "PresentedBoard.h"

#include "app/LaunchOptions.h"
#include "app/Presentation.h"

#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QTest>

// How the board is launched: with no argument as it opens today, with
// --fullscreen full screen on its screen, with anything else not at all.
class TestLaunch : public QObject
{
    Q_OBJECT

private slots:
    void options_data();
    void options();
    void refusedWithUsage_data();
    void refusedWithUsage();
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
    // One unknown argument refuses the whole command line, even after a valid one.
    QTest::newRow("a Qt option after it") << QStringList{"--fullscreen", "-reverse"} << false
                                           << false;
    QTest::newRow("misspelt") << QStringList{"--full-screen"} << false << false;
    QTest::newRow("another case") << QStringList{"--FULLSCREEN"} << false << false;
    QTest::newRow("empty") << QStringList{""} << false << false;
    QTest::newRow("help") << QStringList{"--help"} << false << false;
}

void TestLaunch::options()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, accepted);
    QFETCH(bool, fullScreen);
    // Owns the text that argv points into, so it must stay alive and unchanged until the parser
    // returns. The program name takes slot 0, so a row with one argument gives a count of 2.
    std::vector<QByteArray> bytes{"heikousen"};
    for (const QString &argument : arguments)
        bytes.push_back(argument.toUtf8());
    std::vector<const char *> argv;
    for (const QByteArray &b : bytes)
        argv.push_back(b.constData());
    const auto options = parseLaunchOptions(int(argv.size()), argv.data());
    QCOMPARE(options.has_value(), accepted);
    // A refused row has no options to read, so its fullScreen column is not compared.
    if (options)
        QCOMPARE(options->fullScreen, fullScreen);
}

void TestLaunch::refusedWithUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--help") << QStringList{"--help"};
    QTest::newRow("-platform offscreen") << QStringList{"-platform", "offscreen"};
    QTest::newRow("a file") << QStringList{"board.txt"};
}

// The program itself: one line on stderr, nothing on stdout, status 2, and
// no window.
void TestLaunch::refusedWithUsage()
{
    QFETCH(QStringList, arguments);
    QProcess program;
    program.start(QStringLiteral(BOARD_PROGRAM), arguments);
    // A program that opened its window would keep running, and this wait would fail after ten
    // seconds.
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 2);
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
    QCOMPARE(program.readAllStandardError(), QByteArray("usage: heikousen [--fullscreen]\n"));
}

void TestLaunch::opensFullScreen()
{
    BoardWindow board;
    QScreen *screen = TestScreens::named(TestScreens::uhd);
    QVERIFY(screen);
    board.setScreen(screen);
    // Placed on the target screen before opening, since full screen should fill the screen the
    // window is on.
    board.move(screen->geometry().topLeft());
    openBoard(board, LaunchOptions{true});
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    // Window systems may apply a new geometry late, so this retries until it matches.
    QTRY_COMPARE(board.geometry(), screen->geometry());
    QVERIFY(board.isFullScreen());
    // The height sets the scale: 2160 / 687 is about 3.144, at which the 822 pixel width becomes
    // about 2584.
    QCOMPARE(board.presentation().scale(), 2160.0 / 687);

    // Left, it is the window as it opens.
    QTest::keyClick(&board, Qt::Key_Escape);
    QTRY_COMPARE(board.size(), QSize(822, 687));
    QCOMPARE(board.presentation().scale(), 1.0);
    QVERIFY(!board.isFullScreen());
}

void TestLaunch::desktopEntryOffersFullScreen()
{
    QFile entry(QStringLiteral(BOARD_DESKTOP_ENTRY));
    QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(entry.readAll());
    QVERIFY(text.contains(QStringLiteral("\nActions=fullscreen;\n")));
    const qsizetype action = text.indexOf(QStringLiteral("\n[Desktop Action fullscreen]\n"));
    QVERIFY(action > 0);
    // Searching from the header on passes over the main entry's own Exec line; a missing line
    // gives -1 and fails.
    QVERIFY(text.indexOf(QStringLiteral("\nExec=heikousen --fullscreen\n"), action) > action);
    QVERIFY(text.indexOf(QStringLiteral("\nName[ja]=全画面で開く\n"), action) > action);
}

QTEST_MAIN(TestLaunch)
#include "test_launch.moc"
