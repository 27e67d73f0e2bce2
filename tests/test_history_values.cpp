#include "PictureBudget.h"
#include "app/HistoryBoard.h"
#include "app/BoardStep.h"
#include "app/History.h"
#include "model/Parking.h"

#include <QTest>

#include <optional>
#include <vector>

// The history on a board of plain values, with no window and no scene: what
// a step takes in of the changes made outside any step, and what it keeps
// within its memory bound.
class TestHistoryValues : public QObject
{
    Q_OBJECT

private slots:
    void changesOutsideStepsAmendTheStepBefore_data();
    void changesOutsideStepsAmendTheStepBefore();
    void boundDropsWholeStepsOldestTakenFirst_data();
    void boundDropsWholeStepsOldestTakenFirst();
    void keptBoardStaysKeptWhileItsStepIsKept_data();
    void keptBoardStaysKeptWhileItsStepIsKept();
    void picturesOfResetsKeepToAQuarterOfTheBound_data();
    void picturesOfResetsKeepToAQuarterOfTheBound();
};

namespace {

// The board as values alone. Its writing's picture is a fixed image while
// there is writing, as a canvas keeps one.
class ValueBoard final : public HistoryBoard
{
public:
    static constexpr int pictureSide = 100;

    BoardState board = initial();
    std::vector<MemoSegment> segments;
    QImage givenPicture; // the picture that the last writing given back came with

    static BoardState initial()
    {
        BoardState b;
        b.figure.state.pY = 275;
        b.lines = StraightLinesState::newBoard();
        b.lines.lineSlot = 1;
        return b;
    }

    BoardState state() const override { return board; }
    std::optional<std::size_t> unfinishedLine() const override { return std::nullopt; }
    const std::vector<MemoSegment> &writing() const override { return segments; }
    QImage writingPicture() const override
    {
        if (segments.empty())
            return {};
        QImage picture(pictureSide, pictureSide, QImage::Format_ARGB32);
        picture.fill(Qt::white);
        return picture;
    }

    void setFigure(const FigureSnapshot &figure) override { board.figure = figure; }
    void setLines(const StraightLinesState &lines) override { board.lines = lines; }
    void setGridOn(bool gridOn) override { board.gridOn = gridOn; }
    void setWriting(std::size_t kept, const std::vector<MemoSegment> &added,
                    const QImage &pictureOfAll) override
    {
        givenPicture = pictureOfAll;
        segments.resize(kept);
        segments.insert(segments.end(), added.begin(), added.end());
    }
};

// Runs a script of space-separated actions on the history and the board,
// and gives what its `?` actions saw, space-separated:
//   p=300 slot=3 grid   a step: p to a height, the next line's slot, the grid
//   ~p=320 ~pivot=5     a change outside any step (a hover, a held drag)
//   held:pivot=5        a hold that changes the point ℓ turns about
//   held:line=40        a hold that lays slot 1's line across at that height
//   held:parked=40      a hold that leaves it parked, its heights changed
//   write               a hold that writes one segment, its x the count so far
//   reset               a reset: the initial board, the writing wiped
//   undo redo
//   ?p ?slot ?grid ?pivot ?writing ?steps ?index
class Script
{
public:
    Script(ValueBoard &board, History &history) : board_(board), history_(history) {}

    QString run(const QString &script)
    {
        QStringList seen;
        for (const QString &action : script.split(u' ', Qt::SkipEmptyParts)) {
            if (action.startsWith(u'?'))
                seen << look(action.mid(1));
            else
                act(action);
        }
        return seen.join(u' ');
    }

private:
    void set(const QString &part, double value)
    {
        BoardState &b = board_.board;
        if (part == "p")
            b.figure.state.pY = value;
        else if (part == "slot")
            b.lines.lineSlot = int(value);
        else if (part == "pivot")
            b.figure.state.ellPivotX = value;
        else if (part == "line")
            b.lines.ends[0] = QLineF(100, value, 300, value);
        else if (part == "parked")
            b.lines.ends[0] = QLineF(parkedX, value, parkedX, value);
        else
            QFAIL(qPrintable("no such part: " + part));
    }

    void setFrom(const QString &assignment)
    {
        const QStringList parts = assignment.split(u'=');
        QCOMPARE(parts.size(), 2);
        set(parts[0], parts[1].toDouble());
    }

    void act(const QString &action)
    {
        if (action == "undo") {
            history_.undo();
        } else if (action == "redo") {
            history_.redo();
        } else if (action == "grid") {
            history_.act([this] { board_.board.gridOn = !board_.board.gridOn; });
        } else if (action == "write") {
            history_.holdBegan();
            const double x = double(board_.segments.size());
            board_.segments.push_back({{x, 0}, {x, 10}, 3, Qt::red});
            history_.holdEnded();
        } else if (action == "reset") {
            history_.wipe([this] {
                board_.board = ValueBoard::initial();
                board_.segments.clear();
            });
        } else if (action.startsWith(u'~')) {
            setFrom(action.mid(1));
        } else if (action.startsWith(QStringLiteral("held:"))) {
            history_.holdBegan();
            setFrom(action.mid(5));
            history_.holdEnded();
        } else {
            history_.act([this, action] { setFrom(action); });
        }
    }

