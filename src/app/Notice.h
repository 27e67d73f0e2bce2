#pragma once

class QMessageBox;
class QString;
class QWidget;

// A message over the board's window that the teacher closes with OK. It is
// opened, not run: nothing waits for it, which is all a web page allows.
QMessageBox *showNotice(QWidget &window, const QString &title, const QString &text);
