#include "Readout.h"

#include "ReadoutText.h"

#include "ui/Fonts.h"
#include "ui/Palette.h"
#include "ui/Stacking.h"
#include "ui/TextRows.h"

#include <QGraphicsScene>
#include <QStringList>

#include <vector>

namespace {

// Clear of the canvas's edge, above the top ends of ℓ and m.
constexpr QPointF corner{16, 8};

} // namespace

Readout::Readout(QGraphicsScene &board)
    : rows_(new TextRows(BoardFonts::pointLabel())), marks_(board)
{
    rows_->setZValue(Stacking::readout);
    rows_->setPos(corner);
    rows_->hide();
    board.addItem(rows_);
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
    rows_->setVisible(shown);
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

void Readout::setTextChanged(std::function<void(const QString &)> changed)
{
    textChanged_ = std::move(changed);
}
