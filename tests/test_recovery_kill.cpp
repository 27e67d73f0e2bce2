#include "RunningBoard.h"

#include "app/BoardWindow.h"
#include "app/LessonFile.h"
#include "app/RecoveryCopy.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <optional>

// The real program on a real X server (Xvfb), driven through the X server
// by xdotool as a teacher's mouse drives it, then killed with SIGKILL at a
// random moment: in the middle of a step, before its copy, or in the middle
// of writing the copy of a board heavy with writing. The next start offers
// the board back, and brought back it is the board as its last kept step
// left it; the copy is never found partial.
class TestRecoveryKill : public QObject
{
    Q_OBJECT

private slots:
    void killedBoardIsBroughtBack_data();
    void killedBoardIsBroughtBack();
    void endedBySystemKeepsItsCopyAtOnce();
    void noRecoveryWritesNothing();
};

namespace {

using namespace BoardControls;

// The board's state and settings in folders of the test's own.
QProcessEnvironment homeIn(const QString &home)
{
    QProcessEnvironment environment;
    environment.insert("XDG_STATE_HOME", home + "/state");
    environment.insert("XDG_CONFIG_HOME", home + "/config");
    return environment;
}

// A teacher's steps at random, as a seed gives them, keeping track of the
// mode and of p's height so that each step does what it says.
class Teacher
{
public:
    Teacher(RunningBoard &board, quint32 seed) : board_(board), random_(seed) {}

    void step()
    {
        switch (random_.bounded(6)) {
        case 0:
        case 1:
            stroke();
            break;
        case 2:
            dragP();
            break;
        case 3:
            board_.click(gridButton);
            break;
        case 4:
            if (lines_ < 5)
                layLine();
            else
                stroke();
            break;
        default:
            reset();
        }
    }

private:
    enum class Mode { figure, memo, lines };

    double any(double from, double to) { return from + random_.bounded(to - from); }
    void enter(Mode mode)
    {
        if (mode_ == mode)
            return;
        if (mode_ != Mode::figure)
            board_.click(mode_ == Mode::memo ? memoButton : linesButton);
        if (mode != Mode::figure)
            board_.click(mode == Mode::memo ? memoButton : linesButton);
        mode_ = mode;
    }
    void stroke()
    {
        enter(Mode::memo);
        const QPointF from(any(100, 700), any(80, 560));
        board_.drag(from, from + QPointF(any(-80, 80), any(-60, 60)), 8);
    }
    void dragP()
    {
        enter(Mode::figure);
        const double to = any(120, 330);
        board_.drag({30, pY_}, {30, to}, 6);
        pY_ = to;
    }
    void layLine()
    {
        enter(Mode::lines);
        board_.drag({any(60, 740), any(60, 600)}, {any(60, 740), any(60, 600)}, 4);
        ++lines_;
        mode_ = Mode::figure; // a line laid leaves line mode
    }
    void reset()
    {
        board_.click(resetButton);
        mode_ = Mode::figure;
        pY_ = 275;
        lines_ = 0;
    }

    RunningBoard &board_;
    QRandomGenerator random_;
    Mode mode_ = Mode::figure;
    double pY_ = 275;
    int lines_ = 0;
};

QStringList copiesIn(const QString &folder)
{
    return QDir(folder).entryList({"recovery-*.png"}, QDir::Files);
}

// The lesson that the one copy in the folder holds, if it is whole.
std::optional<QByteArray> copiedLesson(const QString &folder)
{
    const QStringList copies = copiesIn(folder);
    if (copies.size() != 1)
        return std::nullopt;
    const ReadLesson read = LessonFile::readFile(QDir(folder).filePath(copies.front()));
    if (!read.lesson)
        return std::nullopt;
    return lessonText(*read.lesson);
}

// Waits until the folder's copy is whole and differs from `before`.
std::optional<QByteArray> nextCopy(const QString &folder, const QByteArray &before)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < RecoveryCopy::stillMs + 3000) {
        if (const auto now = copiedLesson(folder); now && *now != before)
            return now;
        QThread::msleep(40);
    }
    return std::nullopt;
}

QByteArray initialLesson()
{
    return lessonText(BoardWindow().lesson());
}

// A lesson file with heavy writing, whose copy takes a while to write.
QString heavyLesson(const QString &folder, int segments)
{
    Lesson heavy{BoardWindow().lesson().board, {}};
    QRandomGenerator random(7);
    for (int i = 0; i < segments; ++i) {
        const QPointF from(random.bounded(806.0), random.bounded(630.0));
        heavy.writing.push_back({from, from + QPointF(random.bounded(9.0), random.bounded(9.0)),
                                 i % 2 ? 3.0 : 6.0, QColor(255, 255, 0)});
    }
    QImage picture(806, 630, QImage::Format_RGB32);
    picture.fill(QColor(0, 128, 0));
    const QString path = QDir(folder).filePath("heavy.png");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(LessonFile::picture(picture, heavy));
    return path;
}

} // namespace

