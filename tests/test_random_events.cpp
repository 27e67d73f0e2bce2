#include "scene/StraightLinesView.h"
#include "ShownFigure.h"
#include "BoardDescription.h"
#include "ContactDriver.h"
#include "HeldNames.h"
#include "LayoutSize.h"
#include "PictureDifference.h"
#include "ShownBoard.h"
#include "ShownPixels.h"

#include "app/History.h"
#include "app/Presentation.h"
#include "scene/FigureView.h"
#include "tools/FigureDrag.h"
#include "scene/GridView.h"
#include "tools/MemoPen.h"
#include "tools/StraightLines.h"
#include "scene/Canvas.h"
#include "scene/CanvasLine.h"
#include "widgets/Captions.h"
#include "widgets/OptionButton.h"
#include "scene/PictureObject.h"
#include "scene/TextLabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <vector>

// Long seeded sequences of real events: presses, moves and releases of the
// left, middle and right buttons on the canvas, off it and far outside it,
// and clicks on every control and name picture, in every mode. After every
// event the promises that hold at all times are checked; after the whole
// sequence, a reset and a release must give back the initial board.
//
// "終了" is left out of the events: it ends the program, and the rest of a
// sequence would then run on a window that no longer exists.
//
// On demand:
//   BOARD_RANDOM_SEED=<n>    run this one seed instead of the usual ones
//   BOARD_RANDOM_EVENTS=<n>  events per seed (default 5000)
//   BOARD_RANDOM_TRACE=1     print every event as it is sent (for a crash)
// A failure prints the seed and the shortest prefix of its sequence that
// shows it, as driver calls that can be pasted into a regression test.

namespace {

constexpr int defaultEvents = 5000;
// The undo and redo keys draw from a stream of their own, so that the other
// events of a seed are drawn as they always were.
constexpr std::uint64_t historySeedMix = 0x5f0e7d1c2b3a4968ULL;
constexpr std::uint64_t defaultSeeds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
// Seeds that run the board enlarged, changing its scale between events.
constexpr std::uint64_t enlargedSeeds[] = {101, 102, 103, 104};

bool runsEnlarged(std::uint64_t seed)
{
    return std::find(std::begin(enlargedSeeds), std::end(enlargedSeeds), seed) !=
           std::end(enlargedSeeds);
}

// splitmix64: the same numbers from a seed on every platform and standard
// library, which std's distributions do not promise.
class Random
{
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    double real(double low, double high)
    {
        return low + (high - low) * static_cast<double>(next() >> 11) * 0x1.0p-53;
    }
    bool percent(int p) { return below(100) < p; }

private:
    std::uint64_t state_;
};

std::optional<long long> environmentNumber(const char *name)
{
    bool ok = false;
    const long long value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

QString buttonName(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return QStringLiteral("Qt::LeftButton");
    case Qt::RightButton:
        return QStringLiteral("Qt::RightButton");
    default:
        return QStringLiteral("Qt::MiddleButton");
    }
}

QString point(QPointF at)
{
    return QStringLiteral("{%1, %2}").arg(at.x(), 0, 'g', 17).arg(at.y(), 0, 'g', 17);
}

// The controls that a sequence clicks, with the names that a replay uses.
struct Control
{
    QAbstractButton *button;
    QString name;
};

std::vector<Control> clickableControls(const Controls &c)
{
    std::vector<Control> all{{c.resetButton, QStringLiteral("c.resetButton")},
                             {c.memoButton, QStringLiteral("c.memoButton")},
                             {c.gridButton, QStringLiteral("c.gridButton")},
                             {c.linesButton, QStringLiteral("c.linesButton")}};
    for (std::size_t i = 0; i < c.penButtons.size(); ++i)
        all.push_back({c.penButtons[i], QStringLiteral("c.penButtons[%1]").arg(i)});
    for (std::size_t i = 0; i < c.lineColorButtons.size(); ++i)
        all.push_back({c.lineColorButtons[i], QStringLiteral("c.lineColorButtons[%1]").arg(i)});
    for (std::size_t i = 0; i < c.slotBoxes.size(); ++i)
        all.push_back({c.slotBoxes[i], QStringLiteral("c.slotBoxes[%1]").arg(i)});
    return all;
}

// One window driven by one seeded sequence. Events are drawn one at a time
// against the board as it is then (zones follow the figure, only held
// buttons are released), so the first n events of a seed are always the
// same and a prefix replays on a fresh window.
class Sequence
{
public:
    explicit Sequence(std::uint64_t seed)
        : random_(seed), historyRandom_(seed ^ historySeedMix),
          controls_(clickableControls(board_.c()))
    {
        // The window's own first picture. Name pictures of windows built at
        // different times in one process can differ by a few antialiased
        // edge pixels: their outlines come from Qt's font engine, whose
        // cached state changes as the process paints.
        initialCanvas_ = board_.driver.canvasImage();
        trace_ = qEnvironmentVariableIntValue("BOARD_RANDOM_TRACE") != 0;
        enlarged_ = runsEnlarged(seed);
        if (enlarged_)
            pressScaleKeys(0);
    }

    BoardWindow &form() { return board_.form; }
    BoardDriver &driver() { return board_.driver; }
    const QStringList &log() const { return log_; }
    const QImage &initialCanvas() const { return initialCanvas_; }

    // Sends the next event; returns what it broke, if anything.
    std::optional<QString> step();
    // Undo and redo: see the block "Undo and redo keys" below.
    std::optional<QString> historyKey();
    std::optional<QString> undoAllAndRedoAll();
    // What the canvas shows after its repaints, if a fresh paint differs.
    std::optional<QString> staleCanvas() const;
    int historyMoves = 0;
    // Reset, let go of every button and click an empty corner: the release
    // that ends any grab. The board must then be the initial one.
    void finish();

