#include "Lesson.h"

#include "model/LineColors.h"
#include "model/Palette.h"
#include "model/Pens.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace {

constexpr int formatVersion = 1;
const QString formatName = QStringLiteral("heikousen-lesson");

QJsonArray point(double x, double y)
{
    return {x, y};
}

// Writes #rrggbb without alpha, the one form that the reader's `color` accepts.
QString colorText(const QColor &color)
{
    return color.name(QColor::HexRgb);
}

QJsonObject transversalObject(const Transversal &t, double nameLeft)
{
    return {{"top", point(t.topX, t.topY)},
            {"bottom", point(t.bottomX, t.bottomY)},
            {"extension", t.extensionShown},
            {"nameLeft", nameLeft}};
}

QJsonObject figureObject(const FigureSnapshot &figure)
{
    const FigureState &s = figure.state;
    return {{"p", s.pY},
            {"q", s.qY},
            {"r", s.rY},
            {"ell", transversalObject(s.ell, figure.placement.ellNameLeft)},
            {"m", transversalObject(s.m, figure.placement.mNameLeft)},
            {"copy", QJsonObject{{"shift", s.copy.shift}, {"shown", s.copy.shown}}}};
}

// Only the lines that a box marks as used; the others are parked.
QJsonArray linesArray(const StraightLinesState &lines)
{
    QJsonArray out;
    for (std::size_t i = 0; i < lines.ends.size(); ++i) {
        if (!lines.ticked[i])
            continue;
        const QLineF &ends = lines.ends[i];
        // Slots count from 1 in the file and from 0 in the arrays: index 0 is written as slot 1,
        // and `readLines` takes the 1 off again.
        out.append(QJsonObject{{"slot", static_cast<int>(i) + 1},
                               {"from", point(ends.x1(), ends.y1())},
                               {"to", point(ends.x2(), ends.y2())},
                               {"color", colorText(lines.colors[i])}});
    }
    return out;
}

// Segments that follow on from each other with one pen are one stroke: its
// points, each segment's end the next one's start.
QJsonArray writingArray(const std::vector<MemoSegment> &writing)
{
    QJsonArray strokes;
    QJsonArray points;
    const MemoSegment *previous = nullptr;
    const auto endStroke = [&] {
        // Before the first segment there is no stroke to close, so empty writing gives an empty
        // array.
        if (!previous)
            return;
        strokes.append(QJsonObject{{"width", previous->width},
                                   {"color", colorText(previous->color)},
                                   {"points", points}});
        points = QJsonArray();
    };
    for (const MemoSegment &segment : writing) {
        // Two segments (0,0)-(5,0) and (5,0)-(5,5) of one pen become the single list 0, 0, 5, 0,
        // 5, 5. A change of width or color starts a new stroke even where the points meet, because
        // a stroke stores its pen once.
        const bool followsOn = previous && previous->to == segment.from
            && previous->width == segment.width && previous->color == segment.color;
        if (!followsOn) {
            endStroke();
            points.append(segment.from.x());
            points.append(segment.from.y());
        }
        points.append(segment.to.x());
        points.append(segment.to.y());
        previous = &segment;
    }
    // The loop closes a stroke only when another begins, so the last one is closed here.
    endStroke();
    return strokes;
}

// Reads the text's values, each checked; the first problem found stops it.
class Reader
{
public:
    // An empty message means that nothing has failed, so `fail` must be given a text that is not
    // empty.
    bool failed() const { return !failure_.isEmpty(); }
    const QString &failure() const { return failure_; }

    void fail(const QString &failure)
    {
        // Later problems are often consequences of the first, so the first message stays.
        if (!failed())
            failure_ = failure;
    }

    // The part of the board being read, named in a failure.
    void setPart(const QString &part) { part_ = part; }

    double number(const QJsonValue &value, double low = -LessonBounds::reach,
                  double high = LessonBounds::reach)
    {
        // A missing key arrives as an undefined value, and is refused here like a text or a number
        // out of range. The 0 returned then only lets the caller go on until it tests `failed()`.
        const double n = value.toDouble(std::nan(""));
        if (!value.isDouble() || !std::isfinite(n) || n < low || n > high) {
            wrong();
            return 0;
        }
        return n;
    }

