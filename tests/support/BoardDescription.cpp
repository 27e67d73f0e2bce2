/*
 * Flattens the state of a board window into a list of named values and tells how two such lists
 * differ. The constructor of BoardDescription gathers the board through read(), then a Describer
 * appends entries group by group; the scope decides which groups and fields go in. The order of
 * those calls is the order of the entries, on which differencesFrom() relies: it pairs entries by
 * position first, and by name where the positions no longer agree. Unequal pairs, missing entries
 * and unexpected ones come out as lines of text, cut to a bounded number.
 */
#include "BoardDescription.h"

#include "HeldNames.h"

#include "app/BoardWindow.h"
#include "scene/FigureView.h"
#include "scene/GridView.h"
#include "scene/StraightLinesView.h"
#include "tools/MemoPen.h"
#include "tools/StraightLines.h"
#include "scene/Canvas.h"
#include "scene/CanvasLine.h"
#include "widgets/Captions.h"
#include "widgets/OptionButton.h"
#include "model/Parking.h"
#include "scene/PictureObject.h"
#include "scene/TextLabel.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHash>
#include <QPushButton>
#include <QSet>

#include <cmath>
#include <iterator>
#include <tuple>

namespace {

// What the description reads of a board, read here and nowhere else: the
// board's values, then the objects and controls that show them. A board
// whose values are kept elsewhere needs only this changed.
struct BoardReading
{
    // The references look into the board itself, so a reading must not outlive the window; the
    // constructor below uses it up at once.
    const FigureState &figure;
    const std::vector<MemoSegment> &writing;
    int lineSlot;
    bool gridOn;
    Mode mode;
    FigureDrag::Held held;
    LastPointer pointer;
    bool penDown;
    QColor penColor;
    double drawingWidth;
    bool lineDrawing;
    QColor lineColor;

    const FigureItems &items;
    const std::array<CanvasLine *, 5> &slotLines;
    const GridView &grid;
    const Controls &controls;
};

BoardReading read(const BoardWindow &form)
{
    const Controls &c = form.controls();
    const StraightLines &lines = form.lines();
    // Matched to the members of BoardReading by position. Two neighbours of one type put in the
    // wrong order would still compile and be described under each other's names.
    return {
        form.board().figure().state,  c.canvas->writing(),
        form.board().lines().lineSlot, form.board().gridOn(),
        form.mode(),            form.drag().dragMode(),
        form.lastPointer(),     form.memo().penDown(),
        form.board().pen().color, form.board().pen().width,
        lines.lineDrawing(),    form.board().lineColor(),
        form.figureView().items(),  form.linesView().slotLines(),
        form.gridView(),        c,
    };
}

QString modeName(Mode mode)
{
    switch (mode) {
    case Mode::figure:
        return QStringLiteral("figure");
    case Mode::memo:
        return QStringLiteral("memo");
    case Mode::lines:
        return QStringLiteral("lines");
    }
    // Reached by a value outside the enumerators, which is then told by its number. Without a
    // default case above, a compiler can warn when a new mode has no name here.
    return QStringLiteral("unknown (%1)").arg(int(mode));
}

bool parked(const CanvasLine *line)
{
    return isParked(line->line());
}

// Appends to a list that the caller owns. Scope "all" tells everything; "reset" drops the last
// pointer position, the chosen pen and line colours, the option marks and the heights and colour
// of parked slot lines; "shown" also drops the tools, the buttons, the pivots, the next slot and
// most of what a parked line holds.
class Describer
{
public:
    Describer(std::vector<BoardEntry> &entries, BoardScope scope) : entries_(entries), scope_(scope)
    {
    }

    bool withTools() const { return scope_ == BoardScope::all || scope_ == BoardScope::reset; }

    template <typename Value>
    void add(const QString &subject, int index, const char *field, Value value)
    {
        // Callers cast integers to double, because a value is read back as a double, a bool, a
        // colour or a text. The field is taken as Latin-1, so a letter such as ℓ belongs in the
        // subject.
        entries_.push_back({subject, index, QLatin1String(field), value});
    }
    template <typename Value>
    void add(const QString &subject, const char *field, Value value)
    {
        // An index of -1 means that the subject has no number, and item() then leaves it out.
        add(subject, -1, field, value);
    }