    // What the sequence has reached, so that a weakened generator shows.
    std::map<FigureDrag::Held, int> heldSeen;
    int memoStrokeMoves = 0, rubberBandMoves = 0, disabledClicks = 0;
    std::set<qreal> scalesSeen; // enlarged seeds only

private:
    friend class MixedSequence; // fingers and a pen join the mouse (below)
    QPointF zone();
    QPointF target();
    QPointF nearby();
    QPointF rounded(QPointF at);
    void record(const QString &call);
    std::optional<QString> brokenInvariant();
    void press(Qt::MouseButton button, QPointF at, bool twice);
    void release(Qt::MouseButton button, QPointF at);
    void move(QPointF to);
    void clickControl(const Control &control);
    std::optional<QString> checkDisabledClick(const Control &control);
    // Enlarged seeds (the block after finish()).
    void pressScaleKeys(int key);
    std::optional<QString> changeScale();
    void backToActualSize();

    Random random_;
    Random historyRandom_;
    ShownBoard board_;
    std::vector<Control> controls_;
    Qt::MouseButtons held_ = Qt::NoButton;
    QPointF pointer_{0, 0};
    QStringList log_;
    QImage initialCanvas_;
    bool trace_ = false;
    int sent_ = 0;
    bool enlarged_ = false;
};

void Sequence::record(const QString &call)
{
    log_ << call;
    if (trace_)
        qInfo().noquote() << log_.size() << call;
}

// Real pointers mostly give whole pixels; high-density screens give fractions.
QPointF Sequence::rounded(QPointF at)
{
    const int kind = random_.below(10);
    if (kind < 6)
        return {std::round(at.x()), std::round(at.y())};
    if (kind < 8)
        return {std::round(at.x() * 4) / 4, std::round(at.y() * 4) / 4};
    return at;
}

// Near one of the grab zones as the figure stands now.
QPointF Sequence::zone()
{
    Random &r = random_;
    const FigureState &state = board_.form.board().figure().state;
    // Braced lists evaluate left to right: x draws its number before y.
    switch (r.below(5)) {
    case 0:
        return rounded({r.real(-20, 70), state.pY + r.real(-60, 60)});
    case 1:
        return rounded({r.real(-20, 70), state.qY + r.real(-60, 60)});
    case 2:
        return rounded({state.ell.topX + r.real(-40, 40), state.ell.topY + r.real(-60, 60)});
    case 3:
        return rounded({state.m.topX + r.real(-40, 40), state.m.topY + r.real(-60, 60)});
    default:
        return rounded({state.copyHandleX() + r.real(-60, 60), state.qY + r.real(-60, 60)});
    }
}

// A position worth pressing, moving or releasing at: the grab zones as the
// figure stands now, their exact edges, objects, the whole canvas, just off
// it and far outside it.
QPointF Sequence::target()
{
    Random &r = random_;
    const ShownFigure f(board_.form);
    const int kind = r.below(100);
    if (kind < 55)
        return zone();
    if (kind < 61) {
        // The zones' edges: x = 50 belongs to the margin, the rest is strict.
        const FigureState &state = f.state();
        const double xs[] = {50, 51, 49.75, 50.25,
                             state.ell.topX - 30, state.ell.topX + 30,
                             state.m.topX - 30, state.m.topX + 30,
                             state.copyHandleX() - 50.0, state.copyHandleX() + 50.0};
        const double ys[] = {state.pY - 50, state.pY + 50, state.qY - 50, state.qY + 50,
                             75, 175, state.pY, state.qY};
        return {xs[r.below(10)], ys[r.below(8)]};
    }
    if (kind < 68) {
        // Somewhere on a label or a name picture, which takes the press.
        const QGraphicsItem *item = r.percent(50)
            ? static_cast<const QGraphicsItem *>(f.items().namePictures()[std::size_t(r.below(5))])
            : f.items().pointLabels[std::size_t(r.below(6))];
        const QRectF area = item->sceneBoundingRect();
        return {area.left() + r.real(0.5, area.width() - 0.5),
                area.top() + r.real(0.5, area.height() - 0.5)};
    }
    if (kind < 84)
        return rounded({r.real(0, Canvas::width), r.real(0, Canvas::height)});
    if (kind < 93) {
        // Just off an edge.
        const double x = r.percent(50) ? r.real(-60, 0) : r.real(Canvas::width, Canvas::width + 60);
        const double y =
            r.percent(50) ? r.real(-60, 0) : r.real(Canvas::height, Canvas::height + 60);
        switch (r.below(3)) {
        case 0:
            return rounded({x, r.real(0, Canvas::height)});
        case 1:
            return rounded({r.real(0, Canvas::width), y});
        default:
            return rounded({x, y});
        }
    }
    const double far = r.percent(70) ? 5000 : 100000;
    return rounded({r.real(-far, far), r.real(-far, far)});
}

// Where a hand moves next: mostly a short step from where it is.
QPointF Sequence::nearby()
{
    if (random_.percent(30))
        return target();
    const double reach = random_.percent(80) ? 12 : 80;
    return rounded(pointer_ + QPointF(random_.real(-reach, reach), random_.real(-reach, reach)));
}

void Sequence::press(Qt::MouseButton button, QPointF at, bool twice)
{
    record(QStringLiteral("driver.%1(%2, %3);")
               .arg(twice ? QStringLiteral("doubleClick") : QStringLiteral("press"), point(at),
                    buttonName(button)));
    held_ |= button;
    pointer_ = at;
    if (twice)
        board_.driver.doubleClick(at, button);
    else
        board_.driver.press(at, button);
}

void Sequence::release(Qt::MouseButton button, QPointF at)
{
    record(QStringLiteral("driver.release(%1, %2);").arg(point(at), buttonName(button)));
    held_ &= ~Qt::MouseButtons(button);
    pointer_ = at;
    board_.driver.release(at, button);
}

void Sequence::move(QPointF to)
{
    record(QStringLiteral("driver.move(%1);").arg(point(to)));
    const bool stroke = board_.form.mode() == Mode::memo && board_.form.memo().penDown();
    const bool band = board_.form.mode() == Mode::lines && board_.form.lines().lineDrawing();
    pointer_ = to;
    board_.driver.move(to);
    memoStrokeMoves += stroke;
    rubberBandMoves += band;
}

void Sequence::clickControl(const Control &control)
{
    record(QStringLiteral("driver.click(%1);").arg(control.name));
    board_.driver.click(control.button);
}

std::optional<QString> Sequence::checkDisabledClick(const Control &control)
{
    ++disabledClicks;
    const BoardDescription before(board_.form);
    clickControl(control);
    const QString changed = BoardDescription(board_.form).differencesFrom(before);
    if (changed.isEmpty())
        return std::nullopt;
    return QStringLiteral("a click on the disabled %1 changed the board:\n%2")
        .arg(control.name, changed);
}

std::optional<QString> Sequence::step()
{
    Random &r = random_;
    std::optional<QString> broken;
    std::vector<Qt::MouseButton> up, down;
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton, Qt::RightButton})
        (held_ & button ? down : up).push_back(button);

    // With a button held, mostly moves, so that drags, strokes and rubber
    // bands run long; now and then another button, or a control reached
    // from the keyboard meanwhile.
    const int kind = r.below(100);
    enum { moving, pressing, releasing, picture, control } what;
    if (!down.empty())
        what = kind < 70 ? moving : kind < 86 ? releasing : kind < 90 ? pressing : control;
    else
        what = kind < 40 ? moving : kind < 70 ? pressing : kind < 78 ? picture : control;
    if ((what == picture && (held_ & Qt::LeftButton)) || (what == pressing && up.empty()))
        what = releasing;

    switch (what) {
    case moving:
        move(nearby());
        break;
    case pressing: {
        // Left mostly; a right press is a reset, so it comes seldom.
        const int which = r.below(100);
        Qt::MouseButton button =
            which < 78 ? Qt::LeftButton : (which < 96 ? Qt::MiddleButton : Qt::RightButton);
        if (held_ & button)
            button = up[std::size_t(r.below(int(up.size())))];
        const QPointF at = r.percent(40) ? zone() : r.percent(70) ? target() : nearby();
        press(button, at, r.percent(4));
        break;
    }
    case releasing:
        release(down[std::size_t(r.below(int(down.size())))], nearby());
        break;
    case picture: {
        // If another button holds the pointer, the canvas takes this press.
        const int i = r.below(5);
        const PictureObject *image = board_.form.figureView().items().namePictures()[std::size_t(i)];
        record(QStringLiteral("driver.clickObject(form.figureView().items().namePictures()[%1]);")
                   .arg(i));
        pointer_ = image->sceneBoundingRect().center();
        board_.driver.clickObject(image);
        break;
    }
    case control: {
        // Tool buttons more often than the reset; pens, colours and boxes alike.
        const int which = r.below(100);
        std::size_t index;
        if (which < 16)
            index = 1 + std::size_t(which % 2) * 2; // memoButton or linesButton
        else if (which < 20)
            index = 2; // gridButton
        else if (which < 22)
            index = 0; // resetButton
        else
            index = 4 + std::size_t(r.below(int(controls_.size()) - 4));
        const Control &chosen = controls_[index];
        if (chosen.button->isEnabled())
            clickControl(chosen);
        else
            broken = checkDisabledClick(chosen);
        break;
    }
    }
    if (!broken && enlarged_ && r.percent(2))
        broken = changeScale();
    // Let the window paint now and then, so that drawing meets every state;
    // what it painted step by step must be what a fresh paint shows.
    if (++sent_ % 64 == 0) {
        QCoreApplication::processEvents();
        if (!broken)
            broken = staleCanvas();
    }
    if (!broken)
        broken = brokenInvariant();
    ++heldSeen[board_.form.drag().dragMode()];
    if (!broken)
        broken = historyKey();
    return broken;
}

