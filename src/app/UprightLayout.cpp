#include "UprightLayout.h"

#include "Controls.h"

#include "scene/Canvas.h"
#include "scene/Fonts.h"
#include "widgets/OptionButton.h"
#include "widgets/ScaledStyle.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

// WCAG's 44 CSS pixels, or the layout's 24 enlarged where that is more.
int fingerSize(qreal scale)
{
    return std::max(44, qRound(24 * scale));
}

// A third larger than the layout's captions enlarged, and never below 16
// pixels: read at arm's length on a tablet.
int captionPixels(qreal scale)
{
    return std::max(16, qRound(BoardFonts::controls().pixelSize() * scale * 4 / 3));
}

// Rows stand apart by more than a finger misses a control by: a tap just
// off one lands in the gap, where the nearest control takes it (FingerReach),
// and not on the next row's control or on the canvas.
constexpr int rowGap = 16;
constexpr int controlGap = 8;
// Between the layout's groups: the line tools, the pens, 終了.
constexpr int groupGap = 32;

void setCaptionFont(QWidget *control, QFont font, int pixels)
{
    font.setPixelSize(pixels);
    font.setBold(control->font().bold());
    if (control->font() != font || !control->testAttribute(Qt::WA_SetFont))
        control->setFont(font);
}

// The captions at their upright size, the title enlarged as the layout
// enlarges it; every control in the scaled style.
void setFonts(const Controls &controls, qreal scale, int caption)
{
    controls.style->setScale(qreal(caption) / BoardFonts::controls().pixelSize());
    for (const ControlPlacement &placed : controls.layout) {
        if (placed.control == controls.canvas)
            continue;
        if (placed.control->style() != controls.style)
            placed.control->setStyle(controls.style);
        const int pixels = placed.control == controls.seriesTitle
            ? std::max(1, qRound(placed.font.pixelSize() * scale))
            : caption;
        setCaptionFont(placed.control, placed.font, pixels);
    }
}

// How wide a control stands in its row: a finger's size at least; a push
// button its caption with room beside it (bold or not, as メモ is while the
// memo is on), an option or a box its indicator and caption.
int widthOf(const QWidget *control, int finger, int pad)
{
    if (const auto *button = qobject_cast<const QPushButton *>(control)) {
        QFont bold = button->font();
        bold.setBold(true);
        const int text = std::max(button->fontMetrics().horizontalAdvance(button->text()),
                                  QFontMetrics(bold).horizontalAdvance(button->text()));
        return std::max(finger, text + 2 * pad);
    }
    return std::max(finger, control->sizeHint().width());
}

// A finger's size, or more where a control's caption needs it.
int rowHeight(const Controls &controls, int finger)
{
    int row = finger;
    for (const ControlPlacement &placed : controls.layout)
        if (qobject_cast<const QAbstractButton *>(placed.control))
            row = std::max(row, placed.control->sizeHint().height());
    return row;
}

// Controls side by side from a left edge, each as wide as given.
struct Run
{
    std::vector<QWidget *> controls;
    std::vector<int> widths;

    int width() const
    {
        const int sum = std::accumulate(widths.begin(), widths.end(), 0);
        return sum + controlGap * std::max(0, int(widths.size()) - 1);
    }
    void place(int left, int top, int height) const
    {
        for (std::size_t i = 0; i < controls.size(); ++i) {
            controls[i]->setGeometry(left, top, widths[i], height);
            left += widths[i] + controlGap;
        }
    }
};

// A label beside its row's controls, upright in the middle of the row.
void placeLabel(QLabel *label, int left, int top, int row)
{
    const QSize size = label->sizeHint();
    label->setGeometry(left, top + (row - size.height()) / 2, size.width(), size.height());
}

// Two rows under a leading control: the line colours over the slot boxes
// beside 直線, the thick pens over the thin ones, under their captions,
// beside メモ. Columns line up where the rows' controls pair off.
struct Group
{
    QWidget *leading = nullptr;
    int leadingWidth = 0;
    std::array<QLabel *, 2> labels{};
    int labelWidth = 0;
    Run upper;
    Run lower;

    int width() const
    {
        const int labels = labelWidth > 0 ? labelWidth + controlGap : 0;
        return leadingWidth + controlGap + labels + std::max(upper.width(), lower.width());
    }
    void place(int left, int top, int row) const
    {
        leading->setGeometry(left, top, leadingWidth, row);
        left += leadingWidth + controlGap;
        if (labelWidth > 0) {
            placeLabel(labels[0], left, top, row);
            placeLabel(labels[1], left, top + row + rowGap, row);
            left += labelWidth + controlGap;
        }
        upper.place(left, top, row);
        lower.place(left, top + row + rowGap, row);
    }
};

template <std::size_t N>
Run runOf(const std::array<OptionButton *, N> &buttons, std::size_t from, std::size_t count,
          int finger, int pad)
{
    Run run;
    for (std::size_t i = from; i < from + count; ++i) {
        run.controls.push_back(buttons[i]);
        run.widths.push_back(widthOf(buttons[i], finger, pad));
    }
    return run;
}

Group linesGroup(const Controls &c, int finger, int pad)
{
    Group group;
    group.leading = c.linesButton;
    group.upper = runOf(c.lineColorButtons, 0, c.lineColorButtons.size(), finger, pad);
    for (QCheckBox *box : c.slotBoxes) {
        group.lower.controls.push_back(box);
        group.lower.widths.push_back(widthOf(box, finger, pad));
    }
    return group;
}