    QString look(const QString &what) const
    {
        const BoardState &b = board_.board;
        if (what == "p")
            return QString::number(b.figure.state.pY);
        if (what == "slot")
            return QString::number(b.lines.lineSlot);
        if (what == "grid")
            return QString::number(int(b.gridOn));
        if (what == "pivot")
            return QString::number(b.figure.state.ellPivotX);
        if (what == "writing")
            return QString::number(board_.segments.size());
        if (what == "steps")
            return QString::number(history_.stack().count());
        if (what == "index")
            return QString::number(history_.stack().index());
        return QStringLiteral("(no such thing: %1)").arg(what);
    }

    ValueBoard &board_;
    History &history_;
};

const BoardStep &stepAt(const History &history, int i)
{
    return *static_cast<const BoardStep *>(history.stack().command(i));
}

// Each step kept, by the x of the segment it wrote, oldest first.
QString stepsKept(const History &history)
{
    QStringList kept;
    for (int i = 0; i < history.stack().count(); ++i)
        kept << QString::number(stepAt(history, i).change()->writing.added.front().from.x());
    return kept.join(u' ');
}

} // namespace

void TestHistoryValues::changesOutsideStepsAmendTheStepBefore_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("seen");
    QTest::newRow("a change after a step goes with it")
        << "p=300 ~p=320 ?steps undo ?p redo ?p" << "1 275 320";
    QTest::newRow("the last of several changes counts")
        << "p=300 ~p=310 ~p=320 grid undo undo ?p redo ?p ?grid" << "275 320 0";
    QTest::newRow("a change back to where the step found it")
        << "p=300 ~p=275 grid undo undo ?p ?index redo ?p" << "275 0 275";
    QTest::newRow("a change of a part that the step left alone")
        << "grid ~p=320 undo ?p ?grid redo ?p ?grid" << "275 0 320 1";
    QTest::newRow("a change of the lines")
        << "slot=2 ~slot=3 undo ?slot redo ?slot" << "1 3";
    // The step after which it came is the one before the undone step.
    QTest::newRow("a change after an undo")
        << "p=300 grid undo ~p=310 undo ?p redo ?p ?grid redo ?p ?grid" << "275 310 0 310 1";
    QTest::newRow("a change after a redo")
        << "p=300 grid undo redo ~p=330 undo ?p ?grid redo ?p ?grid" << "300 0 330 1";
    QTest::newRow("a change before the first step is in none")
        << "~p=320 grid undo ?p ?grid redo ?p ?grid" << "320 0 320 1";
    QTest::newRow("a hold that changes nothing seen is no step")
        << "p=300 held:pivot=5 ?steps undo ?p ?pivot redo ?p ?pivot" << "1 275 0 300 5";
    QTest::newRow("nor one that only moves a parked line")
        << "held:parked=40 ?steps grid held:parked=60 ?steps" << "0 1";
    QTest::newRow("but one that lays a line is")
        << "held:parked=40 held:line=40 ?steps" << "1";
    QTest::newRow("a reset takes in the change before it first")
        << "p=300 ~p=320 reset ?p undo ?p undo ?p" << "275 320 275";
    QTest::newRow("a change after the writing's step")
        << "write ~p=300 write undo undo ?writing ?p redo ?writing ?p" << "0 275 1 300";
}

void TestHistoryValues::changesOutsideStepsAmendTheStepBefore()
{
    QFETCH(QString, script);
    QFETCH(QString, seen);
    ValueBoard board;
    History history(board);
    QCOMPARE(Script(board, history).run(script), seen);
}

void TestHistoryValues::boundDropsWholeStepsOldestTakenFirst_data()
{
    // Five steps, each writing one segment, and some of them undone; the
    // bound in steps.
    QTest::addColumn<int>("undone");
    QTest::addColumn<double>("boundInSteps");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("index");
    QTest::newRow("room for all") << 0 << 5.0 << "0 1 2 3 4" << 5;
    QTest::newRow("the oldest go first") << 0 << 3.0 << "2 3 4" << 3;
    QTest::newRow("only whole steps") << 0 << 2.5 << "3 4" << 2;
    QTest::newRow("steps to redo stay while taken ones can go") << 2 << 3.0 << "2 3 4" << 1;
    QTest::newRow("then those furthest from being redone") << 2 << 1.0 << "3" << 0;
    QTest::newRow("all undone, the last to redo go first") << 5 << 2.0 << "0 1" << 0;
    QTest::newRow("room for less than one step") << 1 << 0.5 << "" << 0;
}

