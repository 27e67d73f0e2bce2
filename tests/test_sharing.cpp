#include "BoardDescription.h"
#include "PresentedBoard.h"
#include "ShownBoard.h"

#include "app/BoardCommands.h"
#include "app/FigureLink.h"
#include "app/History.h"
#include "app/Notice.h"
#include "app/Presentation.h"
#include "app/ShareView.h"
#include "figure/Figure.h"
#include "figure/PreparedFigures.h"
#include "ui/Canvas.h"
#include "ui/QrCodeView.h"

#include <QAction>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// "共有": a link whose fragment carries the figure, and the same link as a
// QR code over the canvas, large enough to be read from the back of the room;
// opened, the link gives the board that figure, and a fragment that is not
// one gives the initial board and a notice.
class TestSharing : public QObject
{
    Q_OBJECT

private slots:
    void linkRoundTrips_data();
    void linkRoundTrips();
    void fragmentsThatAreNoFigure_data();
    void fragmentsThatAreNoFigure();
    void notOfferedWithoutAPublishedPage();
    void codeReadsAsTheLink_data();
    void codeReadsAsTheLink();
};

namespace {

const QString site = QStringLiteral("https://example.org/heikousen/");

// The numbers a link carries.
QList<double> carried(const FigureState &s)
{
    return {s.pY,       s.qY,          s.rY,          s.ell.topX,  s.ell.topY, s.ell.bottomX,
            s.ell.bottomY, s.m.topX, s.m.topY, s.m.bottomX, s.m.bottomY};
}

QAction *shareCommand(BoardWindow &form)
{
    for (QAction *action : form.actions())
        if (action->text() == QStringLiteral("共有"))
            return action;
    return nullptr;
}

// What zbarimg, Debian's QR reader, reads off the picture.
QString decoded(const QImage &picture)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("code.png"));
    if (!picture.save(file))
        return QStringLiteral("(not saved)");
    QProcess reader;
    reader.start(QStringLiteral(BOARD_ZBARIMG), {QStringLiteral("--raw"), QStringLiteral("-q"), file});
    if (!reader.waitForFinished(20000))
        return QStringLiteral("(no answer)");
    return QString::fromUtf8(reader.readAllStandardOutput()).trimmed();
}

} // namespace

void TestSharing::linkRoundTrips_data()
{
    QTest::addColumn<QList<QLineF>>("drags");
    QTest::addColumn<int>("prepared");
    QTest::newRow("the initial figure") << QList<QLineF>{} << -1;
    for (int i = 0; i < int(preparedFigures().size()); ++i)
        QTest::addRow("%s", qPrintable(preparedFigures()[std::size_t(i)].name)) << QList<QLineF>{} << i;
    QTest::newRow("dragged by fractions")
        << QList<QLineF>{{400, 125, 471.3125, 125}, {30, 275, 30, 201.0625}, {250, 125, 93.75, 125}}
        << -1;
    QTest::newRow("swung far off the canvas")
        << QList<QLineF>{{400, 125, 2700.5, 125}, {250, 125, -1800.25, 125}} << -1;
}

void TestSharing::linkRoundTrips()
{
    QFETCH(QList<QLineF>, drags);
    QFETCH(int, prepared);
    ShownBoard teacher;
    for (const QLineF &drag : drags)
        teacher.driver.dragFromRest(drag.p1(), drag.p2());
    teacher.form.setSharingAddress(site + QStringLiteral("#figure=1,old"));
    if (prepared >= 0) {
        for (QAction *entry : teacher.form.commands().menu()->actions())
            if (entry->menu())
                entry->menu()->actions().at(prepared)->trigger();
    }
    const QString link = teacher.form.sharedLink();
    QVERIFY2(link.startsWith(site + QStringLiteral("#figure=1,")), qPrintable(link));
    QCOMPARE(link.count(u'#'), 1);

    ShownBoard pupil;
    pupil.form.openSharedFigure(link.sliced(link.indexOf(u'#') + 1));
    QCOMPARE(pupil.form.findChildren<Notice *>().size(), 0);
    QCOMPARE(carried(pupil.form.figure().state()), carried(teacher.form.figure().state()));
    // Set up as the reset sets it up: labels at their points, undo gives back the first board.
    const BoardDescription opened(pupil.form, BoardScope::board);
    pupil.form.history().undo();
    EXPECT_SAME_BOARD(BoardDescription(pupil.form, BoardScope::board),
                      BoardDescription(ShownBoard().form, BoardScope::board));
    pupil.form.history().redo();
    EXPECT_SAME_BOARD(BoardDescription(pupil.form, BoardScope::board), opened);
}

