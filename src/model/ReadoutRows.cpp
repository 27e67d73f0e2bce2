#include "ReadoutRows.h"

#include "ExerciseText.h"

namespace {

// AD is A'B' and DE is B'C': where the exercise asks for that length, its
// equal on the construction is asked too, or it would tell the answer.
QString asked(const QString &shown, const QString &name, Segment equal, const LengthToFind &find)
{
    if (find.asked != equal)
        return shown;
    const QString x = name + QStringLiteral(" = x");
    return find.answerShown ? x + shown.mid(name.size()) : x;
}

} // namespace

ReadoutText readoutRows(const FigureState &figure, const LengthToFind &find)
{
    ReadoutText rows = find.asked ? exerciseText(figure, *find.asked, find.answerShown)
                                  : readoutText(figure);
    // Each in the row of the segment on m that it equals, after it: rows of
    // their own would make the panel too tall to find a place clear of the
    // figure's names.
    if (const ConstructionText construction = constructionText(figure); construction.shown()) {
        rows.firstSegments +=
            lengthsApart + asked(construction.adSegment, QStringLiteral("AD"), Segment::aPrimeBPrime, find);
        rows.secondSegments +=
            lengthsApart + asked(construction.deSegment, QStringLiteral("DE"), Segment::bPrimeCPrime, find);
    }
    return rows;
}

QString readoutSaid(const ReadoutText &rows)
{
    return rows.firstSegments + QLatin1Char('\n') + rows.secondSegments + QLatin1Char('\n')
           + rows.ratios;
}
