#include "BoardWindow.h"

#include "AboutBoard.h"
#include "BoardCommands.h"
#include "BoardParts.h"
#include "BoardPicture.h"
#include "CommandBar.h"
#include "ExerciseCommands.h"
#include "FileNames.h"
#include "FigureLink.h"
#include "FingerReach.h"
#include "History.h"
#include "InPieces.h"
#include "LessonFile.h"
#include "Notice.h"
#include "Presentation.h"
#include "PrintCommands.h"
#include "Question.h"
#include "WorkProgress.h"
#include "SavePicture.h"
#include "ShareView.h"
#include "ToolRouter.h"

#include "model/FigureEdits.h"
#include "model/FigureLayout.h"
#include "model/LineColors.h"
#include "model/Pens.h"
#include "model/ReadoutRows.h"
#include "model/PreparedFigures.h"
#include "platform/OpenDialogs.h"
#include "platform/Platform.h"
#include "platform/SaveDialogs.h"
#include "scene/Canvas.h"
#include "scene/FigureView.h"
#include "scene/GridView.h"
#include "scene/Readout.h"
#include "scene/StraightLinesView.h"
#include "tools/FigureDrag.h"
#include "tools/FigureDragTool.h"
#include "tools/MemoPen.h"
#include "tools/StraightLines.h"
#include "widgets/Captions.h"
#include "scene/Fonts.h"
#include "widgets/OptionButton.h"
#include "model/Palette.h"
#include "scene/PictureObject.h"
#include "scene/SceneFirst.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QGuiApplication>
#include <QIcon>
#include <QPushButton>

#include <chrono>
#include <memory>

BoardWindow::BoardWindow(QWidget *parent)
    : QWidget(parent), board_(new BoardModel(this)), commands_(new BoardCommands(this))
{
    setFont(BoardFonts::controls());
    QPalette background = palette();
    background.setColor(QPalette::Window, BoardColors::window);
    setPalette(background);
    setAutoFillBackground(true);
    setFixedSize(Presentation::layoutSize);
    // The desktop finds the menu entry, and so the icon, by the desktop file
    // name; on Wayland it must be known before the window first shows.
    QGuiApplication::setDesktopFileName(QStringLiteral(BOARD_APP_ID));
    // In the page, with no title bar to show it, none.
    if (const QIcon icon = Platform::windowIcon(); !icon.isNull())
        setWindowIcon(icon);

    controls_ = buildControls(this);
    Canvas &canvas = *controls_.canvas;
    QGraphicsScene &board = *canvas.scene();
    // The readout's marks first, beneath the figure's lines.
    readout_ = std::make_unique<Readout>(board);
    figureView_ = std::make_unique<FigureView>(board);
    gridView_ = std::make_unique<GridView>(board);
    linesView_ = std::make_unique<StraightLinesView>(board);
    drag_ = std::make_unique<FigureDrag>(*board_);
    memo_ = std::make_unique<MemoPen>(*board_);
    lines_ = std::make_unique<StraightLines>(*board_);
    dragTool_ = std::make_unique<FigureDragTool>(*drag_);
    router_ = std::make_unique<ToolRouter>(canvas);
    router_->add(Mode::figure, *dragTool_);
    router_->add(Mode::memo, *memo_);
    router_->add(Mode::lines, *lines_);
    router_->setModeChanged([this](Mode mode) { showMode(mode); });
    connect(board_, &BoardModel::changed, this, &BoardWindow::showBoard);
    canvas.showWritingOf(*board_);
    connectControls();
    new FingerReach(*this, controls_);
    startUp();
    presentation_ = new Presentation(*this, controls_, *commands_);
    // The board as it opens is where the history starts. (Start-up changes
    // no box, so no box's handler asks for the history before it exists.)
    parts_ = std::make_unique<BoardParts>(*board_, *lines_, canvas);
    history_ = std::make_unique<History>(*parts_);
    saveDialogs_ = Platform::makeSaveDialogs(*this);
    openDialogs_ = Platform::makeOpenDialogs(*this);
    setAcceptDrops(true);
    connectHistory();
    addFigureCommands();
    const QList<QAction *> whitePens = addWhitePens();
    addPictureCommands();
    addSharingCommand();
    addAboutCommand(*commands_, *this);
    auto *bar = new CommandBar(*this, *commands_);
    bar->followInTabOrder(controls_.canvas);
    // Read with the pens, after the layout's last one.
    bar->readAfter(controls_.penButtons[3], whitePens);
    presentation_->showCommandsIn(*bar);
}

