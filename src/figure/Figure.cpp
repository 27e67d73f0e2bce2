#include "Figure.h"

#include "NamePictures.h"
#include "NamesApart.h"
#include "PointLabelPlaces.h"
#include "ProofConstruction.h"

#include "ui/CanvasLine.h"
#include "ui/Fonts.h"
#include "ui/Palette.h"
#include "ui/Parking.h"
#include "ui/PictureObject.h"
#include "ui/PrintColors.h"
#include "ui/Stacking.h"
#include "ui/TextLabel.h"

#include <QGraphicsScene>
#include <QtGlobal>

#include <algorithm>
#include <vector>


namespace {

CanvasLine *addLine(QGraphicsScene &board, const QColor &color, int width)
{
    auto *line = new CanvasLine;
    line->setColor(color);
    line->setWidth(width);
    line->setZValue(Stacking::figureLines);
    board.addItem(line);
    return line;
}

PictureObject *addNamePicture(QGraphicsScene &board, const QString &letter, int width, int height)
{
    PictureObject *picture = makeNamePicture(letter, width, height);
    picture->setZValue(Stacking::picturesAndLabels);
    board.addItem(picture);
    return picture;
}

// Height of each parallel's name picture above its line: p, q, r.
constexpr std::array<double, 3> namePictureRise{36, 34, 30};

// The reset stands m's name picture 25 pixels further right than ℓ's; a
// drag stands both without the shift.
constexpr double mNameShift = 25;

// Where each line that can be held comes in grabbableLines() and in the
// placement's colours.
enum Grabbable : std::size_t { p, q, ell, m, ellExtension, mExtension, copyOfM };

// Where a parallel's name picture may stand: above its line at the left end,
// below it, and then the same a picture's width and a gap further right,
// once and twice.
NamePlaces parallelNamePlaces(double y, double rise, QSizeF size)
{
    constexpr double left = 50;
    const double step = size.width() + 4;
    NamePlaces places;
    for (int i = 0; i < 3; ++i) {
        places.emplace_back(QPointF(left + i * step, y - rise), size);
        places.emplace_back(QPointF(left + i * step, y + 4), size);
    }
    return places;
}

// Where a transversal's name picture may stand: where it stands, right of
// the top end, then left of it, and lower on either side, each clear of the
// line as it leans.
NamePlaces transversalNamePlaces(const Transversal &t, double left, QSizeF size)
{
    const double top = t.topY + 10;
    const double lower = top + size.height() + 4;
    const double lean = (t.bottomX - t.topX) / (t.bottomY - t.topY);
    // The left edge right of the line, and left of it, down to the picture's bottom.
    const auto rightOfLine = [&](double bottom) {
        return t.topX + std::max(0.0, lean) * (bottom - t.topY);
    };
    const auto leftOfLine = [&](double bottom) {
        return t.topX - size.width() + std::min(0.0, lean) * (bottom - t.topY);
    };
    const double lowerBottom = lower + size.height();
    return {QRectF(QPointF(left, top), size),
            QRectF(QPointF(leftOfLine(top + size.height()), top), size),
            QRectF(QPointF(std::max(left, rightOfLine(lowerBottom)), lower), size),
            QRectF(QPointF(leftOfLine(lowerBottom), lower), size)};
}

// Where the point labels D and E come in the figure's labels.
constexpr std::size_t labelD = 6, labelE = 7;

// A point of the figure that the readout leaves to be seen, and the top
// ends that the teacher takes hold of.
QRectF pointBox(double x, double y)
{
    constexpr double half = 6;
    return {x - half, y - half, 2 * half, 2 * half};
}

// A line's run through a label's height above and below a parallel: where a
// label beside another point would be crossed by it.
std::vector<QRectF> lineNear(const Transversal &line, double y)
{
    constexpr double halfWidth = 2;
    const QPointF at(line.crossingAt(y), y);
    const QPointF above(line.crossingAt(y - 31), y - 31);
    const QPointF below(line.crossingAt(y + 31), y + 31);
    const auto run = [](QPointF from, QPointF to) {
        return QRectF(from, to).normalized().adjusted(-halfWidth, 0, halfWidth, 0);
    };
    return {run(above, at), run(at, below)};
}

// How far the copy of m runs beside A over a label's height above p and
// below it, as wide as the copy is drawn: while it passes through A, no name
// stands across it there, so that "Ａ" is never cut by it.
std::vector<QRectF> copyBesideA(const FigureState &s)
{
    return lineNear(ProofConstruction::copyOfM(s), s.pY);
}

} // namespace

