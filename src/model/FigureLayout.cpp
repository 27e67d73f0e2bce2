#include "FigureLayout.h"

#include "NamesApart.h"
#include "Palette.h"
#include "Parking.h"
#include "PointLabelPlaces.h"
#include "ProofConstruction.h"

#include <algorithm>
#include <vector>

namespace {

// Height of each parallel's name picture above its line: p, q, r.
constexpr std::array<double, 3> namePictureRise{36, 34, 30};

// A label's top stands this far above its parallel.
constexpr double labelRise = 31;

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
    const QPointF above(line.crossingAt(y - labelRise), y - labelRise);
    const QPointF below(line.crossingAt(y + labelRise), y + labelRise);
    const auto run = [](QPointF from, QPointF to) {
        return QRectF(from, to).normalized().adjusted(-halfWidth, 0, halfWidth, 0);
    };
    return {run(above, at), run(at, below)};
}

QLineF endsOf(const Transversal &t)
{
    return {t.topX, t.topY, t.bottomX, t.bottomY};
}

// The copy of m lies on m moved sideways by its shift, or outside the
// canvas until its first grab.
QLineF copyEnds(const FigureState &s)
{
    if (!s.copy.shown)
        return {parkedX, s.m.topY, parkedX, s.m.bottomY};
    return {s.m.topX + s.copy.shift, s.m.topY, s.m.bottomX + s.copy.shift, s.m.bottomY};
}

void layOutLines(const FigureSnapshot &figure, FigureLayout &layout)
{
    const FigureState &s = figure.state;
    const auto &colors = figure.placement.grabbableColors;
    const std::array<double, 3> heights{s.pY, s.qY, s.rY};
    for (std::size_t i = 0; i < 3; ++i) {
        const double y = heights[i];
        layout.parallels[i].ends = {50, y, 750, y};
        layout.parallelMarks[2 * i] = {680, y, 660, y + 10};
        layout.parallelMarks[2 * i + 1] = {680, y, 660, y - 10};
    }
    layout.parallels[0].color = colors[Grabbable::p];
    layout.parallels[1].color = colors[Grabbable::q];
    layout.parallels[2].color = BoardColors::white;
    layout.ell = {endsOf(s.ell), colors[Grabbable::ell]};
    layout.m = {endsOf(s.m), colors[Grabbable::m]};
    layout.ellExtension = {{s.ell.topX, s.ell.topY, s.ell.extensionEndX(), 25},
                           colors[Grabbable::ellExtension], s.ell.extensionShown};
    layout.mExtension = {{s.m.topX, s.m.topY, s.m.extensionEndX(), 25},
                         colors[Grabbable::mExtension], s.m.extensionShown};
    layout.copyOfM = {copyEnds(s), colors[Grabbable::copyOfM]};
}

// Every label at its usual place: right of its line, or both side by side
// where ℓ's and m's crossings are near; A' outside the canvas while A and A'
// are one point, D and E while the copy of m does not pass through A.
void placeLabelsUsually(const FigureState &s, const FigureNameSizes &sizes, FigureLayout &layout)
{
    auto &labels = layout.pointLabels;
    const auto at = [&](std::size_t label, double left, double y) {
        labels[label] = QRectF(QPointF(left, y - labelRise), sizes.pointLabels[label]);
    };
    const auto onParallel = [&](std::size_t onEll, double xEll, std::size_t onM, double xM, double y,
                                bool both) {
        if (!both) {
            at(onEll, s.ell.pointLabelLeft(xEll), y);
            at(onM, parkedX, y);
            return;
        }
        const LabelLefts lefts = labelsSideBySide(s.ell, xEll, sizes.pointLabels[onEll].width(),
                                                  s.m, xM, sizes.pointLabels[onM].width());
        at(onEll, lefts.onEll, y);
        at(onM, lefts.onM, y);
    };
    onParallel(PointLabel::a, s.xA, PointLabel::aPrime, s.xAd, s.pY, s.aPrimeApart());
    onParallel(PointLabel::b, s.xB, PointLabel::bPrime, s.xBd, s.qY, true);
    onParallel(PointLabel::c, s.xC, PointLabel::cPrime, s.xCd, s.rY, true);
    if (!ProofConstruction::stands(s)) {
        at(PointLabel::d, parkedX, s.qY);
        at(PointLabel::e, parkedX, s.rY);
        return;
    }
    const Transversal copy = ProofConstruction::copyOfM(s);
    const ProofConstruction::Crossings cross = ProofConstruction::crossings(s);
    at(PointLabel::d, copy.pointLabelLeft(cross.xD), s.qY);
    at(PointLabel::e, copy.pointLabelLeft(cross.xE), s.rY);
}

