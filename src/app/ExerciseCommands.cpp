/*
 * Turns menu choices into changes of the board's readout, and sets the actions' state back from
 * it. Each handler stores a LengthToFind through setLengthToFind and then calls follow, which
 * reads the board again, so no second copy of the choice is kept here. Readout changes made
 * elsewhere reach follow through BoardModel::changed.
 */
#include "ExerciseCommands.h"

#include "BoardCommands.h"

#include "model/BoardModel.h"

#include <QAction>

ExerciseCommands::ExerciseCommands(BoardCommands &commands, BoardModel &board, QAction &measure)
    : QObject(&measure), board_(board)
{
    ask_ = commands.add(QStringLiteral("問題にする"), {QKeySequence(Qt::Key_X)});
    ask_->setCheckable(true);
    commands.putOnBar(ask_);
    connect(ask_, &QAction::triggered, this, &ExerciseCommands::ask);

    const std::array<QString, 4> names{QStringLiteral("AB"), QStringLiteral("BC"),
                                       QStringLiteral("A′B′"), QStringLiteral("B′C′")};
    QList<QAction *> lengths;
    // The index is the Segment value that askFor casts back, so the names must keep Segment's
    // order.
    for (std::size_t i = 0; i < names.size(); ++i) {
        lengths_[i] = new QAction(names[i], this);
        lengths_[i]->setCheckable(true);
        connect(lengths_[i], &QAction::triggered, this, [this, i] { askFor(i); });
        lengths << lengths_[i];
    }
    commands.addSubmenu(QStringLiteral("x にする長さ"), lengths);

    answer_ = commands.add(QStringLiteral("答えを見る"));
    answer_->setCheckable(true);
    connect(answer_, &QAction::triggered, this, &ExerciseCommands::showAnswer);

    connect(&board, &BoardModel::changed, this, [this](BoardModel::Parts parts) {
        if (parts & BoardModel::Part::readout)
            follow();
    });
    follow();
}

void ExerciseCommands::ask(bool asked)
{
    setLengthToFind(asked ? LengthToFind{Segment::bPrimeCPrime, false} : LengthToFind{});
    follow();
}

void ExerciseCommands::askFor(std::size_t segment)
{
    setLengthToFind({Segment(segment), false});
    // Chosen again, it stays checked.
    follow();
}

void ExerciseCommands::showAnswer(bool shown)
{
    // A copy, so that the asked length is kept while only answerShown changes.
    LengthToFind find = board_.readout().find;
    if (!find.asked)
        return;
    find.answerShown = shown;
    setLengthToFind(find);
    follow();
}

void ExerciseCommands::setLengthToFind(const LengthToFind &find)
{
    // Passes shown back as it is, so that asking neither opens nor closes the readout.
    board_.setReadout({board_.readout().shown, find});
}

void ExerciseCommands::follow()
{
    const LengthToFind &find = board_.readout().find;
    const bool measured = board_.readout().shown;
    ask_->setEnabled(measured);
    // setChecked does not emit triggered, so the handlers are not run again from here.
    ask_->setChecked(find.asked.has_value());
    for (std::size_t i = 0; i < lengths_.size(); ++i) {
        lengths_[i]->setEnabled(measured);
        // With nothing asked the empty optional equals no Segment, and all four are unchecked.
        lengths_[i]->setChecked(find.asked == Segment(i));
    }
    const QString a = board_.figure().state.aPrimeApart() ? QStringLiteral("A′") : QStringLiteral("A");
    lengths_[std::size_t(Segment::aPrimeBPrime)]->setText(a + QStringLiteral("B′"));
    answer_->setEnabled(measured && find.asked);
    answer_->setChecked(find.answerShown);
}