    void tools(const BoardReading &b);
    void figureNumbers(const FigureState &s);
    void figureObjects(const FigureItems &items);
    void straightLines(const BoardReading &b);
    void grid(const BoardReading &b);
    void writing(const std::vector<MemoSegment> &segments);
    void buttons(const Controls &c);

private:
    // What is told of a parked line beyond x1 and x2: "kept" tells its heights, colour and
    // visibility, "positionOnly" just its visibility, "hidden" nothing more.
    enum class Parked { kept, positionOnly, hidden };
    void line(const QString &subject, int index, const CanvasLine *line, Parked parkedDetail);
    void object(const QString &subject, const QGraphicsItem *item);

    std::vector<BoardEntry> &entries_;
    BoardScope scope_;
};

void Describer::tools(const BoardReading &b)
{
    const QString mode = QStringLiteral("mode"), drag = QStringLiteral("drag"),
                  pen = QStringLiteral("memo pen"), lines = QStringLiteral("straight line");
    // With an empty field the entry's name is the subject alone, "mode".
    add(mode, "", modeName(b.mode));
    add(drag, "holds", heldName(b.held));
    add(pen, "down", b.penDown);
    add(pen, "width", b.drawingWidth);
    add(lines, "being drawn", b.lineDrawing);
    if (scope_ == BoardScope::all) {
        const QString pointer = QStringLiteral("pointer");
        add(pointer, "last x", b.pointer.lastX);
        add(pointer, "last y", double(b.pointer.lastY));
        add(pen, "colour", b.penColor);
        add(lines, "colour", b.lineColor);
    }
}

void Describer::figureNumbers(const FigureState &s)
{
    add(QStringLiteral("p"), "y", s.pY);
    add(QStringLiteral("q"), "y", s.qY);
    add(QStringLiteral("r"), "y", s.rY);
    // The pairs hold addresses, so both transversals are read in place and not copied.
    for (const auto &[name, t] : {std::pair(QStringLiteral("ℓ"), &s.ell),
                                  std::pair(QStringLiteral("m"), &s.m)}) {
        add(name, "top x", t->topX);
        add(name, "top y", t->topY);
        add(name, "bottom x", t->bottomX);
        add(name, "bottom y", t->bottomY);
        add(name, "extension shown", t->extensionShown);
    }
    const QString copy = QStringLiteral("copy of m");
    add(copy, "shift", s.copy.shift);
    add(copy, "shown", s.copy.shown);
    add(copy, "handle x", s.copyHandleX());
    if (scope_ != BoardScope::shown) {
        add(QStringLiteral("ℓ"), "pivot x", s.ellPivotX);
        add(QStringLiteral("m"), "pivot x", s.mPivotX);
    }
    for (const auto &[name, x] :
         {std::pair("A", s.xA), std::pair("B", s.xB), std::pair("C", s.xC),
          std::pair("A'", s.xAd), std::pair("B'", s.xBd), std::pair("C'", s.xCd)})
        add(QString::fromUtf8(name), "crossing x", x);
}

void Describer::figureObjects(const FigureItems &items)
{
    const std::pair<QString, const CanvasLine *> lines[] = {
        {QStringLiteral("line p"), items.parallels[0]},
        {QStringLiteral("line q"), items.parallels[1]},
        {QStringLiteral("line r"), items.parallels[2]},
        {QStringLiteral("line ℓ"), items.ell.line},
        {QStringLiteral("line m"), items.m.line},
        {QStringLiteral("copy of m line"), items.copyOfM},
        {QStringLiteral("extension of ℓ"), items.ell.extension},
        {QStringLiteral("extension of m"), items.m.extension},
    };
    // The eight lines named above and the parallel marks must add up to what items.lines() holds.
    // A line added to the figure but not to this table therefore stops the build instead of going
    // unnoticed in comparisons.
    static_assert(std::size(lines) + std::tuple_size_v<decltype(items.parallelMarks)> ==
                      std::tuple_size_v<decltype(items.lines())>,
                  "every line of the figure is described");
    const Parked parkedDetail = scope_ == BoardScope::shown ? Parked::hidden : Parked::kept;
    for (const auto &[name, item] : lines)
        line(name, -1, item, parkedDetail);
    for (std::size_t i = 0; i < items.parallelMarks.size(); ++i)
        line(QStringLiteral("parallel mark"), int(i) + 1, items.parallelMarks[i], parkedDetail);

    // The indices must follow the order of pointLabels: A, B, C at 0 to 2, then A', B', C' at 3 to
    // 5.
    const std::pair<QString, const QGraphicsItem *> objects[] = {
        {QStringLiteral("name ℓ"), items.ell.namePicture},
        {QStringLiteral("name m"), items.m.namePicture},
        {QStringLiteral("name p"), items.parallelNames[0]},
        {QStringLiteral("name q"), items.parallelNames[1]},
        {QStringLiteral("name r"), items.parallelNames[2]},
        {QStringLiteral("label A"), items.pointLabels[0]},
        {QStringLiteral("label B"), items.pointLabels[1]},
        {QStringLiteral("label C"), items.pointLabels[2]},
        {QStringLiteral("label A'"), items.pointLabels[3]},
        {QStringLiteral("label B'"), items.pointLabels[4]},
        {QStringLiteral("label C'"), items.pointLabels[5]},
    };
    for (const auto &[name, item] : objects)
        object(name, item);
    // The labels after the six named above: D and E of the proof's construction.
    for (std::size_t i = 6; i < items.pointLabels.size(); ++i)
        object(QStringLiteral("label ") + items.pointLabels[i]->caption(), items.pointLabels[i]);
}

void Describer::straightLines(const BoardReading &b)
{
    // A parked slot line keeps the heights and colour it had, which neither
    // shows nor matters to a reset.
    const Parked parkedDetail = scope_ == BoardScope::shown   ? Parked::hidden
                                : scope_ == BoardScope::reset ? Parked::positionOnly
                                                              : Parked::kept;
    for (std::size_t i = 0; i < b.slotLines.size(); ++i) {
        line(QStringLiteral("slot line"), int(i) + 1, b.slotLines[i], parkedDetail);
        // A box shares its index with its slot line, so there must be at least as many boxes as
        // lines. Numbers in the names start at 1: index 0 is "slot box 1".
        add(QStringLiteral("slot box"), int(i) + 1, "ticked", b.controls.slotBoxes[i]->isChecked());
    }
    if (scope_ != BoardScope::shown)
        add(QStringLiteral("slot of the next line"), "", double(b.lineSlot));
}

void Describer::grid(const BoardReading &b)
{
    int shown = 0;
    // Each visible line adds 1. The entry tells how many lines show, not which, so two grids with
    // equally many visible lines are alike here.
    for (const CanvasLine *line : b.grid.horizontalLines())
        shown += line->isVisible();
    for (const CanvasLine *line : b.grid.verticalLines())
        shown += line->isVisible();
    const QString grid = QStringLiteral("grid");
    add(grid, "on", b.gridOn);
    add(grid, "lines shown", double(shown));
    add(grid, "caption bold", hasBoldCaption(b.controls.gridButton));
}

void Describer::writing(const std::vector<MemoSegment> &segments)
{
    // The count comes first and is always there, so boards with unequal writing differ in this
    // value as well as in the missing or extra segments. Two segments make 13 entries: the count
    // and six for each.
    add(QStringLiteral("writing"), "segments", double(segments.size()));
    const QString segment = QStringLiteral("segment");
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const MemoSegment &s = segments[i];
        const int n = int(i) + 1;
        add(segment, n, "from x", s.from.x());
        add(segment, n, "from y", s.from.y());
        add(segment, n, "to x", s.to.x());
        add(segment, n, "to y", s.to.y());
        add(segment, n, "width", s.width);
        add(segment, n, "colour", s.color);
    }
}

