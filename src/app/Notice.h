#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QString;
class QWidget;

// A message over the board's window that the teacher closes with OK. It is
// opened, not run: nothing waits for it, which is all a web page allows.
// It is drawn at the board's scale, so that on a projector or a large page
// it reads as the board's captions do (and never smaller than on the window
// as it opens); its text is wrapped at a width that grows with the scale,
// never wider than the board.
class Notice : public QDialog
{
    Q_OBJECT

public:
    Notice(QWidget &window, const QString &title, const QString &text, Qt::TextFormat format);

    QString text() const;
    QPushButton *okButton() const { return okButton_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void fitText(qreal scale);

    QLabel *text_;
    QPushButton *okButton_;
};

// Opens a notice over the window at the scale that the board is shown at.
Notice *showNotice(QWidget &window, const QString &title, const QString &text,
                   Qt::TextFormat format = Qt::AutoText);