// What the canvas shows after its repaints against a fresh paint of it.
std::optional<QString> Sequence::staleCanvas() const
{
    const QWidget *canvas = board_.form.controls().canvas->viewport();
    const ShownPixels::Difference d =
        ShownPixels::between(ShownPixels::asShown(board_.form, canvas),
                             ShownPixels::paintedAfresh(board_.form, canvas));
    if (d.none())
        return std::nullopt;
    return QStringLiteral("the canvas shows what a fresh paint does not: %1").arg(d.describe());
}

std::optional<QString> Sequence::brokenInvariant()
{
    BoardWindow &form = board_.form;
    const ShownFigure f(form);
    const StraightLines &lines = form.lines();
    const Controls &c = form.controls();
    QStringList broken;

    if (!form.isVisible())
        broken << QStringLiteral("the window is gone");
    if (form.mode() != Mode::figure && form.mode() != Mode::memo && form.mode() != Mode::lines)
        broken << QStringLiteral("mode %1").arg(int(form.mode()));
    if (form.mode() == Mode::lines && (form.board().lines().lineSlot < 1 || form.board().lines().lineSlot > 5))
        broken << QStringLiteral("line mode with lineSlot %1").arg(form.board().lines().lineSlot);
    for (std::size_t k = 0; k < form.linesView().slotLines().size(); ++k) {
        const CanvasLine *line = form.linesView().slotLines()[k];
        const bool parked = line->x1() == 1000 && line->x2() == 1000;
        const bool drawn =
            form.mode() == Mode::lines && lines.lineDrawing() && form.board().lines().lineSlot == int(k) + 1;
        if (!parked && !c.slotBoxes[k]->isChecked() && !drawn)
            broken << QStringLiteral("slotLines()[%1] stands at x %2, %3 with its box clear and "
                                     "is not being drawn")
                          .arg(k)
                          .arg(line->x1())
                          .arg(line->x2());
    }
    const FigureDrag::Held held = form.drag().dragMode();
    if (std::find(everyHeld.begin(), everyHeld.end(), held) == everyHeld.end())
        broken << QStringLiteral("the drag holds %1").arg(heldName(held));

    // The controls show the modes.
    if (hasBoldCaption(c.memoButton) != (form.mode() == Mode::memo) ||
        hasBoldCaption(c.linesButton) != (form.mode() == Mode::lines) ||
        hasBoldCaption(c.gridButton) != (form.board().gridOn()))
        broken << QStringLiteral("a tool button's bold caption disagrees with its mode");
    for (const OptionButton *pen : c.penButtons)
        if (pen->isEnabled() != (form.mode() == Mode::memo))
            broken << QStringLiteral("a pen is enabled outside memo mode or disabled in it");
    for (const OptionButton *colour : c.lineColorButtons)
        if (colour->isEnabled() != (form.mode() == Mode::lines))
            broken << QStringLiteral("a colour is enabled outside line mode or disabled in it");
    if (f.items().ell.extension->isVisible() != f.state().ell.extensionShown ||
        f.items().m.extension->isVisible() != f.state().m.extensionShown)
        broken << QStringLiteral("an extension's visibility disagrees with its flag");
    const FigureState &state = f.state();
    if (state.ell.topY != 125 || state.m.topY != 125 || state.ell.bottomY != 575 ||
        state.m.bottomY != 575 || state.rY != 500)
        broken << QStringLiteral("a fixed height of the figure moved");

    bool finite =
        std::isfinite(form.lastPointer().lastX) && std::isfinite(form.lastPointer().lastY);
    for (double v : {state.pY, state.qY, state.rY, state.ell.topX, state.ell.topY,
                     state.ell.bottomX, state.ell.bottomY, state.m.topX, state.m.topY,
                     state.m.bottomX, state.m.bottomY, state.copy.shift, state.ellPivotX,
                     state.mPivotX, state.xA, state.xB, state.xC, state.xAd, state.xBd,
                     state.xCd})
        finite = finite && std::isfinite(v);
    const auto finiteLine = [](const CanvasLine *l) {
        return std::isfinite(l->x1()) && std::isfinite(l->y1()) && std::isfinite(l->x2()) &&
               std::isfinite(l->y2());
    };
    for (const CanvasLine *l : f.items().lines())
        finite = finite && finiteLine(l);
    for (const CanvasLine *l : form.linesView().slotLines())
        finite = finite && finiteLine(l);
    for (const PictureObject *p : f.items().namePictures())
        finite = finite && std::isfinite(p->x()) && std::isfinite(p->y());
    for (const TextLabel *l : f.items().pointLabels)
        finite = finite && std::isfinite(l->x()) && std::isfinite(l->y());
    if (!finite)
        broken << QStringLiteral("a coordinate is not finite");

    if (broken.isEmpty())
        return std::nullopt;
    return broken.join(QStringLiteral("; "));
}