// The writing of the steps kept is still given back by undo and redo.
void TestHistoryValues::boundDropsWholeStepsOldestTakenFirst()
{
    QFETCH(int, undone);
    QFETCH(double, boundInSteps);
    QFETCH(QString, kept);
    QFETCH(int, index);
    ValueBoard board;
    History history(board);
    Script script(board, history);
    script.run("write write write write write");
    const std::size_t step = stepAt(history, 0).bytes();
    for (int i = 1; i < 5; ++i)
        QCOMPARE(stepAt(history, i).bytes(), step);
    for (int i = 0; i < undone; ++i)
        history.undo();
    const std::size_t writing = board.segments.size();

    const auto bound = static_cast<std::size_t>(boundInSteps * double(step));
    history.setBound(bound);
    QCOMPARE(stepsKept(history), kept);
    QCOMPARE(history.stack().index(), index);
    QVERIFY(history.bytes() <= bound);
    QCOMPARE(history.droppedSteps(), std::size_t(5 - history.stack().count()));
    QCOMPARE(board.segments.size(), writing);

    const std::size_t oldest = kept.isEmpty() ? writing : kept.section(u' ', 0, 0).toULongLong();
    while (history.canUndo())
        history.undo();
    QCOMPARE(board.segments.size(), std::min(oldest, writing));
    while (history.canRedo())
        history.redo();
    const std::size_t newest =
        kept.isEmpty() ? writing : kept.section(u' ', -1, -1).toULongLong() + 1;
    QCOMPARE(board.segments.size(), std::max(newest, writing));
}

void TestHistoryValues::keptBoardStaysKeptWhileItsStepIsKept_data()
{
    // Five steps, the board kept after some of them; then a bound in steps,
    // and undos.
    QTest::addColumn<int>("keptAfter");
    QTest::addColumn<double>("boundInSteps");
    QTest::addColumn<bool>("keptNow");
    QTest::addColumn<int>("undos");
    QTest::addColumn<bool>("keptThen");
    QTest::newRow("the last board kept, its step held") << 5 << 2.0 << true << 0 << true;
    QTest::newRow("an earlier board, its step held") << 3 << 3.0 << false << 2 << true;
    QTest::newRow("an earlier board, its step let go") << 1 << 3.0 << false << 3 << false;
    QTest::newRow("the board as it opened, let go") << 0 << 4.0 << false << 4 << false;
}

// The history lets go of old steps: a board kept after one of them is kept
// again by undo only while that step is still held.
void TestHistoryValues::keptBoardStaysKeptWhileItsStepIsKept()
{
    QFETCH(int, keptAfter);
    QFETCH(double, boundInSteps);
    QFETCH(bool, keptNow);
    QFETCH(int, undos);
    QFETCH(bool, keptThen);
    ValueBoard board;
    History history(board);
    Script script(board, history);
    for (int i = 0; i < 5; ++i) {
        if (i == keptAfter)
            history.markKept();
        script.run("write");
    }
    if (keptAfter == 5)
        history.markKept();
    history.setBound(static_cast<std::size_t>(boundInSteps * double(stepAt(history, 0).bytes())));
    QCOMPARE(history.isKept(), keptNow);
    for (int i = 0; i < undos; ++i)
        history.undo();
    QCOMPARE(history.isKept(), keptThen);
}

void TestHistoryValues::picturesOfResetsKeepToAQuarterOfTheBound_data()
{
    addPictureBudgetRows();
}

// Three segments, each wiped by a reset that keeps its picture; the newest
// pictures that fit in a quarter of the bound are kept, and each undo of a
// reset gives back its writing, with its picture or without.
void TestHistoryValues::picturesOfResetsKeepToAQuarterOfTheBound()
{
    QFETCH(double, quarterInPictures);
    QFETCH(QString, kept);
    ValueBoard board;
    History history(board);
    Script(board, history).run("write reset write reset write reset");
    QCOMPARE(picturesKept(history), QStringLiteral(".P.P.P"));
    const std::size_t picture = stepAt(history, 5).change()->pictureBytes();
    QVERIFY(picture > std::size_t(4 * ValueBoard::pictureSide * ValueBoard::pictureSide));

    const auto bound = static_cast<std::size_t>(4 * quarterInPictures * double(picture));
    history.setBound(bound);
    QCOMPARE(history.stack().count(), 6);
    QCOMPARE(picturesKept(history), kept);
    QVERIFY(history.bytes() <= bound);
    for (int i = 2; i >= 0; --i) {
        history.undo();
        QCOMPARE(board.segments.size(), std::size_t(1));
        QCOMPARE(board.segments.front().from.x(), 0.0);
        // The writing comes back with its picture where the step kept one.
        QCOMPARE(!board.givenPicture.isNull(), kept[2 * i + 1] == u'P');
        history.undo();
        QVERIFY(board.segments.empty());
    }
}

QTEST_GUILESS_MAIN(TestHistoryValues)
#include "test_history_values.moc"
