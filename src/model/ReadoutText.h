#pragma once

#include "FigureState.h"

#include <QString>

// The readout's rows as a pupil reads them, named as the board names the
// points: while A' is A, one point labelled "Ａ", the segment A'B' is AB′.
//   "AB ≈ 3.6　　AB′ ≈ 3.2"
//   "BC ≈ 7.2　　B′C′ ≈ 6.3"
//   "AB : BC = 1 : 2　＝　AB′ : B′C′ = 1 : 2"
// The two ratios stand with "＝" between them where both show the same
// numbers, as the theorem says they do.
// The wide space between the length on ℓ and the one on m in a row, where
// a tap on the rows tells them apart.
inline const QString lengthsApart = QStringLiteral("　　");

struct ReadoutText
{
    QString firstSegments;  // AB and A'B'
    QString secondSegments; // BC and B'C'
    QString ratios;
};

ReadoutText readoutText(const FigureState &figure);

// While the copy of m passes through A, the lengths of the proof's
// construction, AD and DE, which equal A'B' and B'C': "AD ≈ 3.2" and
// "DE ≈ 6.3", shown after A'B' and B'C' in their rows. Empty otherwise.
struct ConstructionText
{
    QString adSegment;
    QString deSegment;

    bool shown() const { return !adSegment.isEmpty(); }
};

ConstructionText constructionText(const FigureState &figure);
