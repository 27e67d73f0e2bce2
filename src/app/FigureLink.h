#pragma once

#include "figure/FigureState.h"

#include <QString>
#include <QStringView>

#include <optional>

// The figure in a link's fragment, numbers only: the heights of p, q and r
// and the ends of ℓ and m, as "figure=1,p,q,r,ℓ's top x,y, bottom x,y, m's
// top x,y, bottom x,y". No writing, no lines: a pupil's board starts from
// the teacher's figure alone.
namespace FigureLink {

QString fragment(const FigureState &figure);

// The link that opens the board at the address with the figure.
QString link(const QString &address, const FigureState &figure);

// The figure of a fragment (without its '#'), if it is one: every number
// finite and within the board's reach, each line from its top down.
// Nothing of it is ever shown or run.
std::optional<FigureState> figure(QStringView fragment);

} // namespace FigureLink