// ---- Undo and redo keys ----------------------------------------------------
// Now and then, after an event, one of the keys of undo and redo. During a
// hold they must change nothing; otherwise the promises that hold at all
// times must still hold. At the end of a sequence, within the history's
// bound, undoing everything gives back the board as it opened, and redoing
// everything that was undone the board as it stood.

std::optional<QString> Sequence::historyKey()
{
    if (!historyRandom_.percent(4))
        return std::nullopt;
    struct Key
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *replay;
    };
    static const Key keys[] = {
        {Qt::Key_Z, Qt::ControlModifier, "Qt::Key_Z, Qt::ControlModifier"},
        {Qt::Key_Z, Qt::ControlModifier, "Qt::Key_Z, Qt::ControlModifier"},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier,
         "Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier"},
        {Qt::Key_Y, Qt::ControlModifier, "Qt::Key_Y, Qt::ControlModifier"},
    };
    const Key &key = keys[historyRandom_.below(4)];
    // Shortcuts act in the active window.
    if (QApplication::activeWindow() != &board_.form) {
        board_.form.activateWindow();
        if (!QTest::qWaitForWindowActive(&board_.form))
            return QStringLiteral("the window never became active for the keys");
    }
    record(QStringLiteral("QTest::keyClick(&form, %1);").arg(QLatin1String(key.replay)));
    const bool held = board_.form.history().holding();
    const int index = board_.form.history().stack().index();
    const BoardDescription before(board_.form);
    QTest::keyClick(&board_.form, key.key, key.modifiers);
    historyMoves += board_.form.history().stack().index() != index;
    if (held) {
        const QString changed = BoardDescription(board_.form).differencesFrom(before);
        if (!changed.isEmpty())
            return QStringLiteral("an undo or redo key changed the board during a hold:\n%1")
                .arg(changed);
    }
    return brokenInvariant();
}

namespace {

std::optional<QString> differs(const BoardDescription &actual, const BoardDescription &expected,
                               const QImage &actualPicture, const QImage &expectedPicture)
{
    if (const QString board = actual.differencesFrom(expected); !board.isEmpty())
        return board;
    const QString picture = pictureDifference(actualPicture, expectedPicture);
    return picture.isEmpty() ? std::nullopt : std::optional(picture);
}

} // namespace