// The name pictures first, ℓ and m before p, q and r, then the labels
// parallel by parallel, ℓ's before m's, then D and E: each keeps its own
// place unless one before it stands there. A name picture may go to the
// other side of its line, a label to the other side of its line or of its
// parallel.
void keepNamesApart(const FigureSnapshot &figure, FigureLayout &layout)
{
    const FigureState &s = figure.state;
    std::vector<QRectF *> names;
    std::vector<NamePlaces> places;
    const auto add = [&](QRectF &name, NamePlaces choices) {
        names.push_back(&name);
        places.push_back(std::move(choices));
    };
    auto &pictures = layout.namePictures;
    const auto &pictureSizes = FigureNameSizes::namePictures;
    add(pictures[0], transversalNamePlaces(s.ell, figure.placement.ellNameLeft, pictureSizes[0]));
    add(pictures[1], transversalNamePlaces(s.m, figure.placement.mNameLeft, pictureSizes[1]));
    const std::array<double, 3> heights{s.pY, s.qY, s.rY};
    for (std::size_t i = 0; i < 3; ++i)
        add(pictures[2 + i], parallelNamePlaces(heights[i], namePictureRise[i], pictureSizes[2 + i]));
    const std::array<double, 6> crossings{s.xA, s.xB, s.xC, s.xAd, s.xBd, s.xCd};
    auto &labels = layout.pointLabels;
    for (std::size_t parallel = 0; parallel < 3; ++parallel)
        for (std::size_t label : {parallel, parallel + 3}) {
            QRectF &shown = labels[label];
            if (shown.left() == parkedX)
                continue;
            const Transversal &t = label < 3 ? s.ell : s.m;
            add(shown, pointLabelPlaces(t, crossings[label], heights[parallel], shown.left(),
                                        shown.size()));
        }
    std::vector<QRectF> taken;
    if (ProofConstruction::stands(s)) {
        const Transversal copy = ProofConstruction::copyOfM(s);
        const ProofConstruction::Crossings at = ProofConstruction::crossings(s);
        add(labels[PointLabel::d], pointLabelPlaces(copy, at.xD, s.qY, labels[PointLabel::d].left(),
                                             labels[PointLabel::d].size()));
        add(labels[PointLabel::e], pointLabelPlaces(copy, at.xE, s.rY, labels[PointLabel::e].left(),
                                             labels[PointLabel::e].size()));
        // While it passes through A, no name stands across the copy beside
        // A, so that "Ａ" is never cut by it. The labels crowd round A and
        // A′, and D and E round m: no label may stand on the parallels'
        // crossings, nor on m where D and E are sought.
        taken = lineNear(copy, s.pY);
        for (std::size_t i = 0; i < crossings.size(); ++i)
            taken.push_back(pointBox(crossings[i], heights[i % 3]));
        for (const QRectF &run : lineNear(s.m, s.qY))
            taken.push_back(run);
        for (const QRectF &run : lineNear(s.m, s.rY))
            taken.push_back(run);
    }
    const std::vector<std::size_t> chosen = placeNamesApart(std::move(taken), places);
    for (std::size_t i = 0; i < names.size(); ++i)
        *names[i] = places[i][chosen[i]];
}

} // namespace

std::array<const FigureLine *, 8> FigureLayout::lines() const
{
    return {&parallels[0], &parallels[1], &parallels[2], &ell, &m, &copyOfM, &ellExtension, &mExtension};
}

FigureLayout layOutFigure(const FigureSnapshot &figure, const FigureNameSizes &sizes)
{
    FigureLayout layout;
    layOutLines(figure, layout);
    placeLabelsUsually(figure.state, sizes, layout);
    keepNamesApart(figure, layout);
    return layout;
}

PanelSurroundings readoutSurroundings(const FigureState &s, const FigureLayout &layout)
{
    PanelSurroundings around;
    std::vector<QRectF> &clear = around.keepClear;
    for (const QRectF &label : layout.pointLabels)
        if (label.left() != parkedX)
            clear.push_back(label);
    for (const QRectF &picture : layout.namePictures)
        clear.push_back(picture);
    for (const QLineF &mark : layout.parallelMarks)
        clear.push_back(QRectF(mark.p1(), mark.p2()).normalized().adjusted(-2, -2, 2, 2));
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
    for (const FigureLine *line : layout.lines())
        if (line->shown && line->ends.x1() != parkedX)
            around.lines.push_back(line->ends);
    for (const QLineF &mark : layout.parallelMarks)
        around.lines.push_back(mark);
    return around;
}

// One of four texts, shared rather than built anew at each move.
QString figureDescription(const FigureState &s)
{
    static const QString lines = QStringLiteral("平行な直線 p, q, r と、それらに交わる直線 ℓ, m の図。");
    // A' is named only where it is a point apart from A, as on the board.
    static const QString apart = lines + QStringLiteral("ℓ との交点は A, B, C、m との交点は A', B', C'。");
    static const QString onePoint =
        lines + QStringLiteral("ℓ と m は p 上の点 A で交わり、q, r との交点は ℓ が B, C、m が B', C'。");
    static const QString construction = QStringLiteral("A を通り m に平行な直線が q, r と交わる点は D, E。");
    static const std::array<QString, 4> texts{apart, onePoint, apart + construction,
                                              onePoint + construction};
    return texts[(s.aPrimeApart() ? 0 : 1) + (ProofConstruction::stands(s) ? 2 : 0)];
}
