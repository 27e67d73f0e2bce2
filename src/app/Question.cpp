/*
 * Puts a modal-looking layer over a window, without blocking the caller, and reports one answer by
 * signal. The constructor builds a panel of title, text and one button per answer, sized by the
 * scale that overBoard gives for the window. Button clicks, Esc and presses beside the panel all
 * end in answer(), which lets only the first through. An event filter on the window keeps the
 * layer as large as the window, and the same filter on the buttons claims Esc and Enter before
 * shortcuts see them.
 */
#include "Question.h"

#include "OverBoard.h"

#include "model/Palette.h"

#include <QEvent>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// At a scale of 1, about what a message box wraps its text at.
constexpr int textWidth = 420;

// Rounds to the nearest whole pixel: 420 at a scale of 1.25 gives 525.
int scaled(qreal length, qreal scale)
{
    return static_cast<int>(std::lround(length * scale));
}

} // namespace

Question::Question(QWidget &window, const QString &title, const QString &text,
                   const QStringList &answers)
    : QWidget(&window), window_(window), panel_(new QWidget(this)), text_(new QLabel(text, panel_))
{
    setObjectName(QStringLiteral("question"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    panel_->setAccessibleName(title);
    panel_->setAutoFillBackground(true);
    QPalette look = panel_->palette();
    look.setColor(QPalette::Window, BoardColors::window);
    panel_->setPalette(look);

    const OverBoard over = overBoard(window);
    const qreal scale = over.scale;
    QFont font = window.font();
    // Qt takes only pixel sizes above zero, so a very small scale still yields 1.
    font.setPixelSize(std::max(1, scaled(QFontInfo(font).pixelSize(), scale)));
    panel_->setFont(font);

    auto *titleLabel = new QLabel(title, panel_);
    QFont bold = font;
    bold.setBold(true);
    titleLabel->setFont(bold);
    titleLabel->setTextFormat(Qt::PlainText);
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    // A fixed width lets the wrapped text settle its height. In a window 400 wide at a scale of 1,
    // the text gets min(420, 340) = 340, which leaves 60 for the margins.
    text_->setFixedWidth(std::min(scaled(textWidth, scale), std::max(1, window.width() - scaled(60, scale))));

    auto *row = new QHBoxLayout;
    row->setSpacing(scaled(8, scale));
    for (int i = 0; i < answers.size(); ++i) {
        auto *button = new QPushButton(answers[i], panel_);
        button->setMinimumSize(over.buttonWidth, over.buttonHeight);
        connect(button, &QPushButton::clicked, this, [this, i] { answer(i); });
        button->installEventFilter(this);
        row->addWidget(button);
        buttons_.push_back(button);
    }

    auto *layout = new QVBoxLayout(panel_);
    const int margin = scaled(16, scale);
    layout->setContentsMargins(margin, margin, margin, scaled(12, scale));
    layout->setSpacing(scaled(12, scale));
    // The panel keeps to the size its contents ask for, so followWindow() only has to centre it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(titleLabel);
    layout->addWidget(text_);
    layout->addLayout(row);

    window_.installEventFilter(this);
    followWindow();
}

QString Question::text() const
{
    return text_->text();
}

void Question::answer(int index)
{
    if (answered_)
        return;
    // Set before close() and the signal, so that a second click or key, arriving before the widget
    // is deleted, cannot answer again. Deletion on close is deferred, so the signal can still be
    // emitted after it.
    answered_ = true;
    close();
    emit answered(index);
}

// Over the whole window, the panel in its middle, as the board is scaled.
void Question::followWindow()
{
    setGeometry(window_.rect());
    panel_->adjustSize();
    QRect place(QPoint(0, 0), panel_->size());
    place.moveCenter(rect().center());
    panel_->move(place.topLeft());
}

namespace {

// Esc and Enter are the question's, wherever its focus is, before Esc can
// leave full screen.
bool takesKey(QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Escape && key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // Accepting the override makes Qt send the key on as an ordinary key press instead of
    // triggering a shortcut.
    event->accept();
    return true;
}

} // namespace

bool Question::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &window_ && event->type() == QEvent::Resize)
        followWindow();
    // Only the buttons' keys are claimed here; the window's own events pass on untouched.
    if (watched != &window_ && takesKey(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool Question::event(QEvent *event)
{
    return takesKey(event) || QWidget::event(event);
}

// Enter takes the focused answer (the first, as the question opens).
void Question::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        answer(-1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        for (QPushButton *button : buttons_)
            if (button->hasFocus()) {
                button->click();
                return;
            }
        // With no button focused, Enter answers nothing and the question stays open.
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void Question::mousePressEvent(QMouseEvent *event)
{
    // Accepted even inside the panel, so that no press reaches the board beneath.
    event->accept();
    if (!panel_->geometry().contains(event->position().toPoint()))
        answer(-1);
}

// The board shows through, dimmed, so that the teacher sees what is asked about.
void Question::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 96));
    painter.setPen(QPen(BoardColors::board, 2));
    // The pen is 2 wide and its line runs 1 outside the panel, so the frame lies just beyond the
    // panel's edge, where the panel does not paint over it.
    painter.drawRect(QRectF(panel_->geometry()).adjusted(-1, -1, 1, 1));
}

// The question deletes itself when closed, so a caller that keeps the pointer needs a guarded one.
Question *askOver(QWidget &window, const QString &title, const QString &text,
                  const QStringList &answers)
{
    auto *question = new Question(window, title, text, answers);
    question->show();
    question->raise();
    if (!question->buttons().empty())
        question->buttons().front()->setFocus();
    return question;
}