Group pensGroup(const Controls &c, int finger, int pad)
{
    Group group;
    group.leading = c.memoButton;
    group.labels = c.penRowLabels;
    group.labelWidth =
        std::max(c.penRowLabels[0]->sizeHint().width(), c.penRowLabels[1]->sizeHint().width());
    // Pens 4..7 are the thick row, 0..3 the thin one; each column as wide as
    // the wider of its two.
    group.upper = runOf(c.penButtons, 4, 4, finger, pad);
    group.lower = runOf(c.penButtons, 0, 4, finger, pad);
    for (std::size_t i = 0; i < 4; ++i) {
        const int column = std::max(group.upper.widths[i], group.lower.widths[i]);
        group.upper.widths[i] = group.lower.widths[i] = column;
    }
    return group;
}

// The rows at one height, measured: where everything goes, and how much of
// the page's height it takes.
struct Plan
{
    int row = 0;
    Group lines;
    Group pens;
    Run top; // 初期画面 and 方眼, after the title
    int titleWidth = 0;
    int quitWidth = 0;
    bool sideBySide = true; // the pens' group right of the line tools', or below them
    int band = 0;           // the controls' rows above the canvas
    CommandBar::Sizes commandSizes;
    int commandRows = 0;    // the height of the bar's rows below it
    int stack = 0;          // all of it, down the page

    int rowCount() const
    {
        const int commands = (commandRows + controlGap) / (row + controlGap);
        return (sideBySide ? 3 : 5) + commands;
    }
};

// Rows of the height given, each control at least a finger's size wide.
std::optional<Plan> plan(const Controls &c, int finger, int row, int caption, QSize canvas,
                         CommandBar *bar)
{
    Plan p;
    p.row = row;
    const int pad = caption * 3 / 4;
    p.lines = linesGroup(c, finger, pad);
    p.pens = pensGroup(c, finger, pad);
    p.lines.leadingWidth = p.pens.leadingWidth =
        std::max(widthOf(c.linesButton, finger, pad), widthOf(c.memoButton, finger, pad));
    for (QPushButton *button : {c.resetButton, c.gridButton}) {
        p.top.controls.push_back(button);
        p.top.widths.push_back(widthOf(button, finger, pad));
    }
    p.titleWidth = c.seriesTitle->sizeHint().width();
    p.quitWidth = widthOf(c.quitButton, finger, pad);
    p.sideBySide = p.lines.width() + groupGap + p.pens.width() <= canvas.width();
    const int widest =
        std::max(p.titleWidth + 2 * controlGap + p.top.width() + groupGap + p.quitWidth,
                 p.sideBySide ? 0 : std::max(p.lines.width(), p.pens.width()));
    if (widest > canvas.width())
        return std::nullopt;
    const int rows = p.sideBySide ? 3 : 5;
    p.band = rows * row + (rows - 1) * rowGap;
    p.commandSizes.finger = row; // the bar's buttons as high as the rows above
    p.commandSizes.fontPixels = caption;
    p.commandSizes.gap = controlGap;
    p.commandRows = bar ? bar->rowsHeight(canvas.width(), p.commandSizes) : 0;
    p.stack = p.band + rowGap + canvas.height() + (p.commandRows > 0 ? rowGap + p.commandRows : 0);
    return p;
}

} // namespace

std::optional<UprightCommands> layOutUpright(const Controls &c, QSize area, qreal scale,
                                             CommandBar *bar)
{
    if (area.height() <= area.width())
        return std::nullopt;
    const int caption = captionPixels(scale);
    setFonts(c, scale, caption);
    // The canvas where the board enlarged to the page's width puts it, its
    // margins above and below the least room left.
    const int left = qRound(8 * scale);
    const QSize canvas(int(std::ceil(Canvas::width * scale)), int(std::ceil(Canvas::height * scale)));
    const int room = area.height() - 2 * left;
    const int finger = rowHeight(c, fingerSize(scale));
    std::optional<Plan> p = plan(c, finger, finger, caption, canvas, bar);
    if (!p || p->stack > room)
        return std::nullopt;
    // Room to spare makes every row taller, up to a quarter more.
    const int taller = std::min(finger * 5 / 4, finger + (room - p->stack) / p->rowCount());
    if (std::optional<Plan> roomier = plan(c, finger, taller, caption, canvas, bar);
        roomier && roomier->stack <= room)
        p = roomier;

    const int row = p->row;
    const int first = (area.height() - p->stack) / 2;
    const int right = left + canvas.width();
    placeLabel(c.seriesTitle, left, first, row);
    p->top.place(left + p->titleWidth + 2 * controlGap, first, row);
    c.quitButton->setGeometry(right - p->quitWidth, first, p->quitWidth, row);
    const int second = first + row + rowGap;
    p->lines.place(left, second, row);
    if (p->sideBySide)
        p->pens.place(right - p->pens.width(), second, row);
    else
        p->pens.place(left, second + 2 * (row + rowGap), row);

    const int canvasTop = first + p->band + rowGap;
    c.canvas->setScale(scale);
    c.canvas->move(left, canvasTop);
    return UprightCommands{
        QRect(left, canvasTop + canvas.height() + rowGap, canvas.width(), p->commandRows),
        p->commandSizes};
}