FigureSnapshot FigureSnapshot::seen() const
{
    FigureSnapshot seen = *this;
    seen.state.ellPivotX = 0;
    seen.state.mPivotX = 0;
    if (!state.copy.shown)
        seen.placement.grabbableColors[Grabbable::copyOfM] = QColor();
    return seen;
}

std::array<PictureObject *, 5> FigureItems::namePictures() const
{
    return {ell.namePicture, m.namePicture, parallelNames[0], parallelNames[1], parallelNames[2]};
}

std::array<CanvasLine *, 14> FigureItems::lines() const
{
    return {parallels[0],     parallels[1],     parallels[2],     ell.line,
            m.line,           copyOfM,          ell.extension,    m.extension,
            parallelMarks[0], parallelMarks[1], parallelMarks[2], parallelMarks[3],
            parallelMarks[4], parallelMarks[5]};
}

Figure::Figure(QGraphicsScene &board) : readout_(board)
{
    createLines(board);
    createNamePictures(board);
    createPointLabels(board);
    readout_.setTextChanged([this](const QString &) { describe(); });
}

QString Figure::description() const
{
    // A' is named only where it is a point apart from A, as on the board.
    QString text = state_.aPrimeApart()
        ? QStringLiteral("平行な直線 p, q, r と、それらに交わる直線 ℓ, m の図。"
                         "ℓ との交点は A, B, C、m との交点は A', B', C'。")
        : QStringLiteral("平行な直線 p, q, r と、それらに交わる直線 ℓ, m の図。"
                         "ℓ と m は p 上の点 A で交わり、q, r との交点は ℓ が B, C、m が B', C'。");
    if (ProofConstruction::stands(state_))
        text += QStringLiteral("A を通り m に平行な直線が q, r と交わる点は D, E。");
    const QString measured = readout_.text();
    if (!measured.isEmpty())
        text += QLatin1Char('\n') + measured;
    return text;
}

void Figure::setDescriptionChanged(std::function<void(const QString &)> changed)
{
    descriptionChanged_ = std::move(changed);
    describe();
}

// Built again only when A' parts from A or meets it, the copy of m comes
// onto A or leaves it, or the readout's rows change: a move that changes neither costs a comparison.
void Figure::describe()
{
    if (!descriptionChanged_)
        return;
    QString now = description();
    if (now == described_)
        return;
    described_ = std::move(now);
    aPrimeDescribed_ = state_.aPrimeApart();
    constructionDescribed_ = ProofConstruction::stands(state_);
    descriptionChanged_(described_);
}

void Figure::createLines(QGraphicsScene &board)
{
    // Every line that can be held starts white, but for the copy of m, red.
    std::array<QColor, 7> &colors = placement_.grabbableColors;
    colors.fill(BoardColors::white);
    colors[Grabbable::copyOfM] = BoardColors::red;
    items_.parallels[0] = addLine(board, colors[Grabbable::p], 4);
    items_.parallels[1] = addLine(board, colors[Grabbable::q], 4);
    items_.parallels[2] = addLine(board, BoardColors::white, 4);
    items_.ell.line = addLine(board, colors[Grabbable::ell], 4);
    items_.m.line = addLine(board, colors[Grabbable::m], 4);
    items_.copyOfM = addLine(board, colors[Grabbable::copyOfM], 4);
    items_.copyOfM->setEnds(parkedX, 125, parkedX, 575);
    items_.ell.extension = addLine(board, colors[Grabbable::ellExtension], 4);
    items_.m.extension = addLine(board, colors[Grabbable::mExtension], 4);
    // On paper the marks are the figure's black, apart from the yellow pen's ink.
    for (auto &mark : items_.parallelMarks) {
        mark = addLine(board, BoardColors::yellow, 2);
        mark->setPrintInk(PrintColors::figure);
    }
}

