#include "ShownPixels.h"
#include "ShownFigure.h"
#include "BoardCommand.h"
#include "ContactDriver.h"
#include "PresentedBoard.h"

#include "app/BoardCommands.h"
#include "app/History.h"
#include "app/Presentation.h"
#include "scene/FigureView.h"
#include "model/PreparedFigures.h"
#include "tools/StraightLines.h"
#include "scene/Canvas.h"
#include "scene/CanvasLine.h"
#include "scene/PictureObject.h"
#include "scene/TextLabel.h"
#include "scene/TextRows.h"

#include <QAction>
#include <QGraphicsScene>
#include <QLineF>
#include <QList>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <array>
#include <memory>
#include <vector>

// "長さと比" can always be read, and no two names of the figure cover each
// other, wherever drags take the figure, in the window, full screen and on
// the page: nothing is drawn over the readout's text (no line, label, name,
// mark, grid line or writing), the readout covers no point, label, name or
// parallel mark, and no two of the six point labels, the five name pictures
// and the readout overlap. The teacher moves the readout like a magnet,
// and a move of it is no step and moves nothing of the figure.
class TestReadoutPlace : public QObject
{
    Q_OBJECT

private slots:
    void readableAndApart_data();
    void readableAndApart();
    void movedLikeAMagnet_data();
    void movedLikeAMagnet();
    void droppedOnANameStandsClear();
};

