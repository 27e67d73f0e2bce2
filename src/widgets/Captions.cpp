/*
 * Marks a button by the bold flag of its font, touching the font only on a change.
 */
#include "Captions.h"

#include <QWidget>

void setBoldCaption(QWidget *button, bool bold)
{
    QFont font = button->font();
    if (font.bold() == bold)
        return;
    font.setBold(bold);
    button->setFont(font);
}

bool hasBoldCaption(const QWidget *button)
{
    return button->font().bold();
}