BoardWindow::~BoardWindow() = default;

void BoardWindow::connectControls()
{
    const Controls &c = controls_;
    connect(c.resetButton, &QPushButton::clicked, this, &BoardWindow::reset);
    connect(c.canvas, &Canvas::writingDrawnAfresh, this, &BoardWindow::showWritingDrawn);
    connect(c.quitButton, &QPushButton::clicked, this, &BoardWindow::end);
    connect(c.memoButton, &QPushButton::clicked, this, &BoardWindow::memoButtonClicked);
    connect(c.gridButton, &QPushButton::clicked, this,
            [this] { history_->act([this] { board_->setGridOn(!board_->gridOn()); }); });
    connect(c.linesButton, &QPushButton::clicked, this, &BoardWindow::linesButtonClicked);
    for (OptionButton *pen : c.penButtons)
        connect(pen, &OptionButton::chosen, this, [this](int i) { memo_->selectPen(i); });
    for (OptionButton *color : c.lineColorButtons)
        connect(color, &OptionButton::chosen, this, [this](int i) { lines_->chooseColor(i); });
    // A box's tick is the teacher's; the box shows the board's.
    for (std::size_t i = 0; i < c.slotBoxes.size(); ++i)
        connect(c.slotBoxes[i], &QCheckBox::clicked, this, [this, i](bool ticked) {
            const int box = static_cast<int>(i);
            history_->act([this, box, ticked] { lines_->setTicked(box, ticked); });
        });
    // The pictures of p, q and r take their clicks and do nothing with them.
    const FigureItems &items = figureView_->items();
    const auto toggleExtension = [this](FigureEdits::Side side) {
        history_->act([this, side] {
            board_->editFigure([side](FigureSnapshot &f) { FigureEdits::toggleExtension(f, side); });
        });
    };
    connect(items.ell.namePicture, &PictureObject::clicked, this,
            [toggleExtension] { toggleExtension(FigureEdits::Side::ell); });
    connect(items.m.namePicture, &PictureObject::clicked, this,
            [toggleExtension] { toggleExtension(FigureEdits::Side::m); });
    readout_->setLengthTapped([this](const LengthToFind &find) {
        board_->setReadout({board_->readout().shown, find});
    });

    connect(c.canvas, &Canvas::pressed, this, &BoardWindow::canvasPressed);
    connect(c.canvas, &Canvas::eraserPressed, this, &BoardWindow::canvasEraserPressed);
    connect(c.canvas, &Canvas::moved, this, &BoardWindow::canvasMoved);
    connect(c.canvas, &Canvas::released, this, &BoardWindow::canvasReleased);
}

// Beside the canvas, and by the Menu key; the canvas keeps its right press
// for the reset.
void BoardWindow::contextMenuEvent(QContextMenuEvent *event)
{
    commands_->popup(event->globalPos());
    event->accept();
}

void BoardWindow::startUp()
{
    setWindowTitle(QStringLiteral("平行線と線分の比 (by j.Moravi)"));
    resetBoard();
    showBoard(BoardModel::Part::figure | BoardModel::Part::lines | BoardModel::Part::grid | BoardModel::Part::readout
              | BoardModel::Part::pen | BoardModel::Part::lineColor);
    showMode(mode());
    // Before the first mode, the lines' colour is marked.
    markLineColor();
}

