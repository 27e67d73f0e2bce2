#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTextEdit;
class QrCodeView;

// The board's figure for the pupils' tablets, over the canvas: a QR code
// that fills most of its height, so that a tablet at the back of the room
// reads it off a projector, and the link it holds, whole, wrapped wherever
// a line must break, to be read out, copied ("リンクをコピー") or handed to
// the tablet's share sheet ("共有…", where the system has one).
// "閉じる", Esc, or a tap beside the code closes it.
class ShareView : public QWidget
{
    Q_OBJECT

public:
    // Covers `canvas` within `window`, and follows it as the board is scaled.
    ShareView(QWidget &window, QWidget &canvas, const QString &link);

    QString link() const;
    const QrCodeView &code() const { return *code_; }
    // The link as the view shows it.
    const QTextEdit &linkText() const { return *linkText_; }
    // The line above the code: what to do with it, then what a copy did.
    QString caption() const;
    QPushButton *copyButton() const { return copy_; }
    QPushButton *shareButton() const { return share_; }
    QPushButton *closeButton() const { return close_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void followCanvas();
    void copyLink();
    void shareLink();
    // Where the page may not write to the clipboard: the link selected, for
    // the user to copy.
    void selectLink();
    void fitLinkInto(const QRect &box, int largestPixelSize);

    QWidget &canvas_;
    QLabel *caption_;
    QrCodeView *code_;
    QTextEdit *linkText_;
    QPushButton *copy_;
    QPushButton *share_;
    QPushButton *close_;
};

// Opens the view of the link over the board's canvas.
ShareView *showShareView(QWidget &window, QWidget &canvas, const QString &link);
