#include "ExerciseCommands.h"

#include "BoardCommands.h"

#include "figure/Figure.h"

#include <QAction>

ExerciseCommands::ExerciseCommands(BoardCommands &commands, Figure &figure, QAction &measure)
    : QObject(&measure), figure_(figure), measure_(measure)
{
    ask_ = commands.add(QStringLiteral("問題にする"), {QKeySequence(Qt::Key_X)});
    ask_->setCheckable(true);
    commands.putOnBar(ask_);
    connect(ask_, &QAction::triggered, this, &ExerciseCommands::ask);

    const std::array<QString, 4> names{QStringLiteral("AB"), QStringLiteral("BC"),
                                       QStringLiteral("A′B′"), QStringLiteral("B′C′")};
    QList<QAction *> lengths;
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

    connect(&measure, &QAction::toggled, this, &ExerciseCommands::follow);
    figure.readout().setLengthToFindChanged([this] { follow(); });
    follow();
}

void ExerciseCommands::ask(bool asked)
{
    figure_.readout().setLengthToFind(asked ? LengthToFind{Segment::bPrimeCPrime, false}
                                            : LengthToFind{});
    follow();
}

void ExerciseCommands::askFor(std::size_t segment)
{
    figure_.readout().setLengthToFind({Segment(segment), false});
    // Chosen again, it stays checked.
    follow();
}

void ExerciseCommands::showAnswer(bool shown)
{
    LengthToFind find = figure_.readout().lengthToFind();
    if (!find.asked)
        return;
    find.answerShown = shown;
    figure_.readout().setLengthToFind(find);
    follow();
}

void ExerciseCommands::follow()
{
    const LengthToFind &find = figure_.readout().lengthToFind();
    const bool measured = measure_.isChecked();
    ask_->setEnabled(measured);
    ask_->setChecked(find.asked.has_value());
    for (std::size_t i = 0; i < lengths_.size(); ++i) {
        lengths_[i]->setEnabled(measured);
        lengths_[i]->setChecked(find.asked == Segment(i));
    }
    const QString a = figure_.state().aPrimeApart() ? QStringLiteral("A′") : QStringLiteral("A");
    lengths_[std::size_t(Segment::aPrimeBPrime)]->setText(a + QStringLiteral("B′"));
    answer_->setEnabled(measured && find.asked);
    answer_->setChecked(find.answerShown);
}
