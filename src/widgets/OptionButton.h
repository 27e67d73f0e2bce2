#pragma once

#include <QRadioButton>

class QActionGroup;

// An option button that tells its index when the user chooses it; the board
// marks it from its state with setChecked(). All option buttons with one
// parent form one exclusive group.
class OptionButton : public QRadioButton
{
    Q_OBJECT

public:
    OptionButton(const QString &caption, int index, QWidget *parent);

    int index() const { return index_; }

signals:
    void chosen(int index);

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    int index_;
};

// Checkable commands of the board that choose as the window's option buttons
// do (a pen offered in the menu and on the command bar), made one exclusive
// group with them: checking a command clears every option button's mark, and
// checking an option button clears the commands'.
void joinOptionGroup(QActionGroup &commands, QWidget &window);