// Every button of the layout, by its part on the board: several share a
// caption (the pens' and the line colours' 赤). A box's tick and the grid's
// bold caption are told with the straight lines and the grid.
void Describer::buttons(const Controls &c)
{
    // Keyed by the widget's address, which stays unique where captions repeat. The hash serves for
    // lookup alone; the entries follow the order of the layout.
    QHash<const QWidget *, std::pair<QString, int>> names{
        {c.resetButton, {QStringLiteral("reset button"), -1}},
        {c.gridButton, {QStringLiteral("grid button"), -1}},
        {c.linesButton, {QStringLiteral("lines button"), -1}},
        {c.memoButton, {QStringLiteral("memo button"), -1}},
        {c.quitButton, {QStringLiteral("quit button"), -1}},
    };
    for (std::size_t i = 0; i < c.lineColorButtons.size(); ++i)
        names.insert(c.lineColorButtons[i], {QStringLiteral("line colour button"), int(i) + 1});
    for (std::size_t i = 0; i < c.slotBoxes.size(); ++i)
        names.insert(c.slotBoxes[i], {QStringLiteral("slot box"), int(i) + 1});
    for (std::size_t i = 0; i < c.penButtons.size(); ++i)
        names.insert(c.penButtons[i], {QStringLiteral("pen button"), int(i) + 1});
    // The chosen pen and line colour outlast a reset.
    const bool optionsKept = scope_ == BoardScope::all;
    for (const ControlPlacement &placed : c.layout) {
        const auto *button = qobject_cast<const QAbstractButton *>(placed.control);
        // The layout may also place controls that are not buttons; the cast gives null for them.
        if (!button)
            continue;
        // A button with no name in the table goes by its caption, without a number.
        const auto [name, index] = names.value(button, {button->text(), -1});
        add(name, index, "enabled", button->isEnabled());
        if (button != c.gridButton)
            add(name, index, "bold", hasBoldCaption(button));
        if (optionsKept && !qobject_cast<const QCheckBox *>(button))
            add(name, index, "checked", button->isChecked());
    }
}