void TestRecoveryKill::killedBoardIsBroughtBack_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("heavy"); // segments of writing the board opens with
    for (quint32 seed : {1u, 2u, 3u, 4u, 5u, 6u})
        QTest::addRow("seed %u", seed) << seed << 5 << 0;
    for (quint32 seed : {11u, 12u, 13u})
        QTest::addRow("seed %u, heavy writing", seed) << seed << 2 << 60000;
}

void TestRecoveryKill::killedBoardIsBroughtBack()
{
    QFETCH(quint32, seed);
    QFETCH(int, steps);
    QFETCH(int, heavy);
    QTemporaryDir home;
    const QString state = home.filePath("state/heikousen");
    QStringList arguments;
    if (heavy)
        arguments << heavyLesson(home.path(), heavy);

    QByteArray kept;         // the copy of the last step that the test saw kept
    QByteArrayList earlier;  // the copies before it
    {
        RunningBoard board(homeIn(home.path()), arguments);
        QVERIFY(board.started());
        Teacher teacher(board, seed);
        for (int i = 0; i < steps; ++i) {
            teacher.step();
            if (i + 1 < steps) {
                const auto copy = nextCopy(state, kept);
                if (copy) {
                    if (!kept.isEmpty())
                        earlier << kept;
                    kept = *copy;
                }
            }
        }
        // Anywhere from the last step's release to well after its copy;
        // with heavy writing, mostly while its copy is being written (some
        // 300 ms for 60,000 segments).
        QRandomGenerator random(seed);
        const int delay = heavy ? RecoveryCopy::stillMs + static_cast<int>(random.bounded(400))
                                : static_cast<int>(random.bounded(RecoveryCopy::stillMs + 900));
        QThread::msleep(static_cast<unsigned long>(delay));
        board.kill();
    }
    // Never partial: one copy, whole, the last step's that was seen kept or
    // a later step's.
    QVERIFY2(!kept.isEmpty(), "no step's copy was ever written");
    const QStringList copies = copiesIn(state);
    QCOMPARE(copies.size(), 1);
    // Nothing else but its lock: no half-written file left beside it.
    QString lock = copies.front();
    lock.replace(".png", ".lock");
    QCOMPARE(QDir(state).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             QStringList({lock, copies.front()}));
    const auto found = copiedLesson(state);
    QVERIFY2(found, "a copy that does not read whole");
    QVERIFY2(*found == kept || !earlier.contains(*found), "a copy older than the last step's");

    RunningBoard next(homeIn(home.path()));
    QVERIFY(next.started());
    // The offer comes once the board shows and has read the copy.
    QVERIFY(next.waitForQuestion());
    next.focus();
    next.key("Return"); // the offer's first answer: bring it back
    // The left copy goes once the board has its own; a board brought back
    // as it opened is kept, and has none.
    const bool asOpened = *found == initialLesson();
    QTRY_VERIFY_WITH_TIMEOUT(!copiesIn(state).contains(copies.front()), 8000);
    QCOMPARE(copiesIn(state).size(), asOpened ? 0 : 1);
    if (!asOpened)
        QCOMPARE(*copiedLesson(state), *found);
    QVERIFY(next.end());
}

// Before the board has been still for its moment, and while the teacher
// has not answered anything: the copy is written at once and the board ends.
void TestRecoveryKill::endedBySystemKeepsItsCopyAtOnce()
{
    QTemporaryDir home;
    const QString state = home.filePath("state/heikousen");
    RunningBoard board(homeIn(home.path()));
    QVERIFY(board.started());
    board.click(memoButton);
    board.drag({200, 200}, {300, 260}, 6);
    QVERIFY(board.end());
    const auto copy = copiedLesson(state);
    QVERIFY(copy);
    QVERIFY(*copy != initialLesson());
}

void TestRecoveryKill::noRecoveryWritesNothing()
{
    QTemporaryDir home;
    RunningBoard board(homeIn(home.path()), {"--no-recovery"});
    QVERIFY(board.started());
    board.click(memoButton);
    board.drag({200, 200}, {300, 260}, 6);
    QThread::msleep(RecoveryCopy::stillMs + 800);
    board.kill();
    QVERIFY(!QFileInfo::exists(home.filePath("state")));
}

QTEST_MAIN(TestRecoveryKill)
#include "test_recovery_kill.moc"
