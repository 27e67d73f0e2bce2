#include "ShareView.h"

#include "platform/Platform.h"
#include "scene/Fonts.h"
#include "model/Palette.h"
#include "widgets/QrCodeView.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace {

// The share of the canvas's height that the code takes, quiet zone included.
constexpr double codeShare = 0.72;
// The link's letters shrink to fit its box, down to this size at most.
constexpr int smallestLinkPixelSize = 8;

const QString readIt = QStringLiteral("タブレットでこのコードを読み取ると、同じ図が開きます");

} // namespace

ShareView::ShareView(QWidget &window, QWidget &canvas, const QString &link)
    : QWidget(&window),
      canvas_(canvas),
      caption_(new QLabel(readIt, this)),
      code_(new QrCodeView(this)),
      linkText_(new QTextEdit(this)),
      copy_(new QPushButton(QStringLiteral("リンクをコピー"), this)),
      share_(new QPushButton(QStringLiteral("共有…"), this)),
      close_(new QPushButton(QStringLiteral("閉じる"), this))
{
    setObjectName(QStringLiteral("share"));
    setAccessibleName(QStringLiteral("共有"));
    code_->setText(link);
    code_->setAccessibleName(QStringLiteral("QRコード"));
    QPalette white = palette();
    white.setColor(QPalette::WindowText, BoardColors::white);
    white.setColor(QPalette::Text, BoardColors::white);
    white.setColor(QPalette::Base, Qt::transparent);
    caption_->setPalette(white);
    caption_->setAlignment(Qt::AlignCenter);

    // Read-only text that breaks wherever a line must, at a word's end
    // where there is one: a link has no spaces, and a label would cut it off.
    linkText_->setPlainText(link);
    linkText_->setReadOnly(true);
    linkText_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    linkText_->setFrameShape(QFrame::NoFrame);
    linkText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    linkText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    linkText_->setLineWrapMode(QTextEdit::FixedPixelWidth);
    linkText_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    linkText_->document()->setDocumentMargin(0);
    linkText_->setPalette(white);
    linkText_->viewport()->setAutoFillBackground(false);
    linkText_->setAccessibleName(QStringLiteral("リンク"));

    share_->setVisible(Platform::sharesLinks());
    connect(copy_, &QPushButton::clicked, this, &ShareView::copyLink);
    connect(share_, &QPushButton::clicked, this, &ShareView::shareLink);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    canvas_.installEventFilter(this);
    followCanvas();
}

QString ShareView::link() const
{
    return linkText_->toPlainText();
}

QString ShareView::caption() const
{
    return caption_->text();
}

// Within the click's handling, where the browser lets the page write.
void ShareView::copyLink()
{
    QPointer<ShareView> view(this);
    Platform::copyLink(link(), [view](bool copied) {
        if (!view)
            return;
        if (copied)
            view->caption_->setText(QStringLiteral("リンクをコピーしました"));
        else
            view->selectLink();
    });
}

void ShareView::selectLink()
{
    linkText_->selectAll();
    linkText_->setFocus();
    caption_->setText(QStringLiteral("リンクを選択しました。Ctrl+C でコピーできます"));
}

void ShareView::shareLink()
{
    QPointer<ShareView> view(this);
    Platform::shareLink(window()->windowTitle(), link(), [view] {
        if (view)
            view->caption_->setText(
                QStringLiteral("共有できませんでした。「リンクをコピー」でコピーしてください"));
    });
}

void ShareView::followCanvas()
{
    setGeometry(canvas_.geometry());
}

bool ShareView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &canvas_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        followCanvas();
    return QWidget::eventFilter(watched, event);
}

// Esc closes the view before it can leave full screen; Ctrl+C copies the
// link where it is selected, rather than the board's picture.
bool ShareView::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape
            || (key->matches(QKeySequence::Copy) && linkText_->textCursor().hasSelection())) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void ShareView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

// A tap beside the code closes the view, as a tap beside a menu closes it.
void ShareView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (!code_->geometry().contains(event->position().toPoint()))
        close();
}

void ShareView::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), BoardColors::board);
}

// The link whole in the box: its letters as large as the size given, or
// smaller until every line of it fits.
void ShareView::fitLinkInto(const QRect &box, int largestPixelSize)
{
    linkText_->setGeometry(box);
    linkText_->setLineWrapColumnOrWidth(box.width());
    QTextDocument &document = *linkText_->document();
    for (int size = largestPixelSize; size >= smallestLinkPixelSize; --size) {
        QFont font = BoardFonts::controls();
        font.setPixelSize(size);
        document.setDefaultFont(font);
        linkText_->setFont(font);
        document.setTextWidth(box.width());
        if (document.size().height() <= box.height())
            return;
    }
}

// Everything in proportion to the canvas as shown: the code most of its
// height, the caption a line above it, and below it the link beside the
// buttons, each button at least two lines high for a finger.
void ShareView::resizeEvent(QResizeEvent *)
{
    const int h = height();
    const int side = static_cast<int>(std::floor(h * codeShare));
    const int line = std::max(12, h / 28);
    QFont font = BoardFonts::controls();
    font.setPixelSize(line);
    caption_->setFont(font);

    const int gap = line / 2;
    caption_->setGeometry(0, gap, width(), line * 3 / 2);
    code_->setGeometry((width() - side) / 2, caption_->geometry().bottom() + gap, side, side);
    const int below = code_->geometry().bottom() + gap;

    int right = width() - gap;
    for (QPushButton *button : {close_, share_, copy_}) {
        if (button->isHidden())
            continue;
        button->setFont(font);
        const QSize size = button->sizeHint().expandedTo(QSize(line * 4, line * 2));
        button->setGeometry(right - size.width(), h - size.height() - gap, size.width(),
                            size.height());
        right -= size.width() + gap;
    }
    fitLinkInto(QRect(gap, below, std::max(1, right - gap), std::max(1, h - below - gap)),
                std::max(10, line * 3 / 4));
}

ShareView *showShareView(QWidget &window, QWidget &canvas, const QString &link)
{
    auto *view = new ShareView(window, canvas, link);
    view->show();
    view->raise();
    view->setFocus();
    return view;
}
