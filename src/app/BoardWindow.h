#pragma once

#include "Controls.h"
#include "Mode.h"

#include "model/BoardModel.h"
#include "tools/LastPointer.h"

#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class BoardCommands;
class BoardParts;
class QAction;
class QImage;
class WorkProgress;
class FigureView;
class FigureDrag;
class FigureDragTool;
class GridView;
class Readout;
class StraightLinesView;
class ExerciseCommands;
class History;
class MemoPen;
class OpenDialogs;
class Presentation;
class PrintCommands;
class Question;
class SaveDialogs;
struct Lesson;
struct ReadLesson;
class StraightLines;
class ToolRouter;

// The board window. It owns every control, the figure and the tools for the
// whole run, and runs the start-up and reset sequences. Its router holds
// the one mode and takes each pointer event on the canvas to that mode's
// tool; the window adds what every mode shares: the right press's reset and
// the history's hold from a press to the last release.
class BoardWindow : public QWidget
{
    Q_OBJECT

public:
    explicit BoardWindow(QWidget *parent = nullptr);
    ~BoardWindow() override;

    // Back to the initial screen: every tool off, writing wiped, figure
    // reset. One step, which undo turns back whole.
    void reset();

    // The board as a lesson file keeps it.
    Lesson lesson() const;
    // Puts the lesson on the board in place of all that is there: one step,
    // which undo turns back whole. Every tool is off afterwards, as after a reset.
    void openLesson(const Lesson &lesson);
    // Puts back a board that was not kept, as one step: unlike an opened
    // lesson, it is still not kept anywhere but where it came from. False
    // while a button is held, when the board cannot change.
    bool bringBack(const Lesson &lesson);
    // "終了": the board ends at once when nothing would be lost; with work
    // that nothing has kept, the teacher is asked first whether to save it.
    void end();
    // The question that end() asks, while it is open.
    Question *endQuestion() const;
    // Opens the lesson file, or tells the teacher why it cannot be opened
    // and leaves the board as it is.
    void openLessonFile(const QString &path);
    // The same by the name's bytes as the system gives them.
    void openNamedLessonFile(const QByteArray &path);
    // Sets up the figure of a shared link's fragment, as one step; one that
    // is not such a figure leaves the board as it is, with a notice. The
    // link opened the page, or came later to the tab that shows the board.
    enum class LinkCame { withThePage, toTheOpenBoard };
    void openSharedFigure(const QString &fragment, LinkCame came = LinkCame::withThePage);
    // The link that opens the board's figure at the published page; empty
    // where the board knows no such page.
    QString sharedLink() const;
    // Where the published page is; the platform's, unless a test says.
    void setSharingAddress(const QString &address);

    Mode mode() const;
    const Controls &controls() const { return controls_; }
    // Where the tool of the mode last stored the pointer.
    const LastPointer &lastPointer() const;
    // The board's state, which every view follows.
    const BoardModel &board() const { return *board_; }
    const FigureView &figureView() const { return *figureView_; }
    const Readout &readout() const { return *readout_; }
    const GridView &gridView() const { return *gridView_; }
    const StraightLinesView &linesView() const { return *linesView_; }
    const FigureDrag &drag() const { return *drag_; }
    const MemoPen &memo() const { return *memo_; }
    const StraightLines &lines() const { return *lines_; }
    BoardCommands &commands() { return *commands_; }
    Presentation &presentation() { return *presentation_; }
    const Presentation &presentation() const { return *presentation_; }
    History &history() { return *history_; }
    PrintCommands &printCommands() { return *print_; }
    // How saving asks for a file and tells a failure; tests answer in its place.
    void setSaveDialogs(std::unique_ptr<SaveDialogs> dialogs);
    void setOpenDialogs(std::unique_ptr<OpenDialogs> dialogs);

signals:
    // The board ends with nothing left unkept: saved, or the teacher chose
    // to end without saving, or there was nothing to keep.
    void endedCleanly();

protected:
    // The window's close button and the desktop's close keys ask as
    // "終了" does; a session that the desktop ends never waits for an answer.
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // A lesson file dropped on the window opens.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void startUp();
    void resetBoard();
    void connectControls();
    void connectHistory();
    void addFigureCommands();
    void addOnGridCommand();
    QList<QAction *> addWhitePens();
    void addPictureCommands();
    void drawPicture(const QString &what, std::function<void(const QImage &)> then);
    void copyPicture();
    // `whenKept` follows once the lesson is in the file, and so kept.
    void saveLesson(std::function<void()> whenKept = {});
    bool savePictureOf(const QImage &picture);
    void showWritingDrawn(double share);
    void putLesson(const Lesson &lesson);
    void askBeforeEnding();
    void endNow();
    void addSharingCommand();
    void opened(const QString &fileName, const ReadLesson &read);
    // The views and the controls as the board's state and the mode say.
    void showBoard(BoardModel::Parts parts);
    void showMode(Mode mode);
    void markChosenPen();
    void markLineColor();
    void showReadout();
    void describeBoard(const QString &description);
    void setUpFigure(const FigureState &numbers);
    void memoButtonClicked();
    void linesButtonClicked();

    void canvasPressed(Qt::MouseButton button, QPointF position);
    void canvasEraserPressed(QPointF position);
    void canvasMoved(QPointF position);
    void canvasReleased(QPointF position);

    Controls controls_;
    BoardModel *board_;
    std::unique_ptr<Readout> readout_;
    std::unique_ptr<FigureView> figureView_;
    std::unique_ptr<GridView> gridView_;
    std::unique_ptr<StraightLinesView> linesView_;
    std::unique_ptr<FigureDrag> drag_;
    std::unique_ptr<FigureDragTool> dragTool_;
    std::unique_ptr<MemoPen> memo_;
    std::unique_ptr<StraightLines> lines_;
    std::unique_ptr<ToolRouter> router_;
    std::unique_ptr<BoardParts> parts_;
    std::unique_ptr<History> history_;
    std::unique_ptr<SaveDialogs> saveDialogs_;
    std::unique_ptr<OpenDialogs> openDialogs_;
    BoardCommands *commands_;
    QString sharingAddress_;
    QAction *share_ = nullptr;
    PrintCommands *print_ = nullptr;
    ExerciseCommands *exercise_ = nullptr;
    QAction *measure_ = nullptr;
    QAction *onGrid_ = nullptr;
    std::array<QAction *, 2> whitePens_{}; // thick, thin
    QString described_;
    Presentation *presentation_ = nullptr;
    QPointer<Question> endQuestion_;
    QPointer<WorkProgress> writingProgress_;
    bool ending_ = false;
};
