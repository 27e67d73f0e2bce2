#include "Controls.h"

#include "scene/Canvas.h"
#include "scene/Fonts.h"
#include "widgets/OptionButton.h"
#include "model/Palette.h"
#include "widgets/ScaledStyle.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointF>
#include <QPushButton>

#include <algorithm>

namespace {

void paintBackground(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QPushButton *pushButton(QWidget *window, const QString &caption, int left, int top, int width)
{
    auto *button = new QPushButton(caption, window);
    button->setGeometry(left, top, width, 33);
    // Tab reaches it; a click leaves the focus where it was.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

// group: the row it is read in; choice: what it chooses, with the others of
// that choice (the thick and the thin pens choose one pen).
OptionButton *optionButton(QWidget *window, const QString &caption, const QString &group,
                           const QString &choice, int index, int left, int top, int width)
{
    auto *option = new OptionButton(caption, index, window);
    option->setGeometry(left, top, width, 17);
    option->setFocusPolicy(Qt::TabFocus);
    // Its caption alone ("赤") does not say which row it is in. The page's
    // screen reader tree reads each row as a choice of its own.
    option->setAccessibleName(group + QLatin1Char(' ') + caption);
    option->setProperty("accessibleGroup", group);
    option->setProperty("accessibleChoice", choice);
    paintBackground(option, BoardColors::window);
    return option;
}

QLabel *makeSeriesTitle(QWidget *window)
{
    auto *title = new QLabel(QStringLiteral("相似と比"), window);
    title->setFont(BoardFonts::seriesTitle());
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, BoardColors::title);
    title->setPalette(palette);
    paintBackground(title, BoardColors::board);
    title->move(8, 8);
    title->adjustSize();
    return title;
}

QLabel *penRowLabel(QWidget *window, const QString &caption, int top)
{
    auto *label = new QLabel(caption, window);
    // It names its row's choice for a screen reader.
    label->setProperty("accessibleGroup", caption);
    paintBackground(label, BoardColors::window);
    label->move(528, top);
    label->adjustSize();
    return label;
}

} // namespace

namespace {

// Tab follows the controls as they are read: left to right, each pen row
// from the top, then the canvas.
void setReadingOrder(const Controls &c)
{
    std::vector<QWidget *> order{c.resetButton, c.gridButton, c.linesButton};
    order.insert(order.end(), c.lineColorButtons.begin(), c.lineColorButtons.end());
    order.insert(order.end(), c.slotBoxes.begin(), c.slotBoxes.end());
    order.push_back(c.memoButton);
    order.insert(order.end(), c.penButtons.begin() + 4, c.penButtons.end());
    order.insert(order.end(), c.penButtons.begin(), c.penButtons.begin() + 4);
    order.push_back(c.quitButton);
    order.push_back(c.canvas);
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace

Controls buildControls(QWidget *window)
{
    Controls c;
    c.seriesTitle = makeSeriesTitle(window);
    c.resetButton = pushButton(window, QStringLiteral("初期画面"), 144, 8, 65);
    c.gridButton = pushButton(window, QStringLiteral("方眼"), 224, 8, 41);
    c.linesButton = pushButton(window, QStringLiteral("直線"), 272, 8, 41);

    const std::array<QString, 4> colors{QStringLiteral("赤"), QStringLiteral("黄"),
                                        QStringLiteral("青"), QStringLiteral("白")};
    for (int i = 0; i < 4; ++i)
        c.lineColorButtons[static_cast<std::size_t>(i)] =
            optionButton(window, colors[static_cast<std::size_t>(i)],
                         QStringLiteral("直線の色"), QStringLiteral("直線の色"), i,
                         320 + 40 * i, 8, 33);

    for (int i = 0; i < 5; ++i) {
        auto *box = new QCheckBox(QString::number(i + 1), window);
        box->setGeometry(320 + 32 * i, 24, 25, 17);
        box->setFocusPolicy(Qt::TabFocus);
        box->setAccessibleName(QStringLiteral("直線 %1").arg(i + 1));
        c.slotBoxes[static_cast<std::size_t>(i)] = box;
    }

    c.memoButton = pushButton(window, QStringLiteral("メモ"), 480, 8, 41);
    c.penRowLabels[0] = penRowLabel(window, QStringLiteral("太字"), 10);
    c.penRowLabels[1] = penRowLabel(window, QStringLiteral("細字"), 27);

    const std::array<QString, 4> pens{QStringLiteral("赤"), QStringLiteral("黄"),
                                      QStringLiteral("青"), QStringLiteral("消しゴム")};
    for (int i = 0; i < 8; ++i) {
        const int column = i % 4;
        const bool thin = i < 4;
        const int top = thin ? 24 : 8; // the thick row lies above the thin one
        const QString &pen = pens[static_cast<std::size_t>(column)];
        c.penButtons[static_cast<std::size_t>(i)] =
            optionButton(window, pen, thin ? QStringLiteral("細字") : QStringLiteral("太字"),
                         QStringLiteral("ペン"), i, 560 + 40 * column, top, column == 3 ? 81 : 57);
    }

    c.quitButton = pushButton(window, QStringLiteral("終了"), 752, 8, 57);

    c.canvas = new Canvas(window);
    c.canvas->move(8, 48);
    c.canvas->setAccessibleName(QStringLiteral("黒板"));
    // The keys act wherever the focus is; the canvas holds it as the board
    // opens, so that no control shows a focus frame until Tab moves it.
    c.canvas->setFocus();

    // Made after the controls, so that it outlives them. (A style sheet
    // would give the boxes their gap at a heavy price at every start.)
    c.style = new ScaledStyle;
    c.style->setParent(window);
    for (QCheckBox *box : c.slotBoxes)
        box->setStyle(c.style);

    std::vector<QWidget *> all{c.seriesTitle, c.resetButton, c.gridButton, c.linesButton};
    all.insert(all.end(), c.lineColorButtons.begin(), c.lineColorButtons.end());
    all.insert(all.end(), c.slotBoxes.begin(), c.slotBoxes.end());
    all.push_back(c.memoButton);
    all.insert(all.end(), c.penRowLabels.begin(), c.penRowLabels.end());
    all.insert(all.end(), c.penButtons.begin(), c.penButtons.end());
    all.push_back(c.quitButton);
    for (QWidget *control : all)
        c.layout.push_back({control, control->geometry(), control->font()});
    setReadingOrder(c);
    c.layout.push_back({c.canvas, c.canvas->geometry(), QFont()});
    return c;
}

namespace {

// Edges rounded one by one, so that controls side by side in the layout
// stay side by side.
QRect scaled(const QRect &geometry, qreal scale, QPointF origin)
{
    const int left = qRound(origin.x() + geometry.x() * scale);
    const int top = qRound(origin.y() + geometry.y() * scale);
    const int right = qRound(origin.x() + (geometry.x() + geometry.width()) * scale);
    const int bottom = qRound(origin.y() + (geometry.y() + geometry.height()) * scale);
    return QRect(left, top, right - left, bottom - top);
}

// The layout's font enlarged, bold while the caption is bold. Set on the
// control itself, so that a change of its style or style sheet keeps it.
void scaleFont(QWidget *control, QFont font, qreal scale)
{
    font.setPixelSize(std::max(1, qRound(font.pixelSize() * scale)));
    font.setBold(control->font().bold());
    if (control->font() != font || !control->testAttribute(Qt::WA_SetFont))
        control->setFont(font);
}

} // namespace

void layOutControls(const Controls &controls, qreal scale, QPointF origin)
{
    for (const ControlPlacement &placed : controls.layout) {
        const QRect geometry = scaled(placed.geometry, scale, origin);
        if (placed.control == controls.canvas) {
            controls.canvas->setScale(scale);
            controls.canvas->move(geometry.topLeft());
            continue;
        }
        scaleFont(placed.control, placed.font, scale);
        // A label's size follows its caption, as in the layout.
        if (qobject_cast<QLabel *>(placed.control))
            placed.control->setGeometry(
                QRect(geometry.topLeft(), geometry.size().expandedTo(placed.control->sizeHint())));
        else
            placed.control->setGeometry(geometry);
    }
}
