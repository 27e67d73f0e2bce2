#include "Readout.h"


#include "Fonts.h"
#include "MagnetPanel.h"
#include "model/Palette.h"
#include "Stacking.h"
#include "TextRows.h"

#include <QGraphicsScene>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Clear of the canvas's edge, above the top ends of ℓ and m: the rows stand
// where they always have, the panel's margin round them.
constexpr QPointF corner{8, 2};
// The rows within the panel: its margin, and room for a bold letter's overhang.
constexpr QPointF rowsInPanel{8, 6};
// The rows of the two lengths on ℓ and m, each a length on ℓ, a wide space,
// and one on m; and the row of the ratios, or of the proportion.
constexpr std::size_t ratiosRow = 2;
// Half the width, in canvas pixels, that a tap on the proportion's "x"
// may fall in: about a fingertip.
constexpr double xReach = 20;

} // namespace

Readout::Readout(QGraphicsScene &board)
    : panel_(new MagnetPanel), rows_(new TextRows(BoardFonts::pointLabel(), panel_)),
      home_(corner), marks_(board)
{
    rows_->setPos(rowsInPanel);
    panel_->setZValue(Stacking::readout);
    panel_->setPos(corner);
    panel_->hide();
    // A move of the panel is the teacher's choice of its place, and no step.
    // Let go over the figure's names, it moves on to a place clear of them,
    // which is then its home.
    panel_->setLetGo([this](QPointF at) {
        home_ = at;
        stand(PanelSeeks::nearest);
        home_ = panel_->pos();
    });
    panel_->setTapped([this](QPointF inPanel) { tapped(inPanel); });
    board.addItem(panel_);
}

void Readout::show(const ReadoutState &readout, const ReadoutText &rows,
                   const FigureState &figure, const PanelSurroundings &around)
{
    shown_ = readout;
    figure_ = around;
    panel_->setVisible(readout.shown);
    marks_.setShown(readout.shown);
    if (readout.shown) {
        marks_.place(figure);
        rows_->setRows({
            {rows.firstSegments, BoardColors::firstSegments},
            {rows.secondSegments, BoardColors::secondSegments},
            {rows.ratios, BoardColors::white},
        });
        stand();
    }
}

QString Readout::text() const
{
    if (!shown_.shown)
        return {};
    QStringList lines;
    for (const TextRows::Row &row : rows_->rows())
        lines << row.text;
    return lines.join(QLatin1Char('\n'));
}

void Readout::stand(PanelSeeks seeks)
{
    panel_->fitChildren();
    const QGraphicsScene *board = panel_->scene();
    if (!board)
        return;
    panel_->setPos(
        panelPlace(panel_->size(), board->sceneRect(), home_, panel_->pos(), figure_, seeks));
}

std::vector<QGraphicsItem *> Readout::items() const
{
    std::vector<QGraphicsItem *> all = marks_.items();
    all.push_back(panel_);
    return all;
}

void Readout::setLengthTapped(std::function<void(const LengthToFind &)> tapped)
{
    lengthTapped_ = std::move(tapped);
}

// Only as an exercise: a tap on another length asks for it instead, its
// answer unseen; one on the asked length, or on the "x" of the
// proportion, shows the answer or hides it again.
void Readout::tapped(QPointF inPanel)
{
    if (!shown_.shown || !shown_.find.asked)
        return;
    const std::optional<Segment> tappedLength = lengthAt(inPanel - rowsInPanel);
    if (!tappedLength || !lengthTapped_)
        return;
    LengthToFind find = shown_.find;
    if (*tappedLength == *find.asked)
        find.answerShown = !find.answerShown;
    else
        find = {tappedLength, false};
    lengthTapped_(find);
}

std::optional<Segment> Readout::lengthAt(QPointF inRows) const
{
    const std::vector<TextRows::Row> &rows = rows_->rows();
    const double height = rows_->rowHeight();
    if (rows.size() <= ratiosRow || height <= 0)
        return std::nullopt;
    // The panel's margins belong to the rows next to them.
    const auto row = std::size_t(std::clamp(std::floor(inRows.y() / height), 0.0,
                                            double(ratiosRow)));
    const QString &text = rows[row].text;
    if (row == ratiosRow) {
        const qsizetype x = text.indexOf(QLatin1Char('x'));
        if (x < 0 || !shown_.find.asked)
            return std::nullopt;
        const double middle = (rows_->advanceTo(row, x) + rows_->advanceTo(row, x + 1)) / 2;
        if (std::abs(inRows.x() - middle) > xReach)
            return std::nullopt;
        return shown_.find.asked;
    }
    // Parted in the middle of the wide space between the two lengths.
    const qsizetype apart = text.indexOf(lengthsApart);
    if (apart < 0)
        return std::nullopt;
    const bool onM = inRows.x() >= rows_->advanceTo(row, apart + 1);
    if (row == 0)
        return onM ? Segment::aPrimeBPrime : Segment::ab;
    return onM ? Segment::bPrimeCPrime : Segment::bc;
}