void Figure::createNamePictures(QGraphicsScene &board)
{
    items_.ell.namePicture = addNamePicture(board, QStringLiteral("\u2113"), 24, 34);
    items_.m.namePicture = addNamePicture(board, QStringLiteral("m"), 35, 24);
    items_.parallelNames[0] = addNamePicture(board, QStringLiteral("p"), 24, 34);
    items_.parallelNames[1] = addNamePicture(board, QStringLiteral("q"), 24, 31);
    items_.parallelNames[2] = addNamePicture(board, QStringLiteral("r"), 24, 27);
}

void Figure::createPointLabels(QGraphicsScene &board)
{
    static const std::array<QString, 8> captions{
        QStringLiteral("Ａ"),  QStringLiteral("Ｂ"),  QStringLiteral("Ｃ"),
        QStringLiteral("Ａ'"), QStringLiteral("Ｂ'"), QStringLiteral("Ｃ'"),
        QStringLiteral("Ｄ"),  QStringLiteral("Ｅ"),
    };
    for (std::size_t i = 0; i < captions.size(); ++i) {
        auto *label = new TextLabel(captions[i], BoardFonts::pointLabel(), BoardColors::white,
                                    BoardColors::board);
        label->setZValue(Stacking::picturesAndLabels);
        board.addItem(label);
        items_.pointLabels[i] = label;
    }
}

void Figure::reset()
{
    setUp(initialValues());
}

void Figure::setUp(const FigureState &numbers)
{
    // A figure set up anew is a new exercise: its answer is not seen yet.
    readout_.hideAnswer();
    state_ = {};
    state_.pY = numbers.pY;
    state_.qY = numbers.qY;
    state_.rY = numbers.rY;
    state_.ell = {numbers.ell.topX, numbers.ell.topY, numbers.ell.bottomX, numbers.ell.bottomY};
    state_.m = {numbers.m.topX, numbers.m.topY, numbers.m.bottomX, numbers.m.bottomY};
    placeParallel(0, state_.pY);
    placeParallel(1, state_.qY);
    placeParallel(2, state_.rY);
    placeTransversal(Side::ell, 0);
    placeTransversal(Side::m, mNameShift);
    placePointLabels();
    state_.ellPivotX = state_.xB;
    state_.mPivotX = state_.xBd;
    placeExtension(state_.ell, items_.ell);
    placeExtension(state_.m, items_.m);

    items_.ell.extension->hide();
    items_.m.extension->hide();

    // The copy of m waits outside the canvas until it is first grabbed.
    placeCopy();
    paintGrabbable(Grabbable::copyOfM, BoardColors::red);
}

FigureState Figure::initialValues()
{
    FigureState s;
    s.pY = 275;
    s.qY = 350;
    s.rY = 500;
    s.ell = {.topX = 400, .topY = 125, .bottomX = 100, .bottomY = 575, .extensionShown = false};
    s.m = {.topX = 250, .topY = 125, .bottomX = 400, .bottomY = 575, .extensionShown = false};
    return s;
}

double &Figure::parallelHeight(int i)
{
    Q_ASSERT(i >= 0 && i < 3);
    return i == 0 ? state_.pY : i == 1 ? state_.qY : state_.rY;
}

void Figure::placeParallel(int i, double y)
{
    Q_ASSERT(i >= 0 && i < 3);
    const auto index = static_cast<std::size_t>(i);
    items_.parallels[index]->setEnds(50, y, 750, y);
    items_.parallelNames[index]->setTop(y - namePictureRise[index]);
    items_.parallelNames[index]->setLeft(50);
    items_.parallelMarks[2 * index]->setEnds(680, y, 660, y + 10);
    items_.parallelMarks[2 * index + 1]->setEnds(680, y, 660, y - 10);
}

void Figure::placeTransversal(Side side, double nameShift)
{
    const Transversal &t = transversal(side);
    const TransversalItems &items = itemsOf(side);
    items.line->setEnds(t.topX, t.topY, t.bottomX, t.bottomY);
    items.namePicture->setTop(t.topY + 10);
    placeNamePicture(side, t.namePictureLeft(nameShift));
}

