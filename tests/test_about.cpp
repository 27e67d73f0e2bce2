#include "ShownBoard.h"

#include "WindowPointer.h"

#include "app/BoardCommands.h"
#include "app/Notice.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>

// "このソフトについて…" in the board's menu opens a box that names the program,
// its licence and where its source is, and that nothing waits for: the web
// page has no nested event loop.
class TestAbout : public QObject
{
    Q_OBJECT

private slots:
    void menuShowsLicenceAndSource();
};

void TestAbout::menuShowsLicenceAndSource()
{
    ShownBoard board;
    QMenu *menu = board.form.commands().menu();
    QAction *about = nullptr;
    for (QAction *action : menu->actions())
        if (action->text() == QStringLiteral("このソフトについて…"))
            about = action;
    QVERIFY(about);

    // Opened from the menu as the teacher opens it: a right click beside the canvas.
    WindowPointer(board.form).clickWindowAt({4, 300}, Qt::RightButton);
    QTRY_VERIFY(menu->isVisible());
    const QRect item = menu->actionGeometry(about);
    QVERIFY(!item.isEmpty());
    QTest::mouseClick(menu, Qt::LeftButton, {}, item.center());

    // The click has returned with the box up: it was opened, not run.
    auto *box = board.form.findChild<Notice *>(QStringLiteral("about"));
    QVERIFY(box);
    QTRY_VERIFY(box->isVisible());
    QVERIFY(box->text().contains(QStringLiteral("平行線と線分の比")));
    QVERIFY(box->text().contains(QStringLiteral("GPL-3.0-or-later")));
    QVERIFY(box->text().contains(QStringLiteral(BOARD_SOURCE_URL)));

    // OK has the focus, so that Enter or Space closes the box at once.
    QTRY_VERIFY(box->okButton()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!board.form.findChild<Notice *>(QStringLiteral("about")));
}

QTEST_MAIN(TestAbout)
#include "test_about.moc"
