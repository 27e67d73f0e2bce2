/*
 * Turns the figure's measured lengths into the readout's text: two rows pair a segment on ℓ with
 * its counterpart on m, and a third sets their ratios side by side.
 */
#include "ReadoutText.h"

#include "Measurements.h"
#include "ProofConstruction.h"

ReadoutText readoutText(const FigureState &figure)
{
    using namespace Measurements;
    const SegmentLengths l = segmentLengths(figure);
    const QString a = figure.aPrimeApart() ? QStringLiteral("A′") : QStringLiteral("A");
    const Shown onEll = ratio(l.ab, l.bc);
    const Shown onM = ratio(l.aPrimeBPrime, l.bPrimeCPrime);
    // Needs a number on ℓ's side, so that two ratios without one are not joined by ＝ merely
    // because their number fields match.
    const bool agree = onEll.isNumber() && onEll.number == onM.number;
    return {
        QStringLiteral("AB ") + length(l.ab).text() + lengthsApart + a + QStringLiteral("B′ ") +
            length(l.aPrimeBPrime).text(),
        QStringLiteral("BC ") + length(l.bc).text() + lengthsApart + QStringLiteral("B′C′ ") +
            length(l.bPrimeCPrime).text(),
        QStringLiteral("AB : BC ") + onEll.text() + (agree ? QStringLiteral("　＝　") : lengthsApart) + a +
            QStringLiteral("B′ : B′C′ ") + onM.text(),
    };
}

ConstructionText constructionText(const FigureState &figure)
{
    // Both strings stay empty here, which shown() tells from adSegment alone.
    if (!ProofConstruction::stands(figure))
        return {};
    const ProofConstruction::Lengths l = ProofConstruction::lengths(figure);
    return {QStringLiteral("AD ") + Measurements::length(l.ad).text(),
            QStringLiteral("DE ") + Measurements::length(l.de).text()};
}
