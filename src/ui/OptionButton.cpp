#include "OptionButton.h"

#include <QFocusEvent>

OptionButton::OptionButton(const QString &caption, int index, QWidget *parent)
    : QRadioButton(caption, parent), index_(index)
{
    connect(this, &QAbstractButton::clicked, this, [this] { emit chosen(index_); });
}

void OptionButton::select()
{
    setChecked(true);
    emit chosen(index_);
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
