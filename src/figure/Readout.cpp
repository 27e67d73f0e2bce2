#include "Readout.h"

#include "ReadoutText.h"

#include "ui/CanvasLine.h"
#include "ui/Fonts.h"
#include "ui/Palette.h"
#include "ui/Stacking.h"
#include "ui/TextRows.h"

#include <QGraphicsScene>
#include <QStringList>

#include <vector>

namespace {

// Wider than the transversal beneath, so that no white edge shows along it.
constexpr int segmentWidth = 6;
// Clear of the canvas's edge, above the top ends of ℓ and m.
constexpr QPointF corner{16, 8};

} // namespace

Readout::Readout(QGraphicsScene &board) : rows_(new TextRows(BoardFonts::pointLabel()))
{
    rows_->setZValue(Stacking::readout);
    rows_->setPos(corner);
    rows_->hide();
    board.addItem(rows_);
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
    rows_->setVisible(shown);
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
    const ReadoutText text = readoutText(figure);
    return rows_->setRows({
        {text.firstSegments, BoardColors::firstSegments},
        {text.secondSegments, BoardColors::secondSegments},
        {text.ratios, BoardColors::white},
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

void Readout::setTextChanged(std::function<void(const QString &)> changed)
{
    textChanged_ = std::move(changed);
}
