#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class BoardCommands;
class Canvas;
class BoardModel;
class Readout;
class History;
class PrintDialogs;
class QAction;
class QWidget;
class Question;
class SaveDialogs;

// "印刷用に保存…", the board as a worksheet in a PDF file (PrintPage), saved
// as the picture is; and where the platform prints, "印刷…" through its
// print dialog. While the readout is shown, each first asks whether the page
// has it too, with the board's own question. Neither is offered while a
// button is held on the canvas, as saving the picture is not.
class PrintCommands : public QObject
{
    Q_OBJECT

public:
    using Dialogs = std::function<SaveDialogs &()>;

    PrintCommands(QWidget &window, BoardCommands &commands, const Canvas &canvas,
                  const BoardModel &board, const Readout &readout, History &history,
                  Dialogs saveDialogs);
    ~PrintCommands() override;

    // Tests answer in the print dialog's place.
    void setPrintDialogs(std::unique_ptr<PrintDialogs> dialogs);
    // Whether the readout goes on the page, while that is asked.
    Question *question() const { return question_; }

private:
    // With the readout or without: asked only while it is shown.
    void askForReadout(const QString &title, std::function<void(bool withReadout)> then);
    void saveToFile(bool withReadout);
    void print(bool withReadout);

    QWidget &window_;
    const Canvas &canvas_;
    const BoardModel &board_;
    const Readout &readout_;
    History &history_;
    Dialogs saveDialogs_;
    std::unique_ptr<PrintDialogs> printDialogs_;
    QPointer<Question> question_;
};