void Figure::placeNamePicture(Side side, double left)
{
    (side == Side::ell ? placement_.ellNameLeft : placement_.mNameLeft) = left;
    itemsOf(side).namePicture->setLeft(left);
}

void Figure::paintGrabbable(std::size_t i, const QColor &color)
{
    placement_.grabbableColors[i] = color;
    grabbableLines()[i]->setColor(color);
}

void Figure::computeCrossings()
{
    FigureState &s = state_;
    s.xA = s.ell.crossingAt(s.pY);
    s.xB = s.ell.crossingAt(s.qY);
    s.xC = s.ell.crossingAt(s.rY);
    s.xAd = s.m.crossingAt(s.pY);
    s.xBd = s.m.crossingAt(s.qY);
    s.xCd = s.m.crossingAt(s.rY);
}

void Figure::placePointLabels()
{
    computeCrossings();
    const FigureState &s = state_;
    // While A and A' are one point, as at the start, "Ａ" names it alone.
    placeLabelsOnParallel({0, s.xA}, {3, s.xAd}, s.pY, s.aPrimeApart());
    placeLabelsOnParallel({1, s.xB}, {4, s.xBd}, s.qY, true);
    placeLabelsOnParallel({2, s.xC}, {5, s.xCd}, s.rY, true);
    placeConstructionLabels();
    keepNamesApart();
    readout_.follow(state_);
    readout_.standClearOf(readoutSurroundings());
    if (s.aPrimeApart() != aPrimeDescribed_ ||
        ProofConstruction::stands(s) != constructionDescribed_)
        describe();
}

// D and E stand right of the copy as the other labels stand right of their
// lines, their tops 31 pixels above q and r, while the copy passes through
// A; otherwise they wait outside the canvas at those heights.
void Figure::placeConstructionLabels()
{
    const FigureState &s = state_;
    TextLabel &d = *items_.pointLabels[labelD];
    TextLabel &e = *items_.pointLabels[labelE];
    d.setTop(s.qY - 31);
    e.setTop(s.rY - 31);
    if (!ProofConstruction::stands(s)) {
        d.setLeft(parkedX);
        e.setLeft(parkedX);
        return;
    }
    const Transversal copy = ProofConstruction::copyOfM(s);
    const ProofConstruction::Crossings at = ProofConstruction::crossings(s);
    d.setLeft(copy.pointLabelLeft(at.xD));
    e.setLeft(copy.pointLabelLeft(at.xE));
}

// The labels of ℓ's and m's crossings with the parallel at height y, their
// tops 31 pixels above it; with both false, m's label is parked.
void Figure::placeLabelsOnParallel(LabelAt onEll, LabelAt onM, double y, bool both)
{
    const FigureState &s = state_;
    TextLabel &ellLabel = *items_.pointLabels[onEll.label];
    TextLabel &mLabel = *items_.pointLabels[onM.label];
    ellLabel.setTop(y - 31);
    mLabel.setTop(y - 31);
    if (!both) {
        ellLabel.setLeft(s.ell.pointLabelLeft(onEll.crossing));
        mLabel.setLeft(parkedX);
        return;
    }
    const LabelLefts lefts = labelsSideBySide(s.ell, onEll.crossing, ellLabel.size().width(),
                                              s.m, onM.crossing, mLabel.size().width());
    ellLabel.setLeft(lefts.onEll);
    mLabel.setLeft(lefts.onM);
}

