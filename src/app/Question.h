#pragma once

#include <QStringList>
#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;

// A question over the whole board, answered with one of its buttons. Esc,
// or a tap beside it, answers "not now" (answered(-1)), as a tap beside a
// menu closes it. It is opened, not run: nothing waits for it, which is all
// a web page allows. Its letters are at the board's scale, and its buttons
// a finger's size: at least 44 pixels of the screen in full screen and on
// the page, 24 in the window.
class Question : public QWidget
{
    Q_OBJECT

public:
    Question(QWidget &window, const QString &title, const QString &text,
             const QStringList &answers);

    QString text() const;
    const std::vector<QPushButton *> &buttons() const { return buttons_; }

signals:
    // The index of the answer's button, or -1; the question then closes.
    void answered(int answer);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void answer(int index);
    void followWindow();

    QWidget &window_;
    QWidget *panel_;
    QLabel *text_;
    std::vector<QPushButton *> buttons_;
    bool answered_ = false;
};

// Opens the question over the window, at the scale that the board is shown at.
Question *askOver(QWidget &window, const QString &title, const QString &text,
                  const QStringList &answers);
