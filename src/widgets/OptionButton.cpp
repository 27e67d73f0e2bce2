#include "OptionButton.h"

#include <QAction>
#include <QActionGroup>
#include <QFocusEvent>

OptionButton::OptionButton(const QString &caption, int index, QWidget *parent)
    : QRadioButton(caption, parent), index_(index)
{
    connect(this, &QAbstractButton::clicked, this, [this] { emit chosen(index_); });
}

// Qt lets only the focused button of an exclusive group take Tab. The
// window's one group holds the line colours and the pens, never enabled
// together, so each button keeps its own stop and Tab reaches every one
// that can act.
void OptionButton::focusInEvent(QFocusEvent *event)
{
    QRadioButton::focusInEvent(event);
    for (OptionButton *option :
         parentWidget()->findChildren<OptionButton *>(Qt::FindDirectChildrenOnly))
        option->setFocusPolicy(Qt::TabFocus);
}

namespace {

// A checked button of an exclusive group cannot be cleared while it is one.
void clearMark(OptionButton *option)
{
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
}

} // namespace

void joinOptionGroup(QActionGroup &commands, QWidget &window)
{
    commands.setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    const QList<OptionButton *> options =
        window.findChildren<OptionButton *>(Qt::FindDirectChildrenOnly);
    for (QAction *command : commands.actions())
        QObject::connect(command, &QAction::toggled, &commands, [options](bool checked) {
            if (!checked)
                return;
            for (OptionButton *option : options)
                if (option->isChecked())
                    clearMark(option);
        });
    for (OptionButton *option : options)
        QObject::connect(option, &QAbstractButton::toggled, &commands, [&commands](bool checked) {
            if (checked && commands.checkedAction())
                commands.checkedAction()->setChecked(false);
        });
}
