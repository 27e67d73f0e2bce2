#include "Readout.h"

#include "Measurements.h"

#include "ui/CanvasLine.h"
#include "ui/Fonts.h"
#include "ui/MagnetPanel.h"
#include "ui/Palette.h"
#include "ui/Stacking.h"
#include "ui/TextRows.h"

#include <QGraphicsScene>
#include <QStringList>

#include <vector>

namespace {

// Wider than the transversal beneath, so that no white edge shows along it.
constexpr int segmentWidth = 6;
// Clear of the canvas's edge, above the top ends of ℓ and m: the rows stand
// where they always have, the panel's margin round them.
constexpr QPointF corner{8, 2};
// The rows within the panel: its margin, and room for a bold letter's overhang.
constexpr QPointF rowsInPanel{8, 6};

} // namespace

Readout::Readout(QGraphicsScene &board)
    : panel_(new MagnetPanel), rows_(new TextRows(BoardFonts::pointLabel(), panel_)),
      home_(corner)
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
    board.addItem(panel_);
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        auto *segment = new CanvasLine;
        segment->setColor(i % 2 == 0 ? BoardColors::firstSegments : BoardColors::secondSegments);
        segment->setWidth(segmentWidth);
        segment->setZValue(Stacking::measuredSegments);
        segment->hide();
        board.addItem(segment);
        segments_[i] = segment;
    }
}

void Readout::setShown(bool shown, const FigureState &figure)
{
    if (shown == shown_)
        return;
    shown_ = shown;
    if (shown) {
        markSegments(figure);
        writeRows(figure);
    }
    panel_->setVisible(shown);
    for (CanvasLine *segment : segments_)
        segment->setVisible(shown);
    if (textChanged_)
        textChanged_(text());
}

void Readout::follow(const FigureState &figure)
{
    if (!shown_)
        return;
    markSegments(figure);
    if (writeRows(figure) && textChanged_)
        textChanged_(text());
}

void Readout::markSegments(const FigureState &s)
{
    segments_[0]->setEnds(s.xA, s.pY, s.xB, s.qY);
    segments_[1]->setEnds(s.xB, s.qY, s.xC, s.rY);
    segments_[2]->setEnds(s.xAd, s.pY, s.xBd, s.qY);
    segments_[3]->setEnds(s.xBd, s.qY, s.xCd, s.rY);
}

bool Readout::writeRows(const FigureState &figure)
{
    using namespace Measurements;
    const SegmentLengths l = segmentLengths(figure);
    const QString gap = QStringLiteral("　　");
    const QString ratios =
        QStringLiteral("ＡＢ : ＢＣ = %1").arg(ratioText(l.ab, l.bc)) +
        (ratiosAgree(l.ab, l.bc, l.aPrimeBPrime, l.bPrimeCPrime) ? QStringLiteral("　＝　")
                                                                 : gap) +
        QStringLiteral("Ａ'Ｂ' : Ｂ'Ｃ' = %1").arg(ratioText(l.aPrimeBPrime, l.bPrimeCPrime));
    return rows_->setRows({
        {QStringLiteral("ＡＢ = %1").arg(lengthText(l.ab)) + gap +
             QStringLiteral("Ａ'Ｂ' = %1").arg(lengthText(l.aPrimeBPrime)),
         BoardColors::firstSegments},
        {QStringLiteral("ＢＣ = %1").arg(lengthText(l.bc)) + gap +
             QStringLiteral("Ｂ'Ｃ' = %1").arg(lengthText(l.bPrimeCPrime)),
         BoardColors::secondSegments},
        {ratios, BoardColors::white},
    });
}

QString Readout::text() const
{
    if (!shown_)
        return {};
    QStringList lines;
    for (const TextRows::Row &row : rows_->rows())
        lines << row.text;
    return lines.join(QLatin1Char('\n'));
}

void Readout::standClearOf(const PanelSurroundings &figure)
{
    figure_ = figure;
    if (shown_)
        stand();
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

void Readout::setTextChanged(std::function<void(const QString &)> changed)
{
    textChanged_ = std::move(changed);
}
