#include "Notice.h"

#include "OverBoard.h"

#include "platform/Platform.h"
#include "model/Palette.h"

#include <QDialogButtonBox>
#include <QFontInfo>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// At a scale of 1, about what a message box wraps its text at.
constexpr int textWidth = 420;

int scaled(qreal length, qreal scale)
{
    return static_cast<int>(std::lround(length * scale));
}

} // namespace

Notice::Notice(QWidget &window, const QString &title, const QString &text, Qt::TextFormat format)
    : QDialog(&window), text_(new QLabel(text, this))
{
    const OverBoard over = overBoard(window);
    const qreal scale = over.scale;
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    const bool titleInside = !Platform::noticesHaveTitleBars();
    if (titleInside)
        setWindowFlag(Qt::FramelessWindowHint);

    QFont font = window.font();
    font.setPixelSize(std::max(1, scaled(QFontInfo(font).pixelSize(), scale)));
    setFont(font);

    text_->setTextFormat(format);
    text_->setTextInteractionFlags(Qt::TextBrowserInteraction);
    text_->setOpenExternalLinks(true);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    okButton_ = buttons->button(QDialogButtonBox::Ok);
    // The style pads a button by fixed pixels: enlarged, it is kept in
    // proportion, and a finger's size where the board fills a screen.
    okButton_->setMinimumSize(over.buttonWidth, over.buttonHeight);
    // Enter or Space closes it at once, as a message box's OK does.
    okButton_->setDefault(true);
    okButton_->setFocus();
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    // No icon: the style's is a small picture that would be blurred enlarged.
    auto *layout = new QVBoxLayout(this);
    const int margin = scaled(16, scale);
    layout->setContentsMargins(margin, margin, margin, scaled(12, scale));
    layout->setSpacing(scaled(16, scale));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    if (titleInside) {
        auto *heading = new QLabel(title, this);
        heading->setTextFormat(Qt::PlainText);
        QFont bold = font;
        bold.setBold(true);
        heading->setFont(bold);
        layout->addWidget(heading);
    }
    layout->addWidget(text_);
    layout->addWidget(buttons);
    fitText(scale);
}

// With no title bar, a line of the board's green sets the notice off from
// the board's window around it.
void Notice::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    if (!windowFlags().testFlag(Qt::FramelessWindowHint))
        return;
    QPainter painter(this);
    painter.setPen(QPen(BoardColors::board, 2));
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

QString Notice::text() const
{
    return text_->text();
}

// A short text keeps its own width; a long one wraps at the scaled width,
// or at what the board's window leaves room for.
void Notice::fitText(qreal scale)
{
    const int natural = text_->sizeHint().width(); // unwrapped, as a label starts
    const int room = parentWidget()->width() - scaled(60, scale);
    const int width = std::min({natural, scaled(textWidth, scale), std::max(room, 1)});
    text_->setWordWrap(true);
    text_->setFixedWidth(width);
}

Notice *showNotice(QWidget &window, const QString &title, const QString &text,
                   Qt::TextFormat format)
{
    auto *notice = new Notice(window, title, text, format);
    notice->open();
    return notice;
}