void Describer::line(const QString &subject, int index, const CanvasLine *line,
                     Parked parkedDetail)
{
    add(subject, index, "x1", line->x1());
    add(subject, index, "x2", line->x2());
    // A parked line thus yields fewer entries than a drawn one. When one board has the line parked
    // and the other has not, all later positions shift and differencesFrom() goes on by name.
    if (parked(line) && parkedDetail == Parked::hidden)
        return;
    if (!parked(line) || parkedDetail == Parked::kept) {
        add(subject, index, "y1", line->y1());
        add(subject, index, "y2", line->y2());
        add(subject, index, "colour", line->color());
    }
    add(subject, index, "shown", line->isVisible());
}

void Describer::object(const QString &subject, const QGraphicsItem *item)
{
    // The item's position in its parent's coordinates, not the corner of its bounding rectangle.
    add(subject, "left", item->x());
    add(subject, "top", item->y());
    add(subject, "shown", item->isVisible());
}

QString colorName(const QColor &color)
{
    // Alpha comes first: opaque red gives "#ffff0000".
    QString name = color.name(QColor::HexArgb);
    // Two colours alike to eight bits a channel can still differ.
    if (color != QColor::fromRgba(color.rgba()))
        name += QStringLiteral(" (colour model %1, %2 %3 %4 %5 of 65535)")
                    .arg(int(color.spec()))
                    .arg(color.rgba64().red())
                    .arg(color.rgba64().green())
                    .arg(color.rgba64().blue())
                    .arg(color.rgba64().alpha());
    return name;
}

// Numbers may differ by up to the tolerance, the limit included: with 0.5, 100 and 100.5 are
// alike, 100.6 is not. A tolerance of 0 asks for equality down to the sign of zero, so 0.0 and
// -0.0 differ. NaN is unlike everything, itself included.
bool alike(const BoardEntry &actual, const BoardEntry &expected, double tolerance)
{
    const double *a = std::get_if<double>(&actual.value);
    const double *e = std::get_if<double>(&expected.value);
    if (a && e)
        return tolerance > 0 ? std::abs(*a - *e) <= tolerance
                             : *a == *e && std::signbit(*a) == std::signbit(*e);
    // Flags, colours and texts must be equal whatever the tolerance; two values of different types
    // never are.
    return actual.value == expected.value;
}

// Entries of one item (a segment, a line) on one line each: "segment 3:
// from x 100, from y 600, ...".
QStringList byItem(const std::vector<const BoardEntry *> &entries)
{
    QStringList lines;
    // The inner loop moves i on. It takes at least one entry, since the first matches itself, so
    // the outer loop ends. Entries of one item are joined only where they stand next to each
    // other.
    for (std::size_t i = 0; i < entries.size();) {
        const BoardEntry &first = *entries[i];
        QStringList values;
        for (; i < entries.size() && entries[i]->subject == first.subject &&
               entries[i]->index == first.index;
             ++i)
            values << (entries[i]->field.isEmpty() ? QString()
                                                   : entries[i]->field + QLatin1Char(' ')) +
                          entries[i]->shownValue();
        lines << QStringLiteral("%1: %2").arg(first.item(), values.join(QStringLiteral(", ")));
    }
    return lines;
}

// A board with much writing can differ in thousands of values; the first
// ones tell what went wrong.
QStringList shortened(QStringList lines)
{
    constexpr qsizetype kept = 60;
    if (lines.size() <= kept)
        return lines;
    // Counted before the list is cut: 75 lines become the first 60 and "... and 15 more".
    const qsizetype left = lines.size() - kept;
    lines.resize(kept);
    lines << QStringLiteral("... and %1 more").arg(left);
    return lines;
}

} // namespace