// The name pictures first, ℓ and m before p, q and r, then the labels
// parallel by parallel, ℓ's before m's, then D and E: each keeps its own
// place unless one before it stands there.
void Figure::keepNamesApart()
{
    const FigureState &s = state_;
    std::vector<QGraphicsItem *> names;
    std::vector<NamePlaces> places;
    const auto addPicture = [&](PictureObject *picture, NamePlaces choices) {
        names.push_back(picture);
        places.push_back(std::move(choices));
    };
    PictureObject *ell = items_.ell.namePicture;
    PictureObject *m = items_.m.namePicture;
    addPicture(ell, transversalNamePlaces(s.ell, placement_.ellNameLeft, ell->size()));
    addPicture(m, transversalNamePlaces(s.m, placement_.mNameLeft, m->size()));
    const std::array<double, 3> heights{s.pY, s.qY, s.rY};
    for (std::size_t i = 0; i < 3; ++i) {
        PictureObject *picture = items_.parallelNames[i];
        addPicture(picture, parallelNamePlaces(heights[i], namePictureRise[i], picture->size()));
    }
    const std::array<double, 6> crossings{s.xA, s.xB, s.xC, s.xAd, s.xBd, s.xCd};
    for (std::size_t parallel = 0; parallel < 3; ++parallel)
        for (std::size_t label : {parallel, parallel + 3}) {
            TextLabel *shown = items_.pointLabels[label];
            if (shown->left() == parkedX)
                continue;
            const Transversal &t = label < 3 ? s.ell : s.m;
            names.push_back(shown);
            places.push_back(pointLabelPlaces(t, crossings[label], heights[parallel],
                                              shown->left(), shown->size()));
        }
    std::vector<QRectF> taken;
    if (ProofConstruction::stands(s)) {
        const Transversal copy = ProofConstruction::copyOfM(s);
        const ProofConstruction::Crossings at = ProofConstruction::crossings(s);
        const std::array<LabelAt, 2> onCopy{{{labelD, at.xD}, {labelE, at.xE}}};
        const std::array<double, 2> copyHeights{s.qY, s.rY};
        for (std::size_t i = 0; i < onCopy.size(); ++i) {
            TextLabel *shown = items_.pointLabels[onCopy[i].label];
            names.push_back(shown);
            places.push_back(pointLabelPlaces(copy, onCopy[i].crossing, copyHeights[i],
                                              shown->left(), shown->size()));
        }
        taken = copyBesideA(s);
        // With the copy through A the labels crowd round A and A′, and D
        // and E round m: no label may stand on the parallels' crossings,
        // nor on m where D and E are sought.
        for (std::size_t i = 0; i < crossings.size(); ++i)
            taken.push_back(pointBox(crossings[i], heights[i % 3]));
        for (const QRectF &run : lineNear(s.m, s.qY))
            taken.push_back(run);
        for (const QRectF &run : lineNear(s.m, s.rY))
            taken.push_back(run);
    }
    const std::vector<std::size_t> chosen = placeNamesApart(std::move(taken), places);
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i]->setPos(places[i][chosen[i]].topLeft());
}

PanelSurroundings Figure::readoutSurroundings() const
{
    const FigureState &s = state_;
    PanelSurroundings around;
    std::vector<QRectF> &clear = around.keepClear;
    for (const TextLabel *label : items_.pointLabels)
        if (label->left() != parkedX)
            clear.push_back(label->sceneBoundingRect());
    for (const PictureObject *picture : items_.namePictures())
        clear.push_back(picture->sceneBoundingRect());
    for (const CanvasLine *mark : items_.parallelMarks) {
        const QRectF strokes = QRectF(mark->line().p1(), mark->line().p2()).normalized();
        clear.push_back(strokes.adjusted(-2, -2, 2, 2));
    }
    const std::array<double, 3> heights{s.pY, s.qY, s.rY};
    const std::array<double, 6> crossings{s.xA, s.xB, s.xC, s.xAd, s.xBd, s.xCd};
    for (std::size_t i = 0; i < crossings.size(); ++i)
        clear.push_back(pointBox(crossings[i], heights[i % 3]));
    if (ProofConstruction::stands(s)) {
        const ProofConstruction::Crossings at = ProofConstruction::crossings(s);
        clear.push_back(pointBox(at.xD, s.qY));
        clear.push_back(pointBox(at.xE, s.rY));
    }
    clear.push_back(pointBox(s.ell.topX, s.ell.topY));
    clear.push_back(pointBox(s.m.topX, s.m.topY));
    for (const CanvasLine *line : items_.lines())
        if (line->isVisible() && line->line().x1() != parkedX)
            around.lines.push_back(line->line());
    return around;
}

void Figure::setMeasured(bool shown)
{
    readout_.setShown(shown, state_);
    readout_.standClearOf(readoutSurroundings());
}

void Figure::placeExtension(const Transversal &t, const TransversalItems &items)
{
    items.extension->setEnds(t.topX, t.topY, t.extensionEndX(), 25);
}

