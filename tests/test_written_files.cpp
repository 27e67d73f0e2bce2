#include "RunningBoard.h"

#include "app/BoardWindow.h"
#include "app/LessonFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace BoardControls;

// What the real program leaves in a fresh home folder after a lesson that
// chooses the universal colours, writes (so that a recovery copy is kept),
// saves, opens a lesson and ends: exactly what the README lists, and none
// of Qt's own settings (its file dialogs' history).
class TestWrittenFiles : public QObject
{
    Q_OBJECT

private slots:
    void aLessonLeavesOnlyWhatTheReadmeLists();
};

namespace {

// Every file below the folder, hidden ones too, by its path within it.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

} // namespace

void TestWrittenFiles::aLessonLeavesOnlyWhatTheReadmeLists()
{
    QTemporaryDir home;
    QTemporaryDir runtime; // outside the home, as the desktop's session gives it
    {
        // The grid on: once open, its lines show.
        Lesson withGrid = BoardWindow().lesson();
        withGrid.board.gridOn = true;
        QFile lesson(home.filePath("lesson.png"));
        QVERIFY(lesson.open(QIODevice::WriteOnly));
        lesson.write(LessonFile::picture(QImage(8, 8, QImage::Format_RGB32), withGrid));
    }
    QProcessEnvironment environment;
    environment.insert("HOME", home.path());
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    for (const char *unset : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        environment.insert(unset, QString()); // empty: as if unset, the home's defaults
    RunningBoard board(environment);
    QVERIFY(board.started());

    // 色覚に配慮した色, seventh from the end of the board's menu.
    board.click({3, 100}, 3);
    QThread::msleep(300);
    for (int i = 0; i < 7; ++i)
        board.key("Up");
    board.key("Return");
    QTRY_VERIFY(QFile::exists(home.filePath(".config/heikousen/heikousen.conf")));

    board.click(memoButton);
    board.drag({200, 200}, {300, 260}, 6);
    QTRY_VERIFY_WITH_TIMEOUT(!QDir(home.filePath(".local/state/heikousen"))
                                  .entryList({"recovery-*.png"}, QDir::Files)
                                  .isEmpty(),
                             5000);

    // Saved where the dialog proposes (the home: there is no pictures folder).
    board.focus();
    board.key("ctrl+s");
    QVERIFY(board.waitForDialog(QStringLiteral("画像を保存")));
    board.key("Return");
    QTRY_COMPARE(QDir(home.path()).entryList({"平行線と線分の比-*.png"}, QDir::Files).size(), 1);

    board.focus();
    board.key("ctrl+o");
    QVERIFY(board.waitForDialog(QStringLiteral("開く")));
    // A grid line at canvas (25, 612), in the window at (33, 660).
    const QPoint gridLine(33, 660);
    QVERIFY(board.shownAt(gridLine) != QColor(0, 0, 0));
    board.type("lesson.png");
    board.key("Return");
    QTRY_COMPARE(board.shownAt(gridLine), QColor(0, 0, 0));

    // Kept (saved, then a lesson opened): "終了" ends at once.
    board.click(quitButton);
    QVERIFY(board.ended());

    QStringList expected{".config/heikousen/heikousen.conf", "lesson.png"};
    expected << QDir(home.path()).entryList({"平行線と線分の比-*.png"}, QDir::Files);
    expected.sort();
    QCOMPARE(filesBelow(home.path()), expected);
}

QTEST_MAIN(TestWrittenFiles)
#include "test_written_files.moc"