QString BoardEntry::item() const
{
    // Gives "segment 3" for index 3, and the bare subject for a negative index.
    return index >= 0 ? subject + QLatin1Char(' ') + QString::number(index) : subject;
}

QString BoardEntry::name() const
{
    // The key by which differencesFrom() matches, so it must be unique within a description. "slot
    // box 2 ticked" and "slot box 2 enabled" come from different groups, and the field alone keeps
    // them apart.
    QString name = item();
    if (!field.isEmpty())
        name += QLatin1Char(' ') + field;
    return name;
}

QString BoardEntry::shownValue() const
{
    // Seventeen significant digits tell any two unequal doubles apart, so a reported difference
    // never shows the same number twice. The price is that 0.1 reads 0.10000000000000001.
    if (const auto *number = std::get_if<double>(&value))
        return QString::number(*number, 'g', 17);
    if (const auto *flag = std::get_if<bool>(&value))
        return *flag ? QStringLiteral("true") : QStringLiteral("false");
    if (const auto *color = std::get_if<QColor>(&value))
        return colorName(*color);
    // The last type left; any other would make std::get throw.
    return std::get<QString>(value);
}

BoardDescription::BoardDescription(const BoardWindow &form, BoardScope scope)
{
    // The entries take copies of the values, so a description made before an action can be
    // compared with one made after it.
    const BoardReading board = read(form);
    Describer describe(entries_, scope);
    if (describe.withTools())
        describe.tools(board);
    describe.figureNumbers(board.figure);
    describe.figureObjects(board.items);
    describe.straightLines(board);
    describe.grid(board);
    describe.writing(board.writing);
    if (describe.withTools())
        describe.buttons(board.controls);
}

// An empty result means that the boards are alike within the tolerance. Both descriptions should
// have the same scope, or the fields that one leaves out are reported as missing or not expected.
QString BoardDescription::differencesFrom(const BoardDescription &expected, double tolerance) const
{
    const std::vector<BoardEntry> &actual = entries_;
    QStringList lines;
    std::vector<const BoardEntry *> missing, extra;
    // Entries come in the same order from like boards; only where the
    // numbers of segments differ are they matched by name.
    QHash<QString, std::size_t> actualByName;
    // Looks at the same position first, which needs no hash for like boards. If the actual board
    // has two segments and the expected one three, the entries of the third find no partner, and
    // those after it are found six places earlier by name.
    const auto find = [&](std::size_t i) -> const BoardEntry * {
        const BoardEntry &e = expected.entries_[i];
        if (i < actual.size() && actual[i].sameName(e))
            return &actual[i];
        // Filled at the first failed position and then used again, as it is no longer empty.
        if (actualByName.isEmpty())
            for (std::size_t k = 0; k < actual.size(); ++k)
                actualByName.insert(actual[k].name(), k);
        const auto found = actualByName.constFind(e.name());
        return found == actualByName.cend() ? nullptr : &actual[*found];
    };
    std::size_t matched = 0;
    for (std::size_t i = 0; i < expected.entries_.size(); ++i) {
        const BoardEntry &e = expected.entries_[i];
        const BoardEntry *a = find(i);
        if (!a) {
            missing.push_back(&e);
            continue;
        }
        // Counts the expected entries that found a partner, alike or not. As names are unique, a
        // count equal to the size of the actual list proves that nothing there is extra, and the
        // search below can be skipped.
        ++matched;
        if (!alike(*a, e, tolerance))
            lines << QStringLiteral("%1: %2, expected %3").arg(e.name(), a->shownValue(),
                                                                 e.shownValue());
    }
    if (matched < actual.size()) {
        QSet<QString> expectedNames;
        for (const BoardEntry &e : expected.entries_)
            expectedNames.insert(e.name());
        for (const BoardEntry &a : actual)
            if (!expectedNames.contains(a.name()))
                extra.push_back(&a);
    }
    // Grouped by item before the list is shortened, so that a missing segment takes one line of
    // the limit and not six.
    for (const QString &item : byItem(missing))
        lines << QStringLiteral("missing: %1").arg(item);
    for (const QString &item : byItem(extra))
        lines << QStringLiteral("not expected: %1").arg(item);
    return shortened(lines).join(QLatin1Char('\n'));
}