namespace {

enum class Kind { window, fullScreen, page };

struct Showed
{
    const char *name;
    const char *screen;
    Kind kind;
};

// The window at a scale of 1, full screen at 16:9 and at 4:3, and the page
// on an iPad in landscape and upright, where the page shows the board as
// full screen does, for good.
const Showed presentations[] = {
    {"window", "1920x1080", Kind::window},
    {"full screen 16:9", "1920x1080", Kind::fullScreen},
    {"full screen 4:3", "1600x1200", Kind::fullScreen},
    {"page 1024x768", "1024x768", Kind::page},
    {"page 768x1024", "768x1024", Kind::page},
};

std::unique_ptr<PresentedBoard> present(const Showed &how)
{
    auto board = std::make_unique<PresentedBoard>(
        Showing{QString::fromLatin1(how.screen), 0, how.kind == Kind::fullScreen});
    if (how.kind == Kind::page && board->ready) {
        board->form.presentation().stayFullScreen();
        board->how.fullScreen = true;
        board->ready = board->settled();
    }
    return board;
}

QLineF p(double to) { return {30, 275, 30, to}; }
QLineF q(double to) { return {30, 350, 30, to}; }
QLineF ellTop(double to) { return {400, 125, to, 125}; }
QLineF mTop(double to) { return {250, 125, to, 125}; }
// The copy of m slid along q, or lower, onto A.
QLineF copy(double from, double to, double y = 370) { return {from, y, to, y}; }

// Figures as drags from rest leave them, in canvas pixels.
const std::vector<std::pair<const char *, QList<QLineF>>> &configurations()
{
    static const std::vector<std::pair<const char *, QList<QLineF>>> table{
        {"the reset", {}},
        {"p up to 100", {p(100)}},
        {"p up to 88", {p(88)}},
        {"q 8 px below p", {q(283)}},
        {"q 3 px below p", {q(278)}},
        {"q on p", {q(275)}},
        {"q 3 px above p", {q(272)}},
        {"q 8 px above p", {q(267)}},
        {"p between q and r", {p(420)}},
        {"p below r", {p(540)}},
        {"ℓ's top at x 150, p at 180", {ellTop(150), p(180)}},
        {"ℓ and m cross just below p", {p(270)}},
        {"ℓ and m cross just above p", {p(280)}},
        {"ℓ and m cross just below q", {p(200), q(270)}},
        {"ℓ and m cross just above q", {p(200), q(280)}},
        // ℓ swung about B (250, 350) to meet m 5 pixels above r and below it.
        {"ℓ and m cross just above r", {ellTop(58.6)}},
        {"ℓ and m cross just below r", {ellTop(66.1)}},
        {"ℓ's top end far off the canvas", {ellTop(5400)}},
        {"m's top end far off the canvas", {mTop(-4000)}},
        {"ℓ's and m's top ends on one point", {ellTop(250)}},
        // The copy of m through A, its crossings named D and E.
        {"the copy through A, p up to 200", {p(200), copy(325, 400)}},
        {"the copy through A, p up to 100", {p(100), copy(325, 500)}},
        {"the copy through A, D beside B′", {p(265), copy(325, 335)}},
        {"the copy through A, q just below p", {p(200), q(240), copy(288, 363, 255)}},
        {"the copy through A, p between q and r", {p(420), copy(325, 180)}},
    };
    return table;
}

TextRows *readoutRows(const Canvas &canvas)
{
    for (QGraphicsItem *item : canvas.scene()->items())
        if (auto *rows = dynamic_cast<TextRows *>(item))
            return rows;
    return nullptr;
}

// What holds the rows on the canvas: the rows themselves, or what they stand on.
QGraphicsItem &readoutItem(TextRows &rows)
{
    if (QGraphicsItem *panel = rows.parentItem())
        return *panel;
    return rows;
}

struct Name
{
    QString what;
    QRectF box;
};

// Every name of the figure that the canvas shows: the point labels, the
// name pictures, and the readout.
std::vector<Name> namesShown(const ShownFigure &figure, const QGraphicsItem &readout)
{
    const QRectF canvas(0, 0, Canvas::width, Canvas::height);
    std::vector<Name> names;
    const auto add = [&](const QString &what, const QGraphicsItem &item) {
        const QRectF box = item.sceneBoundingRect();
        if (item.isVisible() && box.intersects(canvas))
            names.push_back({what, box});
    };
    for (const TextLabel *label : figure.items().pointLabels)
        add(label->caption(), *label);
    const std::array<const char *, 5> pictures{"ℓ", "m", "p", "q", "r"};
    for (std::size_t i = 0; i < pictures.size(); ++i)
        add(QString::fromUtf8(pictures[i]), *figure.items().namePictures()[i]);
    add(QStringLiteral("the readout"), readout);
    return names;
}

// The x where a line, as drawn, crosses the height y.
double crossingOfLine(const CanvasLine &line, double y)
{
    const QLineF l = line.line();
    return l.x1() + (l.x2() - l.x1()) * (y - l.y1()) / (l.y2() - l.y1());
}

// Whether a point label with this caption shows on the canvas.
bool labelled(const ShownFigure &figure, const QString &caption)
{
    const QRectF canvas(0, 0, Canvas::width, Canvas::height);
    for (const TextLabel *label : figure.items().pointLabels)
        if (label->caption() == caption && label->sceneBoundingRect().intersects(canvas))
            return true;
    return false;
}

// The figure's points, as the lines are drawn (A to C', D and E while
// labelled, the top ends of ℓ and m), and its parallel marks, each as a
// small box.
std::vector<Name> pointsAndMarks(const ShownFigure &figure)
{
    const FigureItems &items = figure.items();
    std::vector<Name> marks;
    const std::array<const char *, 3> parallels{"p", "q", "r"};
    for (std::size_t i = 0; i < 3; ++i) {
        const double y = items.parallels[i]->line().y1();
        const auto point = [&](const char *transversal, double x) {
            marks.push_back({QStringLiteral("%1 on %2").arg(QString::fromUtf8(transversal),
                                                           QLatin1String(parallels[i])),
                             QRectF(x - 3, y - 3, 6, 6)});
        };
        point("ℓ", crossingOfLine(*items.ell.line, y));
        point("m", crossingOfLine(*items.m.line, y));
        if (i > 0 && labelled(figure, i == 1 ? QStringLiteral("Ｄ") : QStringLiteral("Ｅ")))
            point("the copy of m", crossingOfLine(*items.copyOfM, y));
    }
    const auto topEnd = [&](const char *whose, const CanvasLine &line) {
        const QPointF end = line.line().p1();
        marks.push_back({QStringLiteral("%1's top end").arg(QString::fromUtf8(whose)),
                         QRectF(end.x() - 3, end.y() - 3, 6, 6)});
    };
    topEnd("ℓ", *items.ell.line);
    topEnd("m", *items.m.line);
    for (const CanvasLine *mark : items.parallelMarks)
        marks.push_back({QStringLiteral("a parallel mark"),
                         QRectF(mark->line().p1(), mark->line().p2()).normalized()});
    return marks;
}

bool overlap(const QRectF &a, const QRectF &b)
{
    const QRectF both = a.intersected(b);
    return both.width() > 0 && both.height() > 0;
}

QString describe(const Name &name)
{
    const QRectF &b = name.box;
    return QStringLiteral("%1 (%2, %3, %4 x %5)")
        .arg(name.what)
        .arg(b.x())
        .arg(b.y())
        .arg(b.width())
        .arg(b.height());
}

// The box on the canvas's picture, in device pixels, that shows the canvas rectangle.
QRect shownBox(const Canvas &canvas, const QImage &picture, const QRectF &box)
{
    const QRectF inView = canvas.viewportTransform().mapRect(box);
    const qreal ratio = picture.devicePixelRatio();
    return QRectF(inView.topLeft() * ratio, inView.size() * ratio)
        .toAlignedRect()
        .intersected(picture.rect());
}

int differingPixels(const QImage &a, const QImage &b, const QRect &box)
{
    int differing = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

// A memo stroke across the whole canvas through the height y, begun at the
// edge that the readout leaves free.
void writeAcross(PresentedBoard &board, double y, const QRectF &readout)
{
    const bool fromTheLeft = readout.left() > 4;
    const QPointF from(fromTheLeft ? 1 : Canvas::width - 1, y);
    const QPointF to(fromTheLeft ? Canvas::width - 1 : 1, y);
    board.driver.drag(from, to, 12);
}

} // namespace

void TestReadoutPlace::readableAndApart_data()
{
    QTest::addColumn<int>("presentation");
    QTest::addColumn<int>("configuration");
    for (std::size_t i = 0; i < std::size(presentations); ++i) {
        for (std::size_t c = 0; c < configurations().size(); ++c)
            QTest::addRow("%s: %s", presentations[i].name, configurations()[c].first)
                << int(i) << int(c);
        for (const PreparedFigure &figure : preparedFigures())
            QTest::addRow("%s: prepared %s", presentations[i].name, qPrintable(figure.name))
                << int(i) << -1 - int(&figure - preparedFigures().data());
    }
}

void TestReadoutPlace::readableAndApart()
{
    QFETCH(int, presentation);
    QFETCH(int, configuration);
    const auto board = present(presentations[presentation]);
    QVERIFY(board->ready);
    if (configuration >= 0) {
        for (const QLineF &drag : configurations()[std::size_t(configuration)].second)
            board->driver.dragFromRest(drag.p1(), drag.p2());
    } else {
        chooseFigure(board->form, preparedFigures()[std::size_t(-1 - configuration)].name);
    }
    const ShownFigure figure(board->form);
    const Canvas &canvas = *board->c().canvas;
    board->pressKeys(QKeySequence(Qt::Key_R));
    QVERIFY(figure.measured());
    TextRows &rows = *readoutRows(canvas);
    QGraphicsItem &readout = readoutItem(rows);

    // No two names overlap, the readout among them, and the readout covers
    // none of the figure's points and marks.
    const std::vector<Name> names = namesShown(figure, readout);
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j)
            QVERIFY2(!overlap(names[i].box, names[j].box),
                     qPrintable(describe(names[i]) + QStringLiteral(" covers ") +
                                describe(names[j])));
    for (const Name &mark : pointsAndMarks(figure))
        QVERIFY2(!overlap(readout.sceneBoundingRect(), mark.box),
                 qPrintable(describe(names.back()) + QStringLiteral(" covers ") + describe(mark)));

