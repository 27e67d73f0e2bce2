#include "FigureLink.h"

#include "Lesson.h"

#include "tools/FigureDrag.h"
#include "scene/Canvas.h"

#include <QLocale>
#include <QStringList>

#include <array>
#include <cmath>

namespace {

struct Format
{
    QStringView key;     // with the version
    QChar separator;
};

constexpr Format secondVersion{u"FIGURE:2:", u':'};
constexpr Format firstVersion{u"figure=1,", u','};
constexpr qsizetype numberCount = 11;
// Far longer than any figure's fragment; nothing longer is looked at.
constexpr qsizetype longestFragment = 1000;

// To a tenth of a canvas pixel, finer than a screen shows the figure and far
// shorter than every bit of a drag's number: whole numbers without a point,
// and no "-0".
QString number(double n)
{
    const double tenths = std::round(n * 10) / 10;
    QString text = QString::number(tenths == 0 ? 0.0 : tenths, 'f', 1);
    if (text.endsWith(QStringLiteral(".0")))
        text.chop(2);
    return text;
}

std::optional<std::array<double, numberCount>> numbers(QStringView fragment, const Format &format)
{
    const QList<QStringView> fields = fragment.sliced(format.key.size()).split(format.separator);
    if (fields.size() != numberCount)
        return std::nullopt;
    // The C locale's numbers only, as fragment() writes them: no group separators.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    std::array<double, numberCount> n{};
    for (std::size_t i = 0; i < n.size(); ++i) {
        bool ok = false;
        n[i] = c.toDouble(fields[static_cast<qsizetype>(i)], &ok);
        if (!ok || !std::isfinite(n[i]) || std::abs(n[i]) > LessonBounds::reach)
            return std::nullopt;
    }
    return n;
}

// A top end that no press on the canvas can take hold of would stand on the
// pupil's board where no finger could ever move it back.
bool withinReach(const Transversal &line)
{
    return FigureDrag::topEndWithinReach(line.topX, line.topY, Canvas::width, Canvas::height);
}

} // namespace

namespace FigureLink {

QString fragment(const FigureState &s)
{
    const std::array<double, numberCount> numbers{
        s.pY,        s.qY,      s.rY,         s.ell.topX,  s.ell.topY, s.ell.bottomX,
        s.ell.bottomY, s.m.topX, s.m.topY, s.m.bottomX, s.m.bottomY};
    QStringList fields;
    for (double n : numbers)
        fields << number(n);
    return secondVersion.key.toString() + fields.join(secondVersion.separator);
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
    if (fragment.size() > longestFragment)
        return std::nullopt;
    std::optional<std::array<double, numberCount>> n;
    for (const Format &format : {secondVersion, firstVersion})
        if (fragment.startsWith(format.key))
            n = numbers(fragment, format);
    if (!n)
        return std::nullopt;
    FigureState s;
    s.pY = (*n)[0];
    s.qY = (*n)[1];
    s.rY = (*n)[2];
    s.ell = {(*n)[3], (*n)[4], (*n)[5], (*n)[6]};
    s.m = {(*n)[7], (*n)[8], (*n)[9], (*n)[10]};
    if (s.ell.bottomY - s.ell.topY < 1 || s.m.bottomY - s.m.topY < 1)
        return std::nullopt;
    if (!withinReach(s.ell) || !withinReach(s.m))
        return std::nullopt;
    return s;
}

} // namespace FigureLink
