#pragma once

class QWidget;

// A tool button shows that its tool is on by a bold caption.
void setBoldCaption(QWidget *button, bool bold);
bool hasBoldCaption(const QWidget *button);