void BoardWindow::connectHistory()
{
    history_->setAfterRestore([this] { router_->boardGivenBack(); });
    commands_->addSeparator();
    QAction *undo =
        commands_->add(QStringLiteral("元に戻す"), {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    QAction *redo = commands_->add(QStringLiteral("やり直し"),
                                   {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                    QKeySequence(Qt::CTRL | Qt::Key_Y)});
    commands_->putOnBar(undo);
    commands_->putOnBar(redo);
    connect(undo, &QAction::triggered, history_.get(), &History::undo);
    connect(redo, &QAction::triggered, history_.get(), &History::redo);
    const auto follow = [this, undo, redo] {
        undo->setEnabled(history_->canUndo());
        redo->setEnabled(history_->canRedo());
    };
    connect(history_.get(), &History::availabilityChanged, this, follow);
    follow();
}

// The readout is off at every start: a class predicts first. What it says
// ends the canvas's description, for a screen reader. The colours that
// every pupil can see are remembered once chosen.
void BoardWindow::addFigureCommands()
{
    commands_->addSeparator();
    // The textbook's figures, each a step; the writing, lines and grid stay.
    QList<QAction *> prepared;
    for (const PreparedFigure &figure : preparedFigures()) {
        auto *choose = new QAction(figure.name, this);
        connect(choose, &QAction::triggered, this, [this, numbers = figure.numbers] {
            // As for a file: the figure cannot change under a button that is held.
            if (history_->holding())
                return;
            history_->act([this, &numbers] { setUpFigure(numbers); });
        });
        prepared.append(choose);
    }
    commands_->addSubmenu(QStringLiteral("図を選ぶ"), prepared);
    QAction *measure = commands_->add(QStringLiteral("長さと比"), {QKeySequence(Qt::Key_R)});
    measure->setCheckable(true);
    commands_->putOnBar(measure);
    connect(measure, &QAction::triggered, this, [this](bool on) {
        board_->setReadout({on, board_->readout().find});
    });
    measure_ = measure;
    exercise_ = new ExerciseCommands(*commands_, *board_, *measure);
    addOnGridCommand();

    // As the teacher last chose; a board whose colours were never changed
    // remembers nothing.
    QAction *universal = commands_->add(QStringLiteral("色覚に配慮した色"));
    universal->setCheckable(true);
    const bool remembered = Platform::rememberedUniversalColors();
    controls_.canvas->setUniversalColors(remembered);
    universal->setChecked(remembered);
    connect(universal, &QAction::triggered, this, [this](bool on) {
        controls_.canvas->setUniversalColors(on);
        Platform::rememberUniversalColors(on);
    });
}

// A way of dragging, as a pen is a way of writing: no step. Remembered as
// the colours are, and off until the teacher first asks for it.
void BoardWindow::addOnGridCommand()
{
    QAction *onGrid = commands_->add(QStringLiteral("方眼に合わせる"));
    onGrid->setCheckable(true);
    commands_->putOnBar(onGrid);
    onGrid_ = onGrid;
    board_->setFigureOnGrid(Platform::rememberedFigureOnGrid());
    connect(onGrid, &QAction::triggered, this, [this](bool on) {
        board_->setFigureOnGrid(on);
        Platform::rememberFigureOnGrid(on);
    });
}

// White chalk, thick and thin. The layout has no room for two more pen
// buttons, so they are commands, on the command bar and in the menu, in the
// one group of the pen buttons; chosen as a pen button is, with no step.
QList<QAction *> BoardWindow::addWhitePens()
{
    commands_->addSeparator();
    auto *group = new QActionGroup(this);
    QAction *thick = commands_->add(QStringLiteral("太字 白"));
    QAction *thin = commands_->add(QStringLiteral("細字 白"));
    for (const auto &[pen, index] :
         {std::pair{thick, Pens::thickWhite}, std::pair{thin, Pens::thinWhite}}) {
        pen->setCheckable(true);
        group->addAction(pen);
        commands_->putOnBar(pen);
        connect(pen, &QAction::triggered, this, [this, index] { memo_->selectPen(index); });
    }
    joinOptionGroup(*group, *this);
    whitePens_ = {thick, thin};
    showMode(mode());
    return {thick, thin};
}

void BoardWindow::addPictureCommands()
{
    commands_->addSeparator();
    QAction *copy = commands_->add(QStringLiteral("コピー"), {QKeySequence(Qt::CTRL | Qt::Key_C)});
    QAction *save =
        commands_->add(QStringLiteral("画像を保存…"), {QKeySequence(Qt::CTRL | Qt::Key_S)});
    print_ = new PrintCommands(*this, *commands_, *controls_.canvas, *board_, *readout_, *history_,
                               [this]() -> SaveDialogs & { return *saveDialogs_; });
    QAction *open = commands_->add(QStringLiteral("開く…"), {QKeySequence(Qt::CTRL | Qt::Key_O)});
    commands_->putOnBar(copy);
    commands_->putOnBar(save);
    commands_->putOnBar(open);
    connect(copy, &QAction::triggered, this, &BoardWindow::copyPicture);
    connect(save, &QAction::triggered, this, [this] { saveLesson(); });
    connect(open, &QAction::triggered, this, [this] {
        // Where the board proposes to save, so that the lesson saved last is at hand.
        openDialogs_->chooseFile(proposedPictureFolder(), [this](const ChosenFile &file) {
            opened(file.name, LessonFile::readChosen(file));
        });
    });
    // A dialog opened while a button is held on the canvas would take its release.
    connect(history_.get(), &History::availabilityChanged, this, [this, save, open] {
        save->setEnabled(!history_->holding());
        open->setEnabled(!history_->holding());
    });
}

namespace {

constexpr std::chrono::milliseconds pieceTime(40);

} // namespace

// A large lesson's picture is drawn in pieces; the board waits for it.
void BoardWindow::drawPicture(const QString &what, std::function<void(const QImage &)> then)
{
    auto drawing = std::make_shared<BoardPictureDrawing>(*controls_.canvas);
    runInPieces(
        *this, what, [drawing] { return drawing->drawFor(pieceTime); },
        [drawing] { return drawing->drawnShare(); },
        [drawing, then = std::move(then)] { then(drawing->finish()); });
}

// The board stays in the teacher's hands meanwhile: what is written shows at once.
void BoardWindow::showWritingDrawn(double share)
{
    if (share >= 1) {
        delete writingProgress_;
        return;
    }
    if (!writingProgress_)
        writingProgress_ = new WorkProgress(*this, QStringLiteral("書き込みを描いています…"));
    writingProgress_->advance(share);
}

void BoardWindow::copyPicture()
{
    drawPicture(QStringLiteral("コピーする画像を作っています…"),
                [](const QImage &picture) { Platform::copyPicture(picture); });
}

// The picture is the lesson too: opened again, it is the board as saved.
// A picture without its lesson keeps nothing of the board.
void BoardWindow::saveLesson(std::function<void()> whenKept)
{
    // A hold's step is not done yet: what the file kept would not be a step.
    if (history_->holding())
        return;
    drawPicture(QStringLiteral("保存する画像を作っています…"),
                [this, whenKept = std::move(whenKept)](const QImage &picture) {
                    if (savePictureOf(picture) && whenKept)
                        whenKept();
                });
}

bool BoardWindow::savePictureOf(const QImage &picture)
{
    bool fits = true;
    const QByteArray png = LessonFile::picture(picture, lesson(), &fits);
    if (png.isEmpty()) {
        saveDialogs_->showFailure(QStringLiteral("画像を作れませんでした。"));
        return false;
    }
    if (!savePicture(png, *saveDialogs_, QDateTime::currentDateTime()))
        return false;
    if (!fits) {
        showNotice(*this, QStringLiteral("画像だけを保存しました"),
                   QStringLiteral("書き込みが多すぎるため、この画像を開いても板書には戻せません。"),
                   Qt::PlainText);
        return false;
    }
    history_->markKept();
    return true;
}

void BoardWindow::end()
{
    if (history_->isKept())
        endNow();
    else
        askBeforeEnding();
}

void BoardWindow::askBeforeEnding()
{
    if (endQuestion_)
        return;
    enum Answer { saveAndEnd, endWithoutSaving };
    endQuestion_ = askOver(*this, QStringLiteral("終了"),
                           QStringLiteral("保存していない板書があります。終了する前に保存しますか？"),
                           {QStringLiteral("保存して終了"), QStringLiteral("保存せずに終了"),
                            QStringLiteral("戻る")});
    connect(endQuestion_, &Question::answered, this, [this](int answer) {
        // A save that is cancelled or fails ends nothing.
        if (answer == saveAndEnd)
            saveLesson([this] { endNow(); });
        else if (answer == endWithoutSaving)
            endNow();
    });
}

Question *BoardWindow::endQuestion() const
{
    return endQuestion_;
}

void BoardWindow::endNow()
{
    ending_ = true;
    emit endedCleanly();
    Platform::endBoard(*this);
}

void BoardWindow::closeEvent(QCloseEvent *event)
{
    if (ending_ || qApp->isSavingSession()) {
        event->accept();
        return;
    }
    if (history_->isKept()) {
        ending_ = true;
        emit endedCleanly();
        event->accept();
        return;
    }
    event->ignore();
    askBeforeEnding();
}

Lesson BoardWindow::lesson() const
{
    return {parts_->state(), parts_->writing()};
}

void BoardWindow::openLesson(const Lesson &lesson)
{
    // The board cannot change under a button that is held.
    if (history_->holding())
        return;
    putLesson(lesson);
    history_->markKept();
}

bool BoardWindow::bringBack(const Lesson &lesson)
{
    if (history_->holding())
        return false;
    putLesson(lesson);
    return true;
}

void BoardWindow::putLesson(const Lesson &lesson)
{
    history_->wipe([this, &lesson] {
        resetBoard();
        parts_->setFigure(lesson.board.figure);
        parts_->setLines(lesson.board.lines);
        parts_->setGridOn(lesson.board.gridOn);
        parts_->setWriting(0, lesson.writing, QImage());
    });
}

// Offered only on the page, or where the build names the published page.
void BoardWindow::addSharingCommand()
{
    share_ = commands_->add(QStringLiteral("共有"));
    connect(share_, &QAction::triggered, this,
            [this] { showShareView(*this, *controls_.canvas, sharedLink()); });
    setSharingAddress(Platform::sharingAddress());
}

void BoardWindow::setSharingAddress(const QString &address)
{
    sharingAddress_ = address;
    share_->setVisible(!address.isEmpty());
}

QString BoardWindow::sharedLink() const
{
    return sharingAddress_.isEmpty() ? QString()
                                     : FigureLink::link(sharingAddress_, board_->figure().state);
}

void BoardWindow::openSharedFigure(const QString &fragment, LinkCame came)
{
    if (const auto numbers = FigureLink::figure(fragment)) {
        const bool kept = history_->isKept();
        history_->act([this, &numbers] { setUpFigure(*numbers); });
        // The link keeps it: a pupil who only looks has nothing to lose. A
        // pupil's own work from before it is still unkept.
        if (kept)
            history_->markKept();
        return;
    }
    showNotice(*this, QStringLiteral("図を開けませんでした"),
               came == LinkCame::withThePage
                   ? QStringLiteral("リンクの図を読み取れませんでした。初めの図を表示します。")
                   : QStringLiteral("リンクの図を読み取れませんでした。図はそのままです。"),
               Qt::PlainText);
}

void BoardWindow::openLessonFile(const QString &path)
{
    openNamedLessonFile(QFile::encodeName(path));
}

void BoardWindow::openNamedLessonFile(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    opened(shownFileName(path.mid(slash + 1)), LessonFile::readNamedFile(path));
}

void BoardWindow::opened(const QString &fileName, const ReadLesson &read)
{
    if (read.lesson) {
        openLesson(*read.lesson);
        return;
    }
    showNotice(*this, QStringLiteral("開けませんでした"),
               QStringLiteral("「%1」を開けませんでした。\n%2").arg(fileName, read.failure),
               Qt::PlainText);
}

void BoardWindow::dragEnterEvent(QDragEnterEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.front().isLocalFile() && !history_->holding())
        event->acceptProposedAction();
}

void BoardWindow::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return;
    event->acceptProposedAction();
    openNamedLessonFile(localFileName(urls.front()));
}