std::optional<QString> Sequence::undoAllAndRedoAll()
{
    static const BoardDescription initial = [] {
        BoardWindow fresh;
        return BoardDescription(fresh, BoardScope::shown);
    }();
    const QPointF corner(790, 610);
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton, Qt::RightButton})
        if (held_ & button)
            release(button, corner);
    History &history = board_.form.history();
    if (history.droppedSteps() > 0)
        return std::nullopt;
    // The initial board is pictured at a scale of 1; the scale is no step.
    if (enlarged_)
        backToActualSize();
    QCoreApplication::processEvents();
    const BoardDescription stood(board_.form, BoardScope::shown);
    const QImage stoodPicture = board_.driver.canvasImage();
    // Steps undone by the sequence itself stay undone.
    const int taken = history.stack().index();
    while (history.canUndo())
        history.undo();
    QCoreApplication::processEvents();
    if (const auto broken = differs(BoardDescription(board_.form, BoardScope::shown), initial,
                                    board_.driver.canvasImage(), initialCanvas_))
        return QStringLiteral("undoing everything does not give the initial board:\n%1")
            .arg(*broken);
    while (history.stack().index() < taken && history.canRedo())
        history.redo();
    QCoreApplication::processEvents();
    if (const auto broken = differs(BoardDescription(board_.form, BoardScope::shown), stood,
                                    board_.driver.canvasImage(), stoodPicture))
        return QStringLiteral("redoing everything does not give the board as it stood:\n%1")
            .arg(*broken);
    return brokenInvariant();
}
// ---- end of undo and redo keys ---------------------------------------------

void Sequence::finish()
{
    // The corner lies clear of every zone, label and picture of the initial figure.
    const QPointF corner(790, 610);
    record(QStringLiteral("// finish"));
    if (enlarged_)
        backToActualSize();
    clickControl(controls_[0]);
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton, Qt::RightButton})
        if (held_ & button)
            release(button, corner);
    press(Qt::LeftButton, corner, false);
    release(Qt::LeftButton, corner);
    QCoreApplication::processEvents();
}

// ---- Enlarged seeds ---------------------------------------------------------
// These seeds run the board at other scales: they start at the first zoom
// step and, now and then after an event, change the scale through the
// board's own keys (zoom steps, full screen and back). Events are given in
// canvas pixels, so they mean the same at any scale; the finish first gives
// back the window as it opens, whose canvas must then be the initial one.

struct ScaleKey
{
    QKeySequence keys;
    const char *name;
};

const std::array<ScaleKey, 5> scaleKeys{{
    {QKeySequence(Qt::CTRL | Qt::Key_Plus), "Qt::CTRL | Qt::Key_Plus"},
    {QKeySequence(Qt::CTRL | Qt::Key_Minus), "Qt::CTRL | Qt::Key_Minus"},
    {QKeySequence(Qt::CTRL | Qt::Key_0), "Qt::CTRL | Qt::Key_0"},
    {QKeySequence(Qt::Key_F11), "Qt::Key_F11"},
    {QKeySequence(Qt::Key_Escape), "Qt::Key_Escape"},
}};

void Sequence::pressScaleKeys(int key)
{
    const ScaleKey &chosen = scaleKeys[std::size_t(key)];
    record(QStringLiteral("QTest::keySequence(&form, QKeySequence(%1));")
               .arg(QLatin1String(chosen.name)));
    QTest::keySequence(&board_.form, chosen.keys);
    scalesSeen.insert(board_.form.presentation().scale());
}

// Zooming in most, full screen less, Esc and Ctrl+0 now and then.
std::optional<QString> Sequence::changeScale()
{
    const int which = random_.below(100);
    pressScaleKeys(which < 40 ? 0 : which < 65 ? 1 : which < 75 ? 2 : which < 90 ? 3 : 4);
    const qreal shown = board_.form.presentation().scale();
    if (board_.form.controls().canvas->scale() != shown)
        return QStringLiteral("the canvas is shown at %1, the board at %2")
            .arg(board_.form.controls().canvas->scale())
            .arg(shown);
    return std::nullopt;
}

void Sequence::backToActualSize()
{
    if (board_.form.presentation().isFullScreen())
        pressScaleKeys(4);
    pressScaleKeys(2);
    if (!QTest::qWaitFor([this] { return board_.form.size() == TestLayout::size; }))
        qWarning("the window did not come back to the layout's size");
}

// ---- End of the enlarged seeds ------------------------------------------------

// The state after start-up and the finish of an empty sequence.
const BoardDescription &initialState()
{
    static const BoardDescription initial = [] {
        Sequence fresh(0);
        fresh.finish();
        return BoardDescription(fresh.form(), BoardScope::reset);
    }();
    return initial;
}

