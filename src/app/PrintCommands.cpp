/*
 * Offers the board as a printable page, saved as a PDF file or sent to the platform's print
 * dialog. Both commands go through askForReadout, which passes on whether the readout is included,
 * at once or after an answer. Saving renders the whole PDF into memory before the save dialogs get
 * it; printing gives the dialog a function that paints onto its printer.
 */
#include "PrintCommands.h"

#include "BoardCommands.h"
#include "History.h"
#include "PrintPage.h"
#include "Question.h"
#include "SavePicture.h"

#include "model/BoardModel.h"
#include "scene/Readout.h"
#include "platform/Platform.h"
#include "platform/PrintDialogs.h"
#include "platform/SaveDialogs.h"

#include <QAction>
#include <QDateTime>

namespace {

const QString savingTitle = QStringLiteral("印刷用に保存");
const QString printingTitle = QStringLiteral("印刷");

} // namespace

PrintCommands::PrintCommands(QWidget &window, BoardCommands &commands, const Canvas &canvas,
                             const BoardModel &board, const Readout &readout, History &history,
                             Dialogs saveDialogs)
    : QObject(&window), window_(window), canvas_(canvas), board_(board), readout_(readout), history_(history),
      saveDialogs_(std::move(saveDialogs)), printDialogs_(Platform::makePrintDialogs(window))
{
    QAction *save = commands.add(savingTitle + QStringLiteral("…"));
    connect(save, &QAction::triggered, this, [this] {
        askForReadout(savingTitle, [this](bool withReadout) { saveToFile(withReadout); });
    });
    QList<QAction *> offered{save};
    if (printDialogs_) {
        QAction *print = commands.add(printingTitle + QStringLiteral("…"),
                                      {QKeySequence(Qt::CTRL | Qt::Key_P)});
        connect(print, &QAction::triggered, this, [this] {
            askForReadout(printingTitle, [this](bool withReadout) { this->print(withReadout); });
        });
        offered.append(print);
    }
    // A dialog opened while a button is held on the canvas would take its release.
    connect(&history_, &History::availabilityChanged, this, [this, offered] {
        for (QAction *command : offered)
            command->setEnabled(!history_.holding());
    });
}

PrintCommands::~PrintCommands() = default;

// Changes only what print() uses: whether there is a print command was settled in the constructor.
void PrintCommands::setPrintDialogs(std::unique_ptr<PrintDialogs> dialogs)
{
    printDialogs_ = std::move(dialogs);
}

void PrintCommands::askForReadout(const QString &title, std::function<void(bool)> then)
{
    // The commands are disabled only when the history signals a change, so holding is checked
    // again here. A second request while a question is open is dropped.
    if (history_.holding() || question_)
        return;
    if (!board_.readout().shown) {
        then(false);
        return;
    }
    enum Answer { withReadout, figureOnly };
    question_ = askOver(window_, title, QStringLiteral("長さと比も入れますか？"),
                        {QStringLiteral("長さと比も入れる"), QStringLiteral("図だけ"),
                         QStringLiteral("戻る")});
    // The enum follows the order of the captions: 0 calls then(true), 1 calls then(false), and 2,
    // the way back, does nothing.
    connect(question_, &Question::answered, this, [then = std::move(then)](int answer) {
        if (answer == withReadout || answer == figureOnly)
            then(answer == withReadout);
    });
}

void PrintCommands::saveToFile(bool withReadout)
{
    // One moment serves both the date on the page and the save, so the two agree even across
    // midnight.
    const QDateTime now = QDateTime::currentDateTime();
    const QByteArray pdf = printPagePdf(canvas_, readout_, {now.date(), withReadout});
    SaveDialogs &dialogs = saveDialogs_();
    if (pdf.isEmpty()) {
        // The dialogs speak of the print page for this message only, then of the picture again.
        dialogs.setSaving(SavedFile::printPage);
        dialogs.showFailure(QStringLiteral("印刷用のページを作れませんでした。"));
        dialogs.setSaving(SavedFile::picture);
        return;
    }
    savePrintPage(pdf, dialogs, now);
}

void PrintCommands::print(bool withReadout)
{
    if (!printDialogs_)
        return;
    const PrintedPage page{QDate::currentDate(), withReadout};
    // The page is captured by value, so its date stays that of the call; the canvas is read when
    // the dialog paints.
    printDialogs_->print(printPageLayout(), [this, page](QPagedPaintDevice &printer) {
        paintPrintPage(printer, canvas_, readout_, page);
    });
}