void BoardWindow::setSaveDialogs(std::unique_ptr<SaveDialogs> dialogs)
{
    saveDialogs_ = std::move(dialogs);
}

void BoardWindow::setOpenDialogs(std::unique_ptr<OpenDialogs> dialogs)
{
    openDialogs_ = std::move(dialogs);
}

void BoardWindow::reset()
{
    history_->wipe([this] { resetBoard(); });
}

void BoardWindow::resetBoard()
{
    memo_->reset();
    board_->wipeWriting();
    // The chosen pen's colour stays; it writes thin again.
    board_->setPen({board_->pen().color, 3});
    board_->setGridOn(false);
    lines_->reset();
    drag_->reset();
    // Each tool's reset has ended its gesture; leaving it again changes nothing.
    router_->setMode(ToolRouter::home);
    setUpFigure(FigureEdits::initialNumbers());
}

// A figure set up anew is a new exercise: its answer is not seen yet.
void BoardWindow::setUpFigure(const FigureState &numbers)
{
    const ReadoutState &readout = board_->readout();
    board_->setReadout({readout.shown, {readout.find.asked, false}});
    board_->editFigure([&numbers](FigureSnapshot &f) { FigureEdits::setUp(f, numbers); });
}

void BoardWindow::showBoard(BoardModel::Parts parts)
{
    const BoardModel &b = *board_;
    const Controls &c = controls_;
    if (parts & BoardModel::Part::figure)
        figureView_->show(b.figure());
    if (parts & (BoardModel::Part::figure | BoardModel::Part::readout))
        showReadout();
    if (parts & BoardModel::Part::lines) {
        linesView_->show(b.lines());
        for (std::size_t i = 0; i < c.slotBoxes.size(); ++i)
            c.slotBoxes[i]->setChecked(b.lines().ticked[i]);
    }
    if (parts & BoardModel::Part::grid) {
        gridView_->show(b.gridOn());
        setBoldCaption(c.gridButton, b.gridOn());
    }
    // The layout's pen and colour buttons are one group: memo mode marks the
    // chosen pen, line mode the lines' colour.
    if ((parts & BoardModel::Part::pen) && mode() == Mode::memo)
        markChosenPen();
    if ((parts & BoardModel::Part::lineColor) && mode() == Mode::lines)
        markLineColor();
    if ((parts & BoardModel::Part::figureOnGrid) && onGrid_)
        onGrid_->setChecked(b.figureOnGrid());
    if ((parts & BoardModel::Part::readout) && measure_)
        measure_->setChecked(b.readout().shown);
}

