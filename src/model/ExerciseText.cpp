/*
 * Builds the exercise's three rows in one pass over the four segments. Each turn writes a
 * segment's cell for the length rows and its term for the proportion; the rows are then put
 * together by index, so names, lengths and cells must all follow the order of Segment.
 */
#include "ExerciseText.h"

#include "Measurements.h"

#include <array>

namespace {

const QString x = QStringLiteral("x");

} // namespace

ReadoutText exerciseText(const FigureState &figure, Segment asked, bool answerShown)
{
    using namespace Measurements;
    const SegmentLengths l = segmentLengths(figure);
    const QString a = figure.aPrimeApart() ? QStringLiteral("A′") : QStringLiteral("A");
    // In the order of Segment.
    const std::array<QString, 4> names{QStringLiteral("AB"), QStringLiteral("BC"),
                                       a + QStringLiteral("B′"), QStringLiteral("B′C′")};
    const std::array<Shown, 4> lengths{length(l.ab), length(l.bc), length(l.aPrimeBPrime),
                                       length(l.bPrimeCPrime)};
    // Only the three given lengths count: where these are whole, a rounded answer such as 6.3
    // still leaves "=" in the proportion.
    bool givenRounded = false;
    std::array<QString, 4> cells, numbers;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (Segment(i) == asked) {
            cells[i] = names[i] + QStringLiteral(" = x");
            if (answerShown)
                cells[i] += QLatin1Char(' ') + lengths[i].text();
            // The proportion keeps its x even while the answer shows in the cell.
            numbers[i] = x;
        } else {
            cells[i] = names[i] + QLatin1Char(' ') + lengths[i].text();
            numbers[i] = lengths[i].number;
            givenRounded = givenRounded || lengths[i].rounded;
        }
    }
    const QString colon = QStringLiteral(" : ");
    return {
        cells[0] + lengthsApart + cells[2],
        cells[1] + lengthsApart + cells[3],
        numbers[0] + colon + numbers[1] + (givenRounded ? QStringLiteral(" ≈ ") : QStringLiteral(" = ")) +
            numbers[2] + colon + numbers[3],
    };
}