    // The grid on and writing through the readout's middle: beneath its
    // text lie grid lines, writing and the figure's lines, none of which
    // touches a pixel of it. The readout with every other object hidden
    // shows there exactly what the board shows.
    const QRectF text = rows.sceneBoundingRect();
    board->driver.click(board->c().gridButton);
    board->driver.click(board->c().memoButton);
    writeAcross(*board, text.center().y(), readout.sceneBoundingRect());
    QCOMPARE(rows.sceneBoundingRect(), text);
    const QImage shown = board->driver.canvasImage();
    const QRect box = shownBox(canvas, shown, text);
    QVERIFY(box.width() > 100 && box.height() > 50);

    readout.hide();
    const QImage beneath = board->driver.canvasImage();
    QVERIFY2(differingPixels(shown, beneath, box) > 0, "nothing beneath the readout to cover it");
    readout.show();
    for (QGraphicsItem *item : canvas.scene()->items())
        if (item != &readout && item != &rows)
            item->hide();
    const QImage alone = board->driver.canvasImage();
    QCOMPARE(differingPixels(shown, alone, box), 0);
}

void TestReadoutPlace::movedLikeAMagnet_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<Mode>("mode");
    const std::array<const char *, 3> devices{"mouse", "finger", "pen"};
    const std::array<std::pair<const char *, Mode>, 3> modes{
        {{"figure mode", Mode::figure}, {"memo mode", Mode::memo}, {"line mode", Mode::lines}}};
    for (std::size_t d = 0; d < devices.size(); ++d)
        for (const auto &[name, mode] : modes)
            QTest::addRow("%s, %s", devices[d], name) << int(d) << mode;
}

