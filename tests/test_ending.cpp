#include "AnsweringDialogs.h"
#include "PresentedBoard.h"
#include "ShownBoard.h"

#include "app/BoardWindow.h"
#include "app/History.h"
#include "app/Notice.h"
#include "app/Presentation.h"
#include "app/Question.h"
#include "scene/Canvas.h"
#include "widgets/OptionButton.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// A board as the teacher first sees it, whose dialogs the test answers.
struct EndingBoard
{
    EndingBoard()
    {
        // The raw pointers are taken before the moves, which leave the unique_ptrs empty. The
        // tests steer the dialogs through them while the form has them.
        auto saving = std::make_unique<SavingTo>();
        auto opening = std::make_unique<OpeningFrom>();
        save = saving.get();
        open = opening.get();
        board.form.setSaveDialogs(std::move(saving));
        board.form.setOpenDialogs(std::move(opening));
    }

    BoardWindow &form() { return board.form; }
    // The second strokes pass 400.5, well clear of a first one at 200.5, which reaches down to
    // 230.5. A failing QVERIFY here returns from this helper alone; the calling test runs on,
    // though it is marked failed.
    void stroke(double y = 200.5)
    {
        QVERIFY(board.enter(Mode::memo));
        board.driver.drag({300.5, y}, {420.5, y + 30}, 6);
    }
    void saveTo(const QString &path)
    {
        // The path goes in first because keyClick delivers Ctrl+S before it returns. An empty path
        // plays a cancelled dialog.
        save->path = path;
        QTest::keyClick(&board.form, Qt::Key_S, Qt::ControlModifier);
    }
    void undo() { QTest::keyClick(&board.form, Qt::Key_Z, Qt::ControlModifier); }
    void quit() { board.driver.click(board.c().quitButton); }
    bool ended() const { return !board.form.isVisible(); }

    ShownBoard board;
    SavingTo *save = nullptr;
    OpeningFrom *open = nullptr;
    // Removed with its contents when the EndingBoard goes, so no row finds a file that an earlier
    // one saved.
    QTemporaryDir folder;
};

using Steps = std::function<void(EndingBoard &)>;

} // namespace

// QFETCH and addColumn carry Steps through Qt's meta-type system. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Steps)

// "終了", the window's close button and the close keys end a board that
// holds nothing unkept at once, as they always did; a board with work that
// nothing has kept asks first, with its answers a finger's size.
class TestEnding : public QObject
{
    Q_OBJECT

private slots:
    void nothingUnkeptEndsAtOnce_data();
    void nothingUnkeptEndsAtOnce();
    void unkeptWorkAsksFirst_data();
    void unkeptWorkAsksFirst();
    void eachAnswerDoesWhatItSays_data();
    void eachAnswerDoesWhatItSays();
    void closeButtonAsksAsEndDoes();
    void answersAreAFingersSize_data();
    void answersAreAFingersSize();
};

void TestEnding::nothingUnkeptEndsAtOnce_data()
{
    QTest::addColumn<Steps>("steps");
    // The lambda is wrapped in Steps because a row's value must have exactly the type of its
    // column.
    QTest::newRow("a fresh board") << Steps([](EndingBoard &) {});
    QTest::newRow("memo mode alone") << Steps([](EndingBoard &b) { QVERIFY(b.board.enter(Mode::memo)); });
    QTest::newRow("a pen chosen") << Steps([](EndingBoard &b) {
        QVERIFY(b.board.enter(Mode::memo));
        b.board.driver.click(b.board.c().penButtons[5]);
    });
    QTest::newRow("a stroke undone") << Steps([](EndingBoard &b) {
        b.stroke();
        b.undo();
    });
    QTest::newRow("a stroke saved") << Steps([](EndingBoard &b) {
        b.stroke();
        b.saveTo(b.folder.filePath("a.png"));
    });
    // Being kept belongs to a state, not to the last action: undoing the stroke at 400.5 returns
    // to the state that was saved. A flag merely set by every change would fail this row.
    QTest::newRow("saved, then a stroke undone back to the save") << Steps([](EndingBoard &b) {
        b.stroke();
        b.saveTo(b.folder.filePath("a.png"));
        b.stroke(400.5);
        b.undo();
    });
    // The stroke at 400.5 is in no file when Ctrl+O replaces it; the lesson just opened counts as
    // kept.
    QTest::newRow("a lesson opened over writing") << Steps([](EndingBoard &b) {
        b.stroke();
        b.saveTo(b.folder.filePath("a.png"));
        b.stroke(400.5);
        b.open->path = b.folder.filePath("a.png");
        QTest::keyClick(&b.form(), Qt::Key_O, Qt::ControlModifier);
    });
}

