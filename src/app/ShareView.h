#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QrCodeView;

// The board's figure for the pupils' tablets, over the canvas: a QR code
// that fills most of its height, so that a tablet at the back of the room
// reads it off a projector, and the link it holds, to be read out or copied.
// "閉じる", Esc, or a tap beside the code closes it.
class ShareView : public QWidget
{
    Q_OBJECT

public:
    // Covers `canvas` within `window`, and follows it as the board is scaled.
    ShareView(QWidget &window, QWidget &canvas, const QString &link);

    QString link() const;
    const QrCodeView &code() const { return *code_; }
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

    QWidget &canvas_;
    QLabel *caption_;
    QrCodeView *code_;
    QLabel *link_;
    QPushButton *close_;
};

// Opens the view of the link over the board's canvas.
ShareView *showShareView(QWidget &window, QWidget &canvas, const QString &link);