void TestSharing::fragmentsThatAreNoFigure_data()
{
    QTest::addColumn<QString>("fragment");
    const QString good = FigureLink::fragment(ShownBoard().form.figure().state());
    QTest::newRow("another key") << QStringLiteral("board=1,275");
    QTest::newRow("no numbers") << QStringLiteral("figure=");
    QTest::newRow("a later version") << QString(good).replace(QStringLiteral("figure=1,"), QStringLiteral("figure=2,"));
    QTest::newRow("a number short") << good.first(good.lastIndexOf(u','));
    QTest::newRow("a number more") << good + QStringLiteral(",1");
    QTest::newRow("not a number") << QString(good).replace(QStringLiteral(",275,"), QStringLiteral(",p,"));
    QTest::newRow("nan") << QString(good).replace(QStringLiteral(",275,"), QStringLiteral(",nan,"));
    QTest::newRow("inf") << QString(good).replace(QStringLiteral(",275,"), QStringLiteral(",inf,"));
    QTest::newRow("out of reach") << QString(good).replace(QStringLiteral(",275,"), QStringLiteral(",1e7,"));
    QTest::newRow("a comma for a point") << QString(good).replace(QStringLiteral(",275,"), QStringLiteral(",27,5,"));
    QTest::newRow("a line upside down") << QString(good).replace(QStringLiteral(",575,250"), QStringLiteral(",100,250"));
    QTest::newRow("markup") << QStringLiteral("figure=1,<img src=x onerror=alert(1)>");
    QTest::newRow("a script address") << QStringLiteral("javascript:alert(1)");
    QTest::newRow("far too long") << QStringLiteral("figure=1,") + QString(5000, u'1');
}

void TestSharing::fragmentsThatAreNoFigure()
{
    QFETCH(QString, fragment);
    QVERIFY(!FigureLink::figure(fragment));
    ShownBoard pupil;
    const BoardDescription initial(pupil.form, BoardScope::board);
    pupil.form.openSharedFigure(fragment);
    const QList<Notice *> notices = pupil.form.findChildren<Notice *>();
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.front()->text(),
             QStringLiteral("リンクの図を読み取れませんでした。初めの図を表示します。"));
    EXPECT_SAME_BOARD(BoardDescription(pupil.form, BoardScope::board), initial);
    QVERIFY(!pupil.form.history().canUndo());
}

void TestSharing::notOfferedWithoutAPublishedPage()
{
    ShownBoard b;
    QAction *share = shareCommand(b.form);
    QVERIFY(share);
    QVERIFY(!share->isVisible()); // this build names no published page
    b.form.setSharingAddress(site);
    QVERIFY(share->isVisible());
}

void TestSharing::codeReadsAsTheLink_data()
{
    QTest::addColumn<bool>("fullScreen");
    QTest::newRow("window") << false;
    QTest::newRow("full screen") << true;
}

// The code as the window shows it, read by a QR reader, is the link; it
// takes most of the canvas's height; Esc closes it and nothing else.
void TestSharing::codeReadsAsTheLink()
{
    QFETCH(bool, fullScreen);
    Showing how;
    how.fullScreen = fullScreen;
    PresentedBoard board(how);
    QVERIFY(board.ready);
    BoardWindow &form = board.form;
    board.driver.dragFromRest({400, 125}, {440.5, 125});
    form.setSharingAddress(site);
    shareCommand(form)->trigger();
    auto *view = form.findChild<ShareView *>();
    QVERIFY(view);
    QTRY_VERIFY(view->isVisible());
    QCOMPARE(view->link(), form.sharedLink());

    const Canvas &canvas = *form.controls().canvas;
    QCOMPARE(view->geometry(), canvas.geometry());
    const QRect code = view->code().geometry();
    QVERIFY2(code.height() >= 0.6 * canvas.geometry().height(),
             qPrintable(QStringLiteral("%1 of %2").arg(code.height()).arg(canvas.geometry().height())));
    QCOMPARE(decoded(form.grab(QRect(view->mapTo(&form, code.topLeft()), code.size())).toImage()),
             form.sharedLink());

    QTest::keyClick(view, Qt::Key_Escape);
    QTRY_VERIFY(!form.findChild<ShareView *>());
    QCOMPARE(form.isFullScreen(), fullScreen);
}

QTEST_MAIN(TestSharing)
#include "test_sharing.moc"