// The copy of m lies on m moved sideways by its shift, or outside the
// canvas until its first grab.
void Figure::placeCopy()
{
    const Transversal &m = state_.m;
    const CopyOfM &copy = state_.copy;
    if (copy.shown)
        items_.copyOfM->setEnds(m.topX + copy.shift, m.topY, m.bottomX + copy.shift, m.bottomY);
    else
        items_.copyOfM->setEnds(parkedX, m.topY, parkedX, m.bottomY);
}

void Figure::toggleExtension(Side side)
{
    Transversal &t = side == Side::ell ? state_.ell : state_.m;
    t.extensionShown = !t.extensionShown;
    (side == Side::ell ? items_.ell : items_.m).extension->setVisible(t.extensionShown);
}

void Figure::holdParallel(int i)
{
    Q_ASSERT(i >= 0 && i < 2);
    paintGrabbable(i == 0 ? Grabbable::p : Grabbable::q, BoardColors::red);
}

// The transversal turns about its crossing with q, measured again at the grab.
void Figure::holdTopEnd(Side side)
{
    const bool ell = side == Side::ell;
    paintGrabbable(ell ? Grabbable::ell : Grabbable::m, BoardColors::red);
    paintGrabbable(ell ? Grabbable::ellExtension : Grabbable::mExtension, BoardColors::red);
    if (side == Side::ell)
        state_.ellPivotX = state_.ell.crossingAt(state_.qY);
    else
        state_.mPivotX = state_.m.crossingAt(state_.qY);
}

void Figure::holdCopy()
{
    state_.copy.shown = true;
    placeCopy();
    paintGrabbable(Grabbable::copyOfM, BoardColors::red);
}

std::array<CanvasLine *, 7> Figure::grabbableLines() const
{
    return {items_.parallels[0], items_.parallels[1], items_.ell.line,     items_.m.line,
            items_.ell.extension, items_.m.extension, items_.copyOfM};
}

void Figure::letGo()
{
    for (std::size_t i = 0; i < placement_.grabbableColors.size(); ++i)
        paintGrabbable(i, BoardColors::white);
}

void Figure::moveParallelTo(int i, double y)
{
    parallelHeight(i) = y;
    placeParallel(i, y);
}

void Figure::swingTo(Side side, double topX)
{
    Transversal &t = transversal(side);
    const TransversalItems &items = itemsOf(side);
    const double pivotX = side == Side::ell ? state_.ellPivotX : state_.mPivotX;
    t.topX = topX;
    // The picture follows the top end before the bottom end has turned.
    placeNamePicture(side, t.namePictureLeft(0));
    t.bottomX = t.bottomAfterTurnAbout(pivotX, state_.qY);
    items.line->setEnds(t.topX, t.topY, t.bottomX, t.bottomY);
    placeExtension(t, items);
    // The copy of m is m moved sideways: it turns with m.
    if (side == Side::m)
        placeCopy();
}

void Figure::slideCopyTo(double shift)
{
    const bool stood = ProofConstruction::stands(state_);
    state_.copy.shift = shift;
    placeCopy();
    if (stood || ProofConstruction::stands(state_))
        placePointLabels();
}

// The objects that follow from the numbers are placed by the same steps as
// the reset and the drags; the rest comes from the placement.
void Figure::restore(const FigureSnapshot &snapshot)
{
    state_ = snapshot.state;
    const FigurePlacement &placement = snapshot.placement;
    for (int i = 0; i < 3; ++i)
        placeParallel(i, parallelHeight(i));
    placeTransversal(Side::ell, 0);
    placeTransversal(Side::m, 0);
    placeNamePicture(Side::ell, placement.ellNameLeft);
    placeNamePicture(Side::m, placement.mNameLeft);
    placeExtension(state_.ell, items_.ell);
    placeExtension(state_.m, items_.m);
    items_.ell.extension->setVisible(state_.ell.extensionShown);
    items_.m.extension->setVisible(state_.m.extensionShown);
    // The copy first: the readout's place is chosen clear of it.
    placeCopy();
    placePointLabels();
    for (std::size_t i = 0; i < placement.grabbableColors.size(); ++i)
        paintGrabbable(i, placement.grabbableColors[i]);
}