// Memo mode and line mode show on their buttons' captions, and only then
// can their pens and colours be chosen.
void BoardWindow::markChosenPen()
{
    const Controls &c = controls_;
    for (std::size_t i = 0; i < Pens::all.size(); ++i) {
        if (!(Pens::all[i] == board_->pen()))
            continue;
        if (i < c.penButtons.size())
            c.penButtons[i]->setChecked(true);
        else if (QAction *white = whitePens_[i == Pens::thickWhite ? 0 : 1])
            white->setChecked(true);
    }
}

void BoardWindow::markLineColor()
{
    for (std::size_t i = 0; i < LineColors::all.size(); ++i)
        if (LineColors::all[i] == board_->lineColor())
            controls_.lineColorButtons[i]->setChecked(true);
}

void BoardWindow::showMode(Mode mode)
{
    const Controls &c = controls_;
    if (mode == Mode::memo)
        markChosenPen();
    else if (mode == Mode::lines)
        markLineColor();
    const bool memo = mode == Mode::memo;
    const bool lines = mode == Mode::lines;
    setBoldCaption(c.memoButton, memo);
    for (OptionButton *pen : c.penButtons)
        pen->setEnabled(memo);
    for (QAction *pen : whitePens_)
        if (pen)
            pen->setEnabled(memo);
    setBoldCaption(c.linesButton, lines);
    for (OptionButton *color : c.lineColorButtons)
        color->setEnabled(lines);
}

