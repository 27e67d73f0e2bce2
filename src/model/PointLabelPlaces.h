#pragma once

#include "FigureState.h"
#include "NamesApart.h"

#include <QSizeF>

// Left edges of the labels of the crossings of ℓ and of m with one parallel.
struct LabelLefts
{
    double onEll = 0, onM = 0;
};

// Each label stands right of its own transversal, its top-left corner on the
// line where the line leans left going down. Where the two would cover each
// other, the label of the crossing further left stands left of its
// transversal instead: its right edge then lies at or left of that crossing,
// and the other label's left edge at or right of the other crossing, so the
// two never meet and each stays beside its own point.
LabelLefts labelsSideBySide(const Transversal &ell, double crossingOfEll, double ellLabelWidth,
                            const Transversal &m, double crossingOfM, double mLabelWidth);

// Where a label of the given size may stand beside the crossing at x =
// crossing of the transversal with the parallel at height y, best first: at
// left edge `left` above the parallel (as labelsSideBySide puts it), on the
// other side of its line, then below the parallel on the same side and on
// the other. Above, its top lies 31 pixels above the parallel; below, 2
// pixels below it, clear of the line. Wherever it stands, the corner
// nearest the line lies on the line where the line leans away from it.
NamePlaces pointLabelPlaces(const Transversal &t, double crossing, double y, double left,
                            QSizeF size);
