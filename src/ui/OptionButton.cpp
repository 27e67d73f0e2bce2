#include "OptionButton.h"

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