// The rows are worked out once, for the panel and for what a screen reader
// says of the board: the figure, and the rows while they are shown.
void BoardWindow::showReadout()
{
    const ReadoutState &readout = board_->readout();
    const FigureState &figure = board_->figure().state;
    if (!readout.shown) {
        readout_->show(readout, {}, figure, {});
        describeBoard(figureDescription(figure));
        return;
    }
    const ReadoutText rows = readoutRows(figure, readout.find);
    readout_->show(readout, rows, figure, readoutSurroundings(figure, figureView_->layout()));
    describeBoard(figureDescription(figure) + QLatin1Char('\n') + readoutSaid(rows));
}

// Told again whenever it changes, and the exercise's commands with it: they
// name A'B' as the readout does.
void BoardWindow::describeBoard(const QString &description)
{
    if (description == described_)
        return;
    described_ = description;
    controls_.canvas->setAccessibleDescription(described_);
    if (exercise_)
        exercise_->follow();
}

Mode BoardWindow::mode() const
{
    return router_->mode();
}

const LastPointer &BoardWindow::lastPointer() const
{
    return router_->tool().lastPointer();
}

void BoardWindow::memoButtonClicked()
{
    router_->setMode(mode() == Mode::memo ? Mode::figure : Mode::memo);
}

// With all five slots used, "直線" does nothing, in any mode.
void BoardWindow::linesButtonClicked()
{
    if (mode() == Mode::lines)
        router_->setMode(Mode::figure);
    else if (lines_->findFreeSlot())
        router_->setMode(Mode::lines);
}

// A right press resets the board first; the tool of figure mode then takes
// it as it takes any other button's press.
void BoardWindow::canvasPressed(Qt::MouseButton button, QPointF position)
{
    history_->holdBegan();
    if (button == Qt::RightButton)
        reset();
    router_->press({position, button});
}

// A pen's eraser end erases in memo mode, for as long as it touches; the
// other tools take it as a tip like any other.
void BoardWindow::canvasEraserPressed(QPointF position)
{
    history_->holdBegan();
    router_->press({position, Qt::LeftButton, true});
}

void BoardWindow::canvasMoved(QPointF position)
{
    router_->move({position});
    if (Platform::repaintsEachMoveAtOnce())
        repaintSceneNow(*controls_.canvas->scene(), *this);
}

void BoardWindow::canvasReleased(QPointF position)
{
    router_->release({position});
    if (!controls_.canvas->holdsPointer())
        history_->holdEnded();
}