    QPointF point(const QJsonValue &value)
    {
        const QJsonArray xy = value.toArray();
        // The size is checked before the items are read, so a list of three numbers is refused
        // rather than cut to two.
        if (!value.isArray() || xy.size() != 2) {
            wrong();
            return {};
        }
        return {number(xy[0]), number(xy[1])};
    }

    bool flag(const QJsonValue &value)
    {
        // Anything but true or false fails, a missing key included; the false returned then is not
        // an answer from the file.
        if (!value.isBool())
            wrong();
        return value.toBool();
    }

    QColor color(const QJsonValue &value)
    {
        const QString name = value.toString();
        // Only #rrggbb: no names, no alpha.
        const bool hex = name.size() == 7 && name.startsWith(u'#')
            && std::all_of(name.begin() + 1, name.end(), [](QChar c) {
                   return c.isDigit() || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
               });
        if (!hex) {
            wrong();
            return {};
        }
        return QColor::fromString(name);
    }

    void wrong() { fail(QStringLiteral("板書の情報のうち、%1が正しくありません。").arg(part_)); }

private:
    QString failure_;
    QString part_;
};

Transversal readTransversal(Reader &reader, const QJsonObject &o, double &nameLeft)
{
    // The bottom must lie at least one pixel below the top: heights 100 and 100.5 are refused, and
    // so is a line given upside down.
    const QPointF top = reader.point(o["top"]);
    const QPointF bottom = reader.point(o["bottom"]);
    // A line with its ends at one height crosses no parallel.
    if (bottom.y() - top.y() < 1)
        reader.wrong();
    nameLeft = reader.number(o["nameLeft"]);
    return {top.x(), top.y(), bottom.x(), bottom.y(), reader.flag(o["extension"])};
}

FigureSnapshot readFigure(Reader &reader, const QJsonValue &value)
{
    reader.setPart(QStringLiteral("図"));
    const QJsonObject o = value.toObject();
    // There is no early return: the empty object makes the reads below fail too, but the message
    // stays the one set here.
    if (!value.isObject())
        reader.wrong();
    FigureSnapshot figure;
    FigureState &s = figure.state;
    s.pY = reader.number(o["p"]);
    s.qY = reader.number(o["q"]);
    s.rY = reader.number(o["r"]);
    s.ell = readTransversal(reader, o["ell"].toObject(), figure.placement.ellNameLeft);
    s.m = readTransversal(reader, o["m"].toObject(), figure.placement.mNameLeft);
    const QJsonObject copy = o["copy"].toObject();
    s.copy = {reader.number(copy["shift"]), reader.flag(copy["shown"])};
    // What a grab of a top end finds again; until then, B and B' as the reset finds them.
    s.ellPivotX = s.ell.crossingAt(s.qY);
    s.mPivotX = s.m.crossingAt(s.qY);
    // At rest every line that can be held is white, and the copy of m red
    // while it waits outside the canvas, as a reset leaves it.
    figure.placement.grabbableColors.fill(BoardColors::white);
    if (!s.copy.shown)
        figure.placement.grabbableColors.back() = BoardColors::red;
    return figure;
}

StraightLinesState readLines(Reader &reader, const QJsonValue &value)
{
    reader.setPart(QStringLiteral("直線"));
    // A slot the file does not name is as on a new board: its line parked,
    // red, so that ticking its box later gives a line a lesson can keep.
    StraightLinesState lines = StraightLinesState::newBoard();
    const QJsonArray array = value.toArray();
    if (!value.isArray() || array.size() > static_cast<qsizetype>(lines.ends.size())) {
        reader.wrong();
        return lines;
    }
    for (const QJsonValue &entry : array) {
        const QJsonObject o = entry.toObject();
        // The range 1 to 5 still lets a fraction through: 2.5 is cut to slot 2, and the comparison
        // with the file's own number below refuses it.
        const auto slot = static_cast<int>(reader.number(o["slot"], 1, 5));
        const auto i = static_cast<std::size_t>(slot - 1);
        // The order matters. A refused number comes back as 0, which makes `i` wrap round to a
        // huge index, so `failed()` must be tested before `ticked[i]` is touched. A ticked slot
        // here means that the file names it twice.
        if (reader.failed() || lines.ticked[i] || o["slot"].toDouble() != slot) {
            reader.wrong();
            return lines;
        }
        lines.ends[i] = QLineF(reader.point(o["from"]), reader.point(o["to"]));
        lines.colors[i] = reader.color(o["color"]);
        // Before unnamed slots were read red, ticking one on an opened lesson
        // laid a line that was saved black: it is the red of a new board.
        if (lines.colors[i] == QColor(Qt::black))
            lines.colors[i] = BoardColors::red;
        if (!LineColors::isLineColor(lines.colors[i]))
            reader.wrong();
        // Marks the line as used and the slot as taken for the entries still to come.
        lines.ticked[i] = true;
    }
    return lines;
}