void TestEnding::nothingUnkeptEndsAtOnce()
{
    QFETCH(Steps, steps);
    EndingBoard b;
    steps(b);
    // The spy starts after the steps, so it counts just what "終了" sends.
    QSignalSpy ended(&b.form(), &BoardWindow::endedCleanly);
    b.quit();
    QVERIFY(b.ended());
    QCOMPARE(ended.count(), 1);
    QVERIFY(!b.form().endQuestion());
}

void TestEnding::unkeptWorkAsksFirst_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::newRow("a stroke") << Steps([](EndingBoard &b) { b.stroke(); });
    // Moves the line p up by 95 pixels without any writing: a changed figure is work too.
    QTest::newRow("p dragged") << Steps([](EndingBoard &b) { b.board.driver.drag({30, 275}, {30, 180}); });
    QTest::newRow("the grid") << Steps([](EndingBoard &b) { b.board.driver.click(b.board.c().gridButton); });
    // The reset clears the stroke from view, but the question must still come.
    QTest::newRow("a stroke wiped by a reset") << Steps([](EndingBoard &b) {
        b.stroke();
        b.board.driver.click(b.board.c().resetButton);
    });
    // The board is as empty as after "a stroke undone", which ends at once. Here the kept state is
    // the one with the stroke, so the empty board differs from it.
    QTest::newRow("saved, then undone past the save") << Steps([](EndingBoard &b) {
        b.stroke();
        b.saveTo(b.folder.filePath("a.png"));
        b.undo();
    });
    QTest::newRow("undone, then redone") << Steps([](EndingBoard &b) {
        b.stroke();
        b.undo();
        QTest::keyClick(&b.form(), Qt::Key_Y, Qt::ControlModifier);
    });
    QTest::newRow("a save cancelled") << Steps([](EndingBoard &b) {
        b.stroke();
        b.saveTo(QString());
    });
}

void TestEnding::unkeptWorkAsksFirst()
{
    QFETCH(Steps, steps);
    EndingBoard b;
    steps(b);
    QSignalSpy ended(&b.form(), &BoardWindow::endedCleanly);
    b.quit();
    QVERIFY(!b.ended());
    QCOMPARE(ended.count(), 0);
    Question *question = b.form().endQuestion();
    // QVERIFY leaves the test on failure, so the lines below never use a null question.
    QVERIFY(question);
    QVERIFY(question->isVisible());
    QCOMPARE(question->text(), QStringLiteral("保存していない板書があります。終了する前に保存しますか？"));
    QStringList captions;
    for (QPushButton *button : question->buttons())
        captions << button->text();
    // The order counts as well as the words: closeButtonAsksAsEndDoes presses the second button by
    // its index.
    QCOMPARE(captions, QStringList({"保存して終了", "保存せずに終了", "戻る"}));
    // The question covers the whole board: nothing beneath it takes a press.
    QCOMPARE(question->geometry(), b.form().rect());
}

void TestEnding::eachAnswerDoesWhatItSays_data()
{
    QTest::addColumn<QString>("answer");
    // A marker is needed because the temporary folder does not exist yet when the rows are made.
    QTest::addColumn<QString>("savedAs"); // the save dialog's answer; "-" for the folder's file
    QTest::addColumn<bool>("ends");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<int>("failures");
    QTest::newRow("save and end") << "保存して終了" << "-" << true << true << 0;
    QTest::newRow("save and end, the save cancelled") << "保存して終了" << "" << false << false << 0;
    // The folder in this path is missing, so the save is tried and fails: one failure is reported
    // and the board stays open. A cancelled save reports none.
    QTest::newRow("save and end, the save failing") << "保存して終了" << "/nonexistent/folder/a.png" << false << false << 1;
    // The dialog is given a usable path even where no save is due, so a save made by mistake would
    // leave a file and fail the row.
    QTest::newRow("end without saving") << "保存せずに終了" << "-" << true << false << 0;
    QTest::newRow("back to the board") << "戻る" << "-" << false << false << 0;
    QTest::newRow("Esc") << "Esc" << "-" << false << false << 0;
    QTest::newRow("a tap beside the question") << "beside" << "-" << false << false << 0;
}

