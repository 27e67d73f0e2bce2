#include "ShareView.h"

#include "ui/Fonts.h"
#include "ui/Palette.h"
#include "ui/QrCodeView.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <cmath>

namespace {

// The share of the canvas's height that the code takes, quiet zone included.
constexpr double codeShare = 0.72;

} // namespace

ShareView::ShareView(QWidget &window, QWidget &canvas, const QString &link)
    : QWidget(&window),
      canvas_(canvas),
      caption_(new QLabel(QStringLiteral("タブレットでこのコードを読み取ると、同じ図が開きます"), this)),
      code_(new QrCodeView(this)),
      link_(new QLabel(link, this)),
      close_(new QPushButton(QStringLiteral("閉じる"), this))
{
    setObjectName(QStringLiteral("share"));
    setAccessibleName(QStringLiteral("共有"));
    code_->setText(link);
    code_->setAccessibleName(QStringLiteral("QRコード"));
    QPalette white = palette();
    white.setColor(QPalette::WindowText, BoardColors::white);
    caption_->setPalette(white);
    link_->setPalette(white);
    caption_->setAlignment(Qt::AlignCenter);
    link_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    link_->setWordWrap(true);
    link_->setTextFormat(Qt::PlainText);
    link_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    canvas_.installEventFilter(this);
    followCanvas();
}

QString ShareView::link() const
{
    return link_->text();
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

// Esc closes the view before it can leave full screen.
bool ShareView::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        event->accept();
        return true;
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

// Everything in proportion to the canvas as shown: the code most of its
// height, the texts a line each above and below it.
void ShareView::resizeEvent(QResizeEvent *)
{
    const int h = height();
    const int side = static_cast<int>(std::floor(h * codeShare));
    const int line = std::max(12, h / 28);
    QFont font = BoardFonts::controls();
    font.setPixelSize(line);
    caption_->setFont(font);
    QFont small = font;
    small.setPixelSize(std::max(10, line * 3 / 4));
    link_->setFont(small);
    close_->setFont(font);

    const int gap = line / 2;
    caption_->setGeometry(0, gap, width(), line * 3 / 2);
    code_->setGeometry((width() - side) / 2, caption_->geometry().bottom() + gap, side, side);
    const int below = code_->geometry().bottom() + gap;
    const QSize button = close_->sizeHint().expandedTo(QSize(line * 4, line * 2));
    close_->setGeometry(width() - button.width() - gap, h - button.height() - gap,
                        button.width(), button.height());
    link_->setGeometry(gap, below, width() - 3 * gap - button.width(), h - below - gap);
}

ShareView *showShareView(QWidget &window, QWidget &canvas, const QString &link)
{
    auto *view = new ShareView(window, canvas, link);
    view->show();
    view->raise();
    view->setFocus();
    return view;
}
