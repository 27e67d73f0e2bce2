/*
 * Writes unkept work to the store after a pause and offers back what an earlier run left there.
 * Each history step arms two timers that lead through keepWhenStill() to keepNow(), which turns
 * the canvas and lesson into a file and hands it to the store. When the history becomes kept, or
 * the board ends cleanly, the timers stop and the copy is removed. offerLeftCopy() works the other
 * way, reading a left file and asking whether to restore it, and it relies on keepNow() to tell
 * when that file may go.
 */
#include "RecoveryCopy.h"

#include "BoardPicture.h"
#include "BoardWindow.h"
#include "History.h"
#include "LessonFile.h"
#include "Notice.h"
#include "Question.h"

#include "platform/Platform.h"
#include "platform/RecoveryStore.h"

#include <QDir>
#include <QGuiApplication>
#include <QLocale>

#include <cstdio>

RecoveryCopy::RecoveryCopy(BoardWindow &board, std::unique_ptr<RecoveryStore> store)
    : board_(board), store_(std::move(store))
{
    still_.setSingleShot(true);
    longest_.setSingleShot(true);
    connect(&still_, &QTimer::timeout, this, &RecoveryCopy::keepWhenStill);
    connect(&longest_, &QTimer::timeout, this, &RecoveryCopy::keepWhenStill);
    History &history = board_.history();
    connect(&history, &History::stepped, this, &RecoveryCopy::stepped);
    connect(&history, &History::keptChanged, this, &RecoveryCopy::keptChanged);
    connect(&board_, &BoardWindow::endedCleanly, this, [this] {
        // Set first, as it turns later steps and calls of keepNow() into no-ops, so that no copy
        // reappears after the removal.
        ended_ = true;
        still_.stop();
        longest_.stop();
        store_->remove();
        Platform::setHoldsUnkeptWork(false);
    });
    // A logout or a shutdown does not wait for the teacher: the copy is
    // written at once, and offered at the next start.
    connect(qApp, &QGuiApplication::commitDataRequest, this, &RecoveryCopy::keepNow,
            Qt::DirectConnection);
    Platform::onEndedBySystem([this] { keepNow(); });
}

RecoveryCopy::~RecoveryCopy()
{
    // The callback holds this object's address, so it is cleared before the object goes.
    Platform::onEndedBySystem({});
}

void RecoveryCopy::stepped()
{
    if (ended_ || board_.history().isKept())
        return;
    // Each step restarts this timer but not the longest one. With a step every 500 ms the still
    // timer never runs out, and the longest one fires 10,000 ms after the first step.
    still_.start(stillMs);
    if (!longest_.isActive())
        longest_.start(longestDelayMs);
}

void RecoveryCopy::keptChanged()
{
    if (ended_)
        return;
    const bool kept = board_.history().isKept();
    Platform::setHoldsUnkeptWork(!kept);
    if (kept) {
        still_.stop();
        longest_.stop();
        store_->remove();
    }
}

// A hold under way is no step yet: the copy waits for another still moment.
void RecoveryCopy::keepWhenStill()
{
    // Asks again every 1000 ms while the hold lasts, so a long hold can put the copy off beyond
    // the longest delay.
    if (board_.history().holding())
        still_.start(stillMs);
    else
        keepNow();
}

// True also means that there was nothing to write, because the board has ended or is kept. Both
// timers stop first, so the next step starts a fresh wait.
bool RecoveryCopy::keepNow()
{
    still_.stop();
    longest_.stop();
    if (ended_)
        return true;
    if (board_.history().isKept()) {
        store_->remove();
        return true;
    }
    bool fits = true;
    const QByteArray file =
        LessonFile::picture(boardPicture(*board_.controls().canvas, 1), board_.lesson(), &fits);
    std::optional<QString> failure;
    if (!fits)
        failure = QStringLiteral("書き込みが多すぎるため、板書の控えを残せません。");
    else if (file.isEmpty())
        failure = QStringLiteral("板書の画像を作れませんでした。");
    else
        failure = store_->keep(file);
    // Told once: the teacher can do nothing about it but save.
    if (failure && !failureTold_) {
        // Stays set for the life of this object; later failures show no notice but still return
        // false.
        failureTold_ = true;
        showNotice(board_, QStringLiteral("板書の控えを残せません"),
                   QStringLiteral("%1\n「画像を保存…」で保存してください。").arg(*failure),
                   Qt::PlainText);
    }
    return !failure;
}

// Null until a copy is offered, and null again once the question has been deleted.
Question *RecoveryCopy::offer() const
{
    return offer_;
}

void RecoveryCopy::offerLeftCopy()
{
    const std::optional<RecoveryStore::LeftCopy> left = store_->takeLeftCopy();
    if (!left)
        return;
    ReadLesson read = LessonFile::read(left->file);
    if (!read.lesson) {
        const QString aside = store_->setLeftCopyAside();
        const QString note = QStringLiteral("heikousen: 前回の板書の控え %1 は読めないため、%2 として残しました: %3")
                                 .arg(QDir::toNativeSeparators(left->where),
                                      QDir::toNativeSeparators(aside), read.failure.simplified());
        std::fprintf(stderr, "%s\n", note.toUtf8().constData());
        return;
    }
    const QString when = QLocale(QLocale::Japanese).toString(left->kept, QStringLiteral("M月d日 H:mm"));
    offer_ = askOver(board_, QStringLiteral("前回の板書"),
                     QStringLiteral("前回、保存されないまま終わった板書があります（%1 の板書）。\n"
                                    "その板書を戻しますか？")
                         .arg(when),
                     {QStringLiteral("板書を戻す"), QStringLiteral("破棄する")});
    // Neither (Esc, a tap beside): the copy waits for the next start.
    // Brought back, the left copy goes only once this board's own holds it.
    connect(offer_, &Question::answered, this, [this, lesson = std::move(*read.lesson)](int answer) {
        // The numbers follow the order of the buttons: 0 restores, 1 discards, and -1 matches
        // neither. For 0 the order matters: keepNow() runs only after bringBack() succeeds, and if
        // either fails the left copy stays in the store.
        if (answer == 1 || (answer == 0 && board_.bringBack(lesson) && keepNow()))
            store_->discardLeftCopy();
    });
}
