#pragma once

#include "FigureState.h"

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