void TestEnding::eachAnswerDoesWhatItSays()
{
    QFETCH(QString, answer);
    QFETCH(QString, savedAs);
    QFETCH(bool, ends);
    QFETCH(bool, saved);
    QFETCH(int, failures);
    EndingBoard b;
    b.stroke();
    // Counted before the question appears and compared after the answer, so neither a tap passing
    // through to the canvas nor an answer that drops the stroke goes unnoticed.
    const std::size_t written = b.board.c().canvas->writing().size();
    const QString file = b.folder.filePath("lesson.png");
    b.save->path = savedAs == "-" ? file : savedAs;
    QSignalSpy ended(&b.form(), &BoardWindow::endedCleanly);
    b.quit();
    // A QPointer turns null when its object is deleted, which is how the wait below sees that the
    // question is gone.
    QPointer<Question> question = b.form().endQuestion();
    QVERIFY(question);
    if (answer == "Esc") {
        QTest::keyClick(question->buttons().front(), Qt::Key_Escape);
    } else if (answer == "beside") {
        // On the canvas, in memo mode: the tap must write nothing there.
        const QPoint beside = b.board.c().canvas->mapTo(&b.form(), QPoint(100, 600));
        // The point is in the form's coordinates and serves for the question as well, since the
        // question covers the form's whole rectangle.
        QTest::mouseClick(question, Qt::LeftButton, {}, beside);
    } else {
        for (QPushButton *button : question->buttons())
            if (button->text() == answer)
                QTest::mouseClick(button, Qt::LeftButton);
    }
    // Runs the event loop while it waits, so a deletion put off until later is still seen. An
    // answer matching no button would time out here.
    QTRY_VERIFY(!question);
    QCOMPARE(b.ended(), ends);
    QCOMPARE(ended.count(), ends ? 1 : 0);
    QCOMPARE(QFileInfo::exists(file), saved);
    QCOMPARE(b.save->failures.size(), failures);
    QCOMPARE(b.board.c().canvas->writing().size(), written);
    // Back on the board, the work is still unkept: "終了" asks again.
    if (!ends) {
        b.quit();
        QVERIFY(b.form().endQuestion());
    }
}

void TestEnding::closeButtonAsksAsEndDoes()
{
    EndingBoard b;
    b.stroke();
    // close() returns false when the window refuses the close event.
    QVERIFY(!b.form().close());
    QVERIFY(!b.ended());
    QPointer<Question> question = b.form().endQuestion();
    QVERIFY(question);
    // A second close while asked asks nothing more.
    QVERIFY(!b.form().close());
    QCOMPARE(b.form().findChildren<Question *>().size(), 1);
    // Index 1 is "保存せずに終了", so the board ends without a save dialog.
    QTest::mouseClick(question->buttons()[1], Qt::LeftButton);
    QVERIFY(b.ended());

    // With nothing unkept, the close button ends the board at once, cleanly.
    EndingBoard kept;
    QSignalSpy ended(&kept.form(), &BoardWindow::endedCleanly);
    QVERIFY(kept.form().close());
    QVERIFY(kept.ended());
    QCOMPARE(ended.count(), 1);
    QVERIFY(!kept.form().endQuestion());
}

void TestEnding::answersAreAFingersSize_data()
{
    QTest::addColumn<Showing>("showing");
    QTest::addColumn<int>("least");
    // The least side is 24 pixels in the window and 44 in full screen; the larger screen asks for
    // the same 44, not for twice as much.
    QTest::newRow("the window") << Showing{} << 24;
    QTest::newRow("full screen, 1920 x 1080") << Showing{TestScreens::hd, 0, true} << 44;
    QTest::newRow("full screen, 3840 x 2160") << Showing{TestScreens::uhd, 0, true} << 44;
}

// Every button of the question and of a notice, in the screen's pixels.
void TestEnding::answersAreAFingersSize()
{
    QFETCH(Showing, showing);
    QFETCH(int, least);
    PresentedBoard board(showing);
    QVERIFY(board.ready);
    // Memo mode and one stroke give the board unkept work; without it "終了" would raise no question
    // to measure.
    board.driver.click(board.c().memoButton);
    board.driver.drag({300.5, 200.5}, {420.5, 230.5}, 6);
    board.driver.click(board.c().quitButton);
    Question *question = board.form.endQuestion();
    QVERIFY(question);
    for (QPushButton *button : question->buttons()) {
        QVERIFY2(button->height() >= least && button->width() >= least, qPrintable(button->text()));
        // The button's corner is mapped into the question to check that the whole button lies
        // inside: one of full size but partly cut off would otherwise pass.
        QVERIFY(question->rect().contains(QRect(button->mapTo(question, QPoint()), button->size())));
    }
    // Esc answers the question; it does not leave full screen.
    QTest::keyClick(question->buttons().front(), Qt::Key_Escape);
    QTRY_VERIFY(!board.form.endQuestion());
    // In the window row this checks the reverse, that Esc does not switch to full screen.
    QCOMPARE(board.form.presentation().isFullScreen(), showing.fullScreen);

    // Shown once the question has gone, and the call returns while the notice is still up, so its
    // button can be measured.
    Notice *notice = showNotice(board.form, QStringLiteral("開けませんでした"), QStringLiteral("テスト"));
    QVERIFY(notice->okButton()->height() >= least);
    QVERIFY(notice->okButton()->width() >= least);
}

// Supplies main() with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestEnding)
#include "test_ending.moc"
