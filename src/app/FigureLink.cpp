#include "FigureLink.h"

#include "Lesson.h"

#include <QLocale>
#include <QStringList>

#include <array>
#include <cmath>

namespace {

const QString key = QStringLiteral("figure=");
const QString version = QStringLiteral("1");
constexpr qsizetype numberCount = 11;
// Far longer than any figure's fragment; nothing longer is looked at.
constexpr qsizetype longestFragment = 1000;

QString number(double n)
{
    return QString::number(n, 'g', QLocale::FloatingPointShortest);
}

} // namespace

namespace FigureLink {

QString fragment(const FigureState &s)
{
    const std::array<double, numberCount> numbers{
        s.pY,        s.qY,      s.rY,         s.ell.topX,  s.ell.topY, s.ell.bottomX,
        s.ell.bottomY, s.m.topX, s.m.topY, s.m.bottomX, s.m.bottomY};
    QStringList fields{version};
    for (double n : numbers)
        fields << number(n);
    return key + fields.join(u',');
}

QString link(const QString &address, const FigureState &figure)
{
    QString base = address;
    const qsizetype hash = base.indexOf(u'#');
    if (hash >= 0)
        base.truncate(hash);
    return base + u'#' + fragment(figure);
}

std::optional<FigureState> figure(QStringView fragment)
{
    if (fragment.size() > longestFragment || !fragment.startsWith(key))
        return std::nullopt;
    const QList<QStringView> fields = fragment.sliced(key.size()).split(u',');
    if (fields.size() != numberCount + 1 || fields.front() != version)
        return std::nullopt;
    std::array<double, numberCount> n{};
    for (qsizetype i = 0; i < numberCount; ++i) {
        bool ok = false;
        // The C locale's numbers only, as fragment() writes them.
        n[static_cast<std::size_t>(i)] = QLocale::c().toDouble(fields[i + 1], &ok);
        if (!ok || !std::isfinite(n[static_cast<std::size_t>(i)])
            || std::abs(n[static_cast<std::size_t>(i)]) > LessonBounds::reach)
            return std::nullopt;
    }
    FigureState s;
    s.pY = n[0];
    s.qY = n[1];
    s.rY = n[2];
    s.ell = {n[3], n[4], n[5], n[6]};
    s.m = {n[7], n[8], n[9], n[10]};
    if (s.ell.bottomY - s.ell.topY < 1 || s.m.bottomY - s.m.topY < 1)
        return std::nullopt;
    return s;
}

} // namespace FigureLink
