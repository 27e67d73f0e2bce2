#include "Readout.h"

#include "ReadoutText.h"

#include "ui/Fonts.h"
#include "ui/MagnetPanel.h"
#include "ui/Palette.h"
#include "ui/Stacking.h"
#include "ui/TextRows.h"

#include <QGraphicsScene>
#include <QStringList>

#include <vector>

namespace {

// Clear of the canvas's edge, above the top ends of ℓ and m: the rows stand
// where they always have, the panel's margin round them.
constexpr QPointF corner{8, 2};
// The rows within the panel: its margin, and room for a bold letter's overhang.
constexpr QPointF rowsInPanel{8, 6};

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
    board.addItem(panel_);
}

void Readout::setShown(bool shown, const FigureState &figure)
{
    if (shown == shown_)
        return;
    shown_ = shown;
    if (shown) {
        marks_.place(figure);
        writeRows(figure);
    }
    panel_->setVisible(shown);
    marks_.setShown(shown);
    if (textChanged_)
        textChanged_(text());
}

void Readout::follow(const FigureState &figure)
{
    if (!shown_)
        return;
    marks_.place(figure);
    if (writeRows(figure) && textChanged_)
        textChanged_(text());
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

std::vector<QGraphicsItem *> Readout::items() const
{
    std::vector<QGraphicsItem *> all = marks_.items();
    all.push_back(panel_);
    return all;
}

void Readout::setTextChanged(std::function<void(const QString &)> changed)
{
    textChanged_ = std::move(changed);
}