// What is wrong with the board after the finish of a sequence.
std::optional<QString> notInitial(Sequence &run)
{
    run.finish();
    if (const QString differs =
            BoardDescription(run.form(), BoardScope::reset).differencesFrom(initialState());
        !differs.isEmpty())
        return QStringLiteral("after the reset and release the state differs:\n%1").arg(differs);
    const QImage canvas = run.driver().canvasImage();
    const QImage &initial = run.initialCanvas();
    if (canvas != initial) {
        int differing = 0;
        QRect where;
        for (int y = 0; y < canvas.height() && canvas.size() == initial.size(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if (canvas.pixel(x, y) != initial.pixel(x, y)) {
                    ++differing;
                    where |= QRect(x, y, 1, 1);
                }
        return QStringLiteral("after the reset and release %1 canvas pixels differ within "
                              "(%2, %3, %4 x %5)")
            .arg(differing)
            .arg(where.x())
            .arg(where.y())
            .arg(where.width())
            .arg(where.height());
    }
    return std::nullopt;
}

std::optional<QString> notInitialAfter(std::uint64_t seed, int n, QStringList *log = nullptr)
{
    Sequence run(seed);
    for (int i = 0; i < n; ++i)
        run.step();
    const auto broken = notInitial(run);
    if (log)
        *log = run.log();
    return broken;
}

QString report(std::uint64_t seed, int n, const QString &what, const QStringList &log)
{
    constexpr int shown = 200;
    QStringList lines;
    lines << QStringLiteral("seed %1, shortest failing prefix %2 events: %3")
                 .arg(seed)
                 .arg(n)
                 .arg(what)
          << QStringLiteral("replay: BOARD_RANDOM_SEED=%1 BOARD_RANDOM_EVENTS=%2").arg(seed).arg(n);
    const qsizetype from = std::max<qsizetype>(0, log.size() - shown);
    if (from > 0)
        lines << QStringLiteral("// the first %1 events are left out; BOARD_RANDOM_TRACE=1 "
                                "lists them all")
                     .arg(from);
    lines << log.mid(from);
    return lines.join(QLatin1Char('\n'));
}

// ---- Fingers and a pen mixed into the mouse's sequences ----
//
// Up to three fingers on a touch screen and a pen (its tip and its eraser
// end, hovering too) join the mouse: they press, move, lift, are cancelled
// by the system and tap the name pictures, between the mouse's own events
// and clicks, and stray contacts come and go while another holds the canvas.
// The same promises hold after every event, and nothing stays held once
// every pointer is up. These seeds are their own; the mouse's seeds above
// run unchanged.

// 208 and 455 once left a finger holding the canvas after Qt stopped
// sending it events (it went down beside a finger that Qt still followed
// from before a touch cancel): a stroke or a rubber band stayed held.
constexpr std::uint64_t mixedSeeds[] = {105, 106, 107, 108, 109, 110, 111, 112, 208, 455};
constexpr int defaultMixedEvents = 3000;

class MixedSequence
{
public:
    explicit MixedSequence(std::uint64_t seed)
        : random_(seed * 0x2545f4914f6cdd1dULL), mouse_(seed), touch_(mouse_.form()),
          pen_(mouse_.form())
    {
    }

    std::optional<QString> step();
    // Every finger and the pen lift where they are, then the mouse's finish.
    void finish();
    Sequence &mouse() { return mouse_; }

    int fingerCancels = 0, penCancels = 0, strayPresses = 0, eraserMoves = 0, fingerMoves = 0;

private:
    void fingerStep();
    void penStep();
    QPointF clearOfQuit(QPointF at);
    QPointF onCanvas();
    QPointF near(QPointF from, double reach);
    bool anyoneHolds() const;
    std::optional<QString> heldWithNoPointerDown();

    Random random_;
    Sequence mouse_;
    TouchScreen touch_;
    Pen pen_;
    std::map<int, QPointF> fingers_; // canvas units
    QPointF penAt_{0, 0};
    bool quietFigure_ = true;
};

// Fingers and the pen reach the window where they are, so they tap the
// controls above the canvas too; all but "終了", which would end the run.
QPointF MixedSequence::clearOfQuit(QPointF at)
{
    const BoardWindow &form = mouse_.form();
    const QWidget *viewport = form.controls().canvas->viewport();
    const QRectF quit = QRectF(form.controls().quitButton->geometry()).adjusted(-2, -2, 2, 2);
    if (quit.contains(viewport->mapTo(&form, at)))
        at.ry() += quit.height() + 8;
    return at;
}

QPointF MixedSequence::onCanvas()
{
    return clearOfQuit(random_.percent(50) ? mouse_.zone() : mouse_.target());
}

QPointF MixedSequence::near(QPointF from, double reach)
{
    Random &r = random_;
    return clearOfQuit(mouse_.rounded(r.percent(85) ? from + QPointF(r.real(-reach, reach),
                                                                     r.real(-reach, reach))
                                                    : mouse_.target()));
}

bool MixedSequence::anyoneHolds() const
{
    return !fingers_.empty() || pen_.isDown() || mouse_.held_ != Qt::NoButton;
}

void MixedSequence::fingerStep()
{
    Random &r = random_;
    const int kind = r.below(100);
    if (fingers_.empty() || (kind < 12 && fingers_.size() < 3)) {
        int finger = 0;
        while (fingers_.count(finger))
            ++finger;
        const QPointF at = onCanvas();
        strayPresses += anyoneHolds();
        mouse_.record(QStringLiteral("touch.press(%1, %2);").arg(finger).arg(point(at)));
        fingers_[finger] = at;
        touch_.press(finger, at);
        return;
    }
    auto chosen = fingers_.begin();
    std::advance(chosen, r.below(int(fingers_.size())));
    const int finger = chosen->first;
    if (kind < 75) {
        const QPointF to = near(chosen->second, 15);
        mouse_.record(QStringLiteral("touch.move(%1, %2);").arg(finger).arg(point(to)));
        chosen->second = to;
        touch_.move(finger, to);
        ++fingerMoves;
    } else if (kind < 95) {
        mouse_.record(QStringLiteral("touch.release(%1, %2);").arg(finger).arg(point(chosen->second)));
        touch_.release(finger, chosen->second);
        fingers_.erase(chosen);
    } else {
        mouse_.record(QStringLiteral("touch.cancel();"));
        touch_.cancel();
        fingers_.clear();
        ++fingerCancels;
    }
}

void MixedSequence::penStep()
{
    Random &r = random_;
    const int kind = r.below(100);
    if (pen_.isDown()) {
        if (kind < 72) {
            penAt_ = near(penAt_, 15);
            mouse_.record(QStringLiteral("pen.move(%1);").arg(point(penAt_)));
            pen_.move(penAt_);
            const MemoPen &memo = mouse_.form().memo();
            eraserMoves += memo.penDown() && memo.nib() == MemoPen::Nib::wideEraser;
        } else if (kind < 94) {
            mouse_.record(QStringLiteral("pen.release(%1);").arg(point(penAt_)));
            pen_.release(penAt_);
        } else {
            mouse_.record(QStringLiteral("pen.leaveProximity();"));
            pen_.leaveProximity();
            ++penCancels;
        }
        return;
    }
    if (kind < 45) {
        penAt_ = r.percent(70) ? near(penAt_, 30) : onCanvas();
        mouse_.record(QStringLiteral("pen.hover(%1);").arg(point(penAt_)));
        pen_.hover(penAt_);
    } else if (kind < 88) {
        const bool eraser = r.percent(45);
        strayPresses += anyoneHolds();
        mouse_.record(QStringLiteral("pen.press(%1, Pen::End::%2);")
                          .arg(point(penAt_), eraser ? QStringLiteral("eraser") : QStringLiteral("tip")));
        pen_.press(penAt_, eraser ? Pen::End::eraser : Pen::End::tip);
    } else if (kind < 93) {
        mouse_.record(QStringLiteral("pen.clickBarrel(%1);").arg(point(penAt_)));
        pen_.clickBarrel(penAt_);
    } else {
        const int i = r.below(5);
        const PictureObject *image = mouse_.form().figureView().items().namePictures()[std::size_t(i)];
        const bool byFinger = r.percent(50);
        mouse_.record(QStringLiteral("%1.tapObject(form.figureView().items().namePictures()[%2]);")
                          .arg(byFinger ? QStringLiteral("touch") : QStringLiteral("pen"))
                          .arg(i));
        strayPresses += anyoneHolds();
        if (byFinger) {
            touch_.tapObject(image);
        } else {
            pen_.tapObject(image);
            penAt_ = image->sceneBoundingRect().center();
        }
    }
}

// A drag held while the mode changes keeps dragMode after its release (the
// release goes to the new mode's tool), with the mouse as with a finger: the
// drag is checked only while figure mode has lasted since the board was
// last quiet.
std::optional<QString> MixedSequence::heldWithNoPointerDown()
{
    const BoardWindow &form = mouse_.form();
    const bool figureMode = form.mode() == Mode::figure;
    const bool dragging = form.drag().dragMode() != FigureDrag::Held::nothing;
    quietFigure_ = quietFigure_ && figureMode;
    if (anyoneHolds())
        return std::nullopt;
    const bool held = form.memo().penDown() || form.lines().lineDrawing() ||
                      (quietFigure_ && dragging);
    quietFigure_ = figureMode && !dragging;
    if (!held)
        return std::nullopt;
    return QStringLiteral("every pointer is up, yet something is held (the drag holds %1, "
                          "penDown %2, lineDrawing %3)")
        .arg(heldName(form.drag().dragMode()))
        .arg(form.memo().penDown())
        .arg(form.lines().lineDrawing());
}

std::optional<QString> MixedSequence::step()
{
    const int kind = random_.below(100);
    if (kind < 45) {
        if (auto broken = mouse_.step())
            return broken;
        return heldWithNoPointerDown();
    }
    if (kind < 75)
        fingerStep();
    else
        penStep();
    if (++mouse_.sent_ % 64 == 0) {
        QCoreApplication::processEvents();
        if (auto broken = mouse_.staleCanvas())
            return broken;
    }
    if (auto broken = mouse_.brokenInvariant())
        return broken;
    return heldWithNoPointerDown();
}

void MixedSequence::finish()
{
    for (const auto &[finger, at] : fingers_) {
        mouse_.record(QStringLiteral("touch.release(%1, %2);").arg(finger).arg(point(at)));
        touch_.release(finger, at);
    }
    fingers_.clear();
    if (pen_.isDown()) {
        mouse_.record(QStringLiteral("pen.release(%1);").arg(point(penAt_)));
        pen_.release(penAt_);
    }
}

std::optional<QString> mixedNotInitialAfter(std::uint64_t seed, int n, QStringList *log = nullptr)
{
    MixedSequence run(seed);
    for (int i = 0; i < n; ++i)
        run.step();
    run.finish();
    const auto broken = notInitial(run.mouse());
    if (log)
        *log = run.mouse().log();
    return broken;
}

// ---- end of fingers and pen ----

} // namespace

class TestRandomEvents : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sequences_data();
    void sequences();
    void lineModeEndsDuringRubberBand_data();
    void lineModeEndsDuringRubberBand();
    void mixedSequences_data();
    void mixedSequences();
};