// Held where it lies over the zone of ℓ's top end, the readout follows the
// pointer down to the board's foot: in figure mode nothing of the figure
// moves, in memo mode nothing is written, in line mode no line is laid, and
// the history takes no step. It stays where it was let go.
void TestReadoutPlace::movedLikeAMagnet()
{
    QFETCH(int, device);
    QFETCH(Mode, mode);
    const auto board = present(presentations[0]);
    QVERIFY(board->ready);
    BoardWindow &form = board->form;
    board->pressKeys(QKeySequence(Qt::Key_R));
    if (mode == Mode::memo)
        board->driver.click(board->c().memoButton);
    if (mode == Mode::lines)
        board->driver.click(board->c().linesButton);
    QCOMPARE(form.mode(), mode);
    const QGraphicsItem &readout = readoutItem(*readoutRows(*board->c().canvas));
    // The readout in the canvas's top left corner, its rows where they
    // always stood, reaches down over the top of ℓ's zone (75 to 175).
    QCOMPARE(readout.pos(), QPointF(8, 2));
    QVERIFY(readout.sceneBoundingRect().contains(QPointF(400, 90)));

    const FigureSnapshot figure = form.board().figure();
    const std::size_t writing = board->c().canvas->writing().size();
    const bool couldUndo = form.history().canUndo();
    const bool kept = form.history().isKept();
    const StraightLinesState lines = form.board().lines();
    QSignalSpy steps(&form.history(), &History::stepped);
    const QPointF from(400, 90), to(420, 604);
    if (device == 0) {
        board->driver.dragFromRest(from, to);
    } else if (device == 1) {
        TouchScreen fingers(form);
        fingers.drag(from, to, 8);
    } else {
        Pen pen(form);
        pen.hover(from);
        pen.drag(from, to, 8);
        pen.hover(to + QPointF(0, 20));
    }
    QCoreApplication::processEvents();

    QCOMPARE(readout.pos(), QPointF(28, 516));
    // Nothing of it is left where it stood, nor missing where it stands.
    QString painted;
    QVERIFY2(ShownPixels::showsAsPaintedAfresh(form, &painted, board->c().canvas->viewport()),
             qPrintable(painted));
    QVERIFY(form.board().figure() == figure);
    QCOMPARE(board->c().canvas->writing().size(), writing);
    QVERIFY(form.board().lines() == lines);
    QCOMPARE(form.mode(), mode);
    QCOMPARE(steps.count(), 0);
    QCOMPARE(form.history().canUndo(), couldUndo);
    QCOMPARE(form.history().isKept(), kept);

    // Where the teacher put it, it stays while the figure moves elsewhere.
    board->driver.dragFromRest({400, 125}, {430, 125});
    board->pressKeys(QKeySequence(Qt::Key_R));
    board->pressKeys(QKeySequence(Qt::Key_R));
    QCOMPARE(readout.pos(), QPointF(28, 516));
}

// Let go over a name, the readout moves on to the nearest place that
// covers none, and returns there whenever the figure leaves it; p dragged
// up through its place, it stands aside, and comes back when p goes.
void TestReadoutPlace::droppedOnANameStandsClear()
{
    const auto board = present(presentations[0]);
    QVERIFY(board->ready);
    board->pressKeys(QKeySequence(Qt::Key_R));
    const ShownFigure figure(board->form);
    const QGraphicsItem &readout = readoutItem(*readoutRows(*board->c().canvas));
    const QRectF labelB = figure.items().pointLabels[1]->sceneBoundingRect();
    board->driver.dragFromRest({300, 50}, {300, 50 + labelB.top() - readout.y()});
    const QRectF dropped = readout.sceneBoundingRect();
    QVERIFY(!dropped.intersects(labelB));
    QVERIFY(dropped.top() > 60);

    board->driver.dragFromRest({30, 275}, {30, dropped.center().y()});
    const QRectF nameOfP = figure.items().parallelNames[0]->sceneBoundingRect();
    QVERIFY(!readout.sceneBoundingRect().intersects(nameOfP));
    board->driver.dragFromRest({30, dropped.center().y()}, {30, 275});
    QCOMPARE(readout.sceneBoundingRect(), dropped);
}

QTEST_MAIN(TestReadoutPlace)
#include "test_readout_place.moc"
