#pragma once

#include "model/FigureState.h"

#include <QString>
#include <QStringView>

#include <optional>

// The figure in a link's fragment, numbers only: the heights of p, q and r
// and the ends of ℓ and m, as "FIGURE:2:p:q:r:ℓ's top x:y:bottom x:y:m's
// top x:y:bottom x:y", each to a tenth of a canvas pixel. No writing, no
// lines: a pupil's board starts from the teacher's figure alone. Every
// character of it is one that a QR code holds in its compact alphanumeric
// mode (digits, capitals, ':', '.', '-'), so that the code stays small.
// Links of the first version, "figure=1,p,q,…" with numbers to the last
// bit, are read as well.
namespace FigureLink {

QString fragment(const FigureState &figure);

// The link that opens the board at the address with the figure.
QString link(const QString &address, const FigureState &figure);

// The figure of a fragment (without its '#'), if it is one: every number
// finite and within the board's reach, each line from its top down, each
// top end where a press on the canvas takes hold of it. Nothing of it is
// ever shown or run.
std::optional<FigureState> figure(QStringView fragment);

} // namespace FigureLink