void TestRandomEvents::initTestCase()
{
    initialState();
}

void TestRandomEvents::sequences_data()
{
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("count");
    const auto seed = environmentNumber("BOARD_RANDOM_SEED");
    const int count = int(environmentNumber("BOARD_RANDOM_EVENTS").value_or(defaultEvents));
    if (seed) {
        QTest::addRow("seed %lld", *seed) << quint64(*seed) << count;
        return;
    }
    for (std::uint64_t s : defaultSeeds)
        QTest::addRow("seed %llu", static_cast<unsigned long long>(s)) << quint64(s) << count;
    for (std::uint64_t s : enlargedSeeds)
        QTest::addRow("enlarged seed %llu", static_cast<unsigned long long>(s)) << quint64(s)
                                                                               << count;
}

void TestRandomEvents::sequences()
{
    QFETCH(quint64, seed);
    QFETCH(int, count);

    Sequence run(seed);
    for (int n = 1; n <= count; ++n) {
        // Every shorter prefix has passed, so this one is the shortest.
        if (const auto broken = run.step())
            QFAIL(qPrintable(report(seed, n, *broken, run.log())));
    }
    if (const auto broken = run.undoAllAndRedoAll())
        QFAIL(qPrintable(report(seed, count, *broken, run.log())));
    if (const auto broken = run.staleCanvas())
        QFAIL(qPrintable(report(seed, count, *broken, run.log())));
    if (count >= defaultEvents) {
        QVERIFY(run.historyMoves > 0);
        for (FigureDrag::Held held : everyHeld)
            QVERIFY2(held == FigureDrag::Held::nothing || run.heldSeen[held] > 0,
                     qPrintable(QStringLiteral("no drag holding %1").arg(heldName(held))));
        QVERIFY(run.memoStrokeMoves > 0);
        QVERIFY(run.rubberBandMoves > 0);
        QVERIFY(run.disabledClicks > 0);
        // An enlarged seed meets the window's steps and full screen.
        QVERIFY(!runsEnlarged(seed) || run.scalesSeen.size() >= 3);
    }
    if (!notInitial(run))
        return;
    // Bisect for a prefix that fails when one event shorter passes; the empty
    // sequence passes, as the initial board is made the same way.
    int passes = 0, fails = count;
    while (fails - passes > 1) {
        const int middle = passes + (fails - passes) / 2;
        (notInitialAfter(seed, middle) ? fails : passes) = middle;
    }
    QStringList log;
    const QString what = notInitialAfter(seed, fails, &log).value_or(QString());
    QFAIL(qPrintable(report(seed, fails, what, log)));
}

