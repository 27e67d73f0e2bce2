#pragma once

#include <QElapsedTimer>
#include <QFrame>
#include <QObject>
#include <QPointer>
#include <QString>

class QProgressBar;
class QWidget;

// What the teacher sees while the board works at something that takes a
// while (a large lesson's writing drawn afresh, its picture made): the busy
// cursor at once and, once the work has lasted half a second, a notice at
// the foot of the board with a bar that fills as it goes. Both go with it.
class WorkProgress : public QObject
{
    Q_OBJECT

public:
    static constexpr int noticeAfterMs = 500;

    WorkProgress(QWidget &window, QString what);
    ~WorkProgress() override;

    // The share of the work done, from 0 to 1.
    void advance(double share);
    // The notice, once it shows; null before.
    QFrame *notice() const { return notice_; }

private:
    void showNotice();
    void placeNotice();
    bool eventFilter(QObject *watched, QEvent *event) override;

    QWidget &window_;
    QString what_;
    QElapsedTimer lasted_;
    QPointer<QFrame> notice_;
    QProgressBar *bar_ = nullptr;
    int percent_ = 0;
};
