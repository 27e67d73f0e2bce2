#include "platform/DesktopSaveDialogs.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// Qt's own words on the desktop in the system's language, as the board
// loads Qt's translations at its start: the file dialog that "画像を保存…"
// opens and the question before a file is replaced, in Japanese under
// LANG=ja_JP.UTF-8 and in Qt's English under LANG=C. Built twice, each run
// with its language's environment (tests/CMakeLists.txt).
class TestQtWords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void saveDialog();
    void replaceQuestion();
};

namespace {

struct Words
{
    QString save, cancel, lookIn, fileName, fileType, yes, no;
};

Words expectedWords()
{
#if BOARD_QT_WORDS_JAPANESE
    return {QStringLiteral("保存(&S)"),       QStringLiteral("キャンセル"),
            QStringLiteral("アドレス:"), QStringLiteral("ファイル名(&N):"),
            QStringLiteral("ファイルの種類:"), QStringLiteral("はい(&Y)"),
            QStringLiteral("いいえ(&N)")};
#else
    return {QStringLiteral("&Save"),         QStringLiteral("Cancel"),
            QStringLiteral("Look in:"),      QStringLiteral("File &name:"),
            QStringLiteral("Files of type:"), QStringLiteral("&Yes"),
            QStringLiteral("&No")};
#endif
}

// Runs `look` on the dialog that the call opens, once it shows, and then
// closes it as the teacher's Esc would.
void whileOpen(const std::function<void(QWidget &)> &look, const std::function<void()> &call)
{
    bool looked = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible())
            return;
        poll.stop();
        look(*dialog);
        looked = true;
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    poll.start(20);
    call();
    QVERIFY(looked);
}

QString labelText(const QWidget &dialog, const char *name)
{
    const auto *label = dialog.findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("(no %1)").arg(QLatin1String(name));
}

QStringList buttonTexts(const QWidget &dialog)
{
    QStringList texts;
    for (const QDialogButtonBox *box : dialog.findChildren<QDialogButtonBox *>())
        for (const QAbstractButton *button : box->buttons())
            texts << button->text();
    return texts;
}

} // namespace

void TestQtWords::initTestCase()
{
    Platform::loadQtTranslations();
}

void TestQtWords::saveDialog()
{
    const Words words = expectedWords();
    QWidget board;
    board.show();
    QTemporaryDir folder;
    DesktopSaveDialogs dialogs(&board);
    whileOpen(
        [&](QWidget &dialog) {
            QVERIFY(qobject_cast<QFileDialog *>(&dialog));
            QCOMPARE(dialog.windowTitle(), QStringLiteral("画像を保存"));
            QCOMPARE(buttonTexts(dialog), QStringList({words.save, words.cancel}));
            QCOMPARE(labelText(dialog, "lookInLabel"), words.lookIn);
            QCOMPARE(labelText(dialog, "fileNameLabel"), words.fileName);
            QCOMPARE(labelText(dialog, "fileTypeLabel"), words.fileType);
        },
        [&] { dialogs.chooseFile(folder.filePath(QStringLiteral("board.png"))); });
}

void TestQtWords::replaceQuestion()
{
    const Words words = expectedWords();
    QWidget board;
    board.show();
    DesktopSaveDialogs dialogs(&board);
    whileOpen(
        [&](QWidget &dialog) {
            QVERIFY(qobject_cast<QMessageBox *>(&dialog));
            QCOMPARE(buttonTexts(dialog), QStringList({words.yes, words.no}));
        },
        [&] { dialogs.confirmReplace(QStringLiteral("/tmp/board.png")); });
}

QTEST_MAIN(TestQtWords)
#include "test_qt_words.moc"