std::vector<MemoSegment> readWriting(Reader &reader, const QJsonValue &value)
{
    reader.setPart(QStringLiteral("書き込み"));
    std::vector<MemoSegment> writing;
    const QJsonArray strokes = value.toArray();
    if (!value.isArray())
        reader.wrong();
    for (const QJsonValue &entry : strokes) {
        const QJsonObject stroke = entry.toObject();
        const double width = reader.number(stroke["width"]);
        const QColor color = reader.color(stroke["color"]);
        const QJsonArray points = stroke["points"].toArray();
        // Four numbers are the least, the two ends of one segment, and an odd count would leave an
        // x without its y.
        if (!Pens::isPen(color, width) || points.size() < 4 || points.size() % 2 != 0)
            reader.wrong();
        if (reader.failed())
            return {};
        // One segment fewer than points: 6 numbers are 3 points and 2 segments.
        const qsizetype segments = points.size() / 2 - 1;
        // Compares with the room left. The total never passes the bound, so the unsigned
        // subtraction cannot wrap, and a stroke too many is refused before its points are stored.
        if (static_cast<std::size_t>(segments) > LessonBounds::segments - writing.size()) {
            reader.fail(QStringLiteral("書き込みが多すぎます（%L1 本まで）。")
                            .arg(LessonBounds::segments));
            return {};
        }
        QPointF from(reader.number(points[0]), reader.number(points[1]));
        for (qsizetype i = 2; i < points.size(); i += 2) {
            const QPointF to(reader.number(points[i]), reader.number(points[i + 1]));
            writing.push_back({from, to, width, color});
            from = to;
        }
        // The points are checked as they are read but the result is tested once for the stroke; on
        // a failure everything gathered so far is dropped.
        if (reader.failed())
            return {};
    }
    return writing;
}

} // namespace

QString lessonTextTooLarge()
{
    return QStringLiteral("板書の情報が大きすぎます（%1 MB まで）。")
        .arg(LessonBounds::textBytes / (1024 * 1024));
}

QByteArray lessonText(const Lesson &lesson)
{
    const QJsonObject root{{"format", formatName},
                           {"version", formatVersion},
                           {"figure", figureObject(lesson.board.figure)},
                           {"lines", linesArray(lesson.board.lines)},
                           {"grid", lesson.board.gridOn},
                           {"writing", writingArray(lesson.writing)}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

ReadLesson readLessonText(QByteArrayView text)
{
    const QString damaged = QStringLiteral("板書の情報が壊れています。");
    // Tested before parsing, so that the parser's work and memory are bounded too.
    if (text.size() > LessonBounds::textBytes)
        return {std::nullopt, lessonTextTooLarge()};
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(text.data(), text.size()), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {std::nullopt, damaged};
    const QJsonObject root = document.object();
    if (root["format"].toString() != formatName || !root["version"].isDouble())
        return {std::nullopt, damaged};
    const double version = root["version"].toDouble();
    // A later version gets its own message, since such a file need not be damaged. What is left
    // below 1, such as 0, counts as damaged.
    if (version > formatVersion)
        return {std::nullopt,
                QStringLiteral("この板書は新しい版のプログラムで保存されたため、開けません（形式 %1）。")
                    .arg(version)};
    if (version != formatVersion)
        return {std::nullopt, damaged};

    Reader reader;
    Lesson lesson;
    lesson.board.figure = readFigure(reader, root["figure"]);
    lesson.board.lines = readLines(reader, root["lines"]);
    reader.setPart(QStringLiteral("方眼"));
    lesson.board.gridOn = reader.flag(root["grid"]);
    // The writing can be by far the longest part, so it is not begun once another part has failed.
    if (!reader.failed())
        lesson.writing = readWriting(reader, root["writing"]);
    if (reader.failed())
        return {std::nullopt, reader.failure()};
    return {std::move(lesson), {}};
}