// Found by seed 5: line mode ended by a control (reachable from the keyboard)
// while a line was still being dragged, then entered again with a lower slot
// free. The unfinished line stayed on the board with its box clear.
void TestRandomEvents::lineModeEndsDuringRubberBand_data()
{
    QTest::addColumn<bool>("byMemo");
    QTest::newRow("直線 again") << false;
    QTest::newRow("メモ") << true;
}

void TestRandomEvents::lineModeEndsDuringRubberBand()
{
    QFETCH(bool, byMemo);
    ShownBoard board;
    BoardDriver &driver = board.driver;
    const Controls &c = board.c();
    const StraightLines &lines = board.form.lines();

    driver.click(c.linesButton);
    driver.click(c.lineColorButtons[0]); // red, to tell the lines from the figure
    driver.drag({100, 100}, {200, 100});
    driver.press({100, 200});
    driver.move({200, 220});
    driver.click(byMemo ? c.memoButton : c.linesButton);
    driver.release({200, 220});
    driver.click(c.slotBoxes[0]); // frees slot 1 and removes its line
    if (byMemo)
        driver.click(c.memoButton);
    driver.click(c.linesButton);
    QCOMPARE(board.form.board().lines().lineSlot, 1);
    driver.move({300, 230});

    QVERIFY(!c.slotBoxes[1]->isChecked());
    QCOMPARE(board.form.linesView().slotLines()[1]->x1(), 1000.0);
    QCOMPARE(board.form.linesView().slotLines()[1]->x2(), 1000.0);
    QCOMPARE(board.form.linesView().slotLines()[0]->x2(), 1000.0);
    QCOMPARE(countPixels(driver.canvasImage(), QRect(0, 0, 806, 630), Ink::red), 0);
    QVERIFY(!lines.lineDrawing());

    // The slots go on as before: the next line lands in slot 1, then slot 2.
    driver.drag({100, 300}, {200, 300});
    driver.drag({100, 400}, {200, 400});
    QVERIFY(c.slotBoxes[0]->isChecked());
    QVERIFY(c.slotBoxes[1]->isChecked());
    QCOMPARE(board.form.linesView().slotLines()[1]->x1(), 100.0);
    QCOMPARE(board.form.linesView().slotLines()[1]->y2(), 400.0);
}

// Fingers and a pen mixed into the mouse's sequences (see MixedSequence).
void TestRandomEvents::mixedSequences_data()
{
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("count");
    const auto seed = environmentNumber("BOARD_RANDOM_SEED");
    const int count = int(environmentNumber("BOARD_RANDOM_EVENTS").value_or(defaultMixedEvents));
    if (seed) {
        QTest::addRow("seed %lld", *seed) << quint64(*seed) << count;
        return;
    }
    for (std::uint64_t s : mixedSeeds)
        QTest::addRow("seed %llu", static_cast<unsigned long long>(s)) << quint64(s) << count;
}

void TestRandomEvents::mixedSequences()
{
    QFETCH(quint64, seed);
    QFETCH(int, count);

    MixedSequence run(seed);
    for (int n = 1; n <= count; ++n) {
        if (const auto broken = run.step())
            QFAIL(qPrintable(report(seed, n, *broken, run.mouse().log())));
    }
    if (count >= defaultMixedEvents) {
        QVERIFY(run.fingerCancels > 0);
        QVERIFY(run.penCancels > 0);
        QVERIFY(run.strayPresses > 0);
        QVERIFY(run.fingerMoves > 0);
        // Erasing needs memo mode and the eraser end down at once, which a
        // single seed may never bring together; the usual seeds together do.
        static int eraserMovesOfTheUsualSeeds = 0;
        eraserMovesOfTheUsualSeeds += run.eraserMoves;
        if (seed == std::end(mixedSeeds)[-1])
            QVERIFY(eraserMovesOfTheUsualSeeds > 0);
    }
    run.finish();
    if (const auto broken = run.mouse().undoAllAndRedoAll())
        QFAIL(qPrintable(report(seed, count, *broken, run.mouse().log())));
    if (!notInitial(run.mouse()))
        return;
    int passes = 0, fails = count;
    while (fails - passes > 1) {
        const int middle = passes + (fails - passes) / 2;
        (mixedNotInitialAfter(seed, middle) ? fails : passes) = middle;
    }
    QStringList log;
    const QString what = mixedNotInitialAfter(seed, fails, &log).value_or(QString());
    QFAIL(qPrintable(report(seed, fails, what, log)));
}

QTEST_MAIN(TestRandomEvents)
#include "test_random_events.moc"
