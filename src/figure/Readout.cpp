#include "Readout.h"

#include "ExerciseText.h"
#include "ReadoutText.h"

#include "ui/Fonts.h"
#include "ui/MagnetPanel.h"
#include "ui/Palette.h"
#include "ui/Stacking.h"
#include "ui/TextRows.h"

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
const QString lengthsApart = QStringLiteral("　　");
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

void Readout::setShown(bool shown, const FigureState &figure)
{
    if (shown == shown_)
        return;
    shown_ = shown;
    if (shown) {
        measured_ = figure;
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
    measured_ = figure;
    marks_.place(figure);
    if (writeRows(figure) && textChanged_)
        textChanged_(text());
}

bool Readout::writeRows(const FigureState &figure)
{
    const ReadoutText text = find_.asked
        ? exerciseText(figure, *find_.asked, find_.answerShown)
        : readoutText(figure);
    std::vector<TextRows::Row> rows{
        {text.firstSegments, BoardColors::firstSegments},
        {text.secondSegments, BoardColors::secondSegments},
        {text.ratios, BoardColors::white},
    };
    // Each in the row of the segment on m that it equals, after it: rows
    // of their own would make the panel too tall to find a place clear of
    // the figure's names.
    if (const ConstructionText construction = constructionText(figure); construction.shown()) {
        const QString gap = QStringLiteral("　　");
        rows[0].text += gap + asked(construction.adSegment, QStringLiteral("AD"), Segment::aPrimeBPrime);
        rows[1].text += gap + asked(construction.deSegment, QStringLiteral("DE"), Segment::bPrimeCPrime);
    }
    return rows_->setRows(rows);
}

// AD is A'B' and DE is B'C': where the exercise asks for that length, its
// equal on the construction is asked too, or it would tell the answer.
QString Readout::asked(const QString &shown, const QString &name, Segment equal) const
{
    if (find_.asked != equal)
        return shown;
    const QString x = name + QStringLiteral(" = x");
    return find_.answerShown ? x + shown.mid(name.size()) : x;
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

void Readout::setLengthToFind(const LengthToFind &find)
{
    if (find == find_)
        return;
    find_ = find;
    if (shown_ && writeRows(measured_))
        rowsChanged();
    if (findChanged_)
        findChanged_();
}

void Readout::hideAnswer()
{
    if (find_.answerShown)
        setLengthToFind({find_.asked, false});
}

// The rows are shorter or longer: the panel fits them where it stands, or
// moves on where it would now cover a name.
void Readout::rowsChanged()
{
    stand();
    if (textChanged_)
        textChanged_(text());
}

void Readout::setLengthToFindChanged(std::function<void()> changed)
{
    findChanged_ = std::move(changed);
}

// Only as an exercise: a tap on another length asks for it instead, its
// answer unseen; one on the asked length, or on the "x" of the
// proportion, shows the answer or hides it again.
void Readout::tapped(QPointF inPanel)
{
    if (!shown_ || !find_.asked)
        return;
    const std::optional<Segment> tappedLength = lengthAt(inPanel - rowsInPanel);
    if (!tappedLength)
        return;
    LengthToFind find = find_;
    if (*tappedLength == *find.asked)
        find.answerShown = !find.answerShown;
    else
        find = {tappedLength, false};
    setLengthToFind(find);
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
        if (x < 0 || !find_.asked)
            return std::nullopt;
        const double middle = (rows_->advanceTo(row, x) + rows_->advanceTo(row, x + 1)) / 2;
        if (std::abs(inRows.x() - middle) > xReach)
            return std::nullopt;
        return find_.asked;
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
