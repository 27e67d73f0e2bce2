#include "BoardDescription.h"
#include "PresentedBoard.h"
#include "ShownBoard.h"

#include "app/BoardCommands.h"
#include "app/FigureLink.h"
#include "app/History.h"
#include "app/Notice.h"
#include "app/Presentation.h"
#include "app/ShareView.h"
#include "scene/FigureView.h"
#include "model/PreparedFigures.h"
#include "scene/Canvas.h"
#include "widgets/QrCodeView.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTextEdit>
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
    void linkOfTheFigure_data();
    void linkOfTheFigure();
    void linksRead_data();
    void linksRead();
    void fragmentsThatAreNoFigure_data();
    void fragmentsThatAreNoFigure();
    void linkToTheOpenBoard_data();
    void linkToTheOpenBoard();
    void notOfferedWithoutAPublishedPage();
    void codeReadsAsTheLink_data();
    void codeReadsAsTheLink();
    void linkShownWhole_data();
    void linkShownWhole();
    void copyPutsTheLinkOnTheClipboard();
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

// The link is the page's address and the figure's numbers to a tenth of a
// canvas pixel, its fragment in characters that the QR code's compact mode
// holds: a code of at most 33 modules a side for a figure on the canvas.
// Opened, it gives the pupil the figure as one step that undo takes back.
void TestSharing::linkOfTheFigure_data()
{
    QTest::addColumn<QList<QLineF>>("drags");
    QTest::addColumn<int>("prepared");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("modules");
    const QList<QLineF> none;
    QTest::newRow("the initial figure")
        << none << -1 << QString()
        << QStringLiteral("https://example.org/heikousen/#FIGURE:2:275:350:500:400:125:100:575:250:125:400:575")
        << 33;
    QTest::newRow("台形型")
        << none << 1 << QString()
        << QStringLiteral("https://example.org/heikousen/#FIGURE:2:275:350:500:330:125:130:575:470:125:670:575")
        << 33;
    QTest::newRow("砂時計型")
        << none << 2 << QString()
        << QStringLiteral("https://example.org/heikousen/#FIGURE:2:225:400:525:250:125:550:575:520:125:220:575")
        << 33;
    QTest::newRow("間隔の違う平行線")
        << none << 3 << QString()
        << QStringLiteral("https://example.org/heikousen/#FIGURE:2:200:275:400:375:125:150:575:475:125:650:575")
        << 33;
    // ℓ's top to 471.3125 (its bottom end then at 28.6875), p to 201.0625,
    // m's top to 93.75 (its bottom end at 556.25): halves of tenths go up.
    QTest::newRow("dragged by fractions")
        << QList<QLineF>{{400, 125, 471.3125, 125}, {30, 275, 30, 201.0625}, {250, 125, 93.75, 125}}
        << -1 << QString()
        << QStringLiteral("https://example.org/heikousen/#FIGURE:2:201.1:350:500:471.3:125:28.7:575:93.8:125:556.3:575")
        << 33;
    QTest::newRow("swung to the canvas's edge")
        << QList<QLineF>{{400, 125, 830, 125}} << -1 << QString()
        << QStringLiteral("https://example.org/heikousen/#FIGURE:2:275:350:500:830:125:-330:575:250:125:400:575")
        << 33;
    QTest::newRow("a tenth in every number")
        << none << -1
        << QStringLiteral("FIGURE:2:275.5:350.5:500.5:400.5:125.5:100.5:575.5:250.5:125.5:400.5:575.5")
        << QStringLiteral("https://example.org/heikousen/#FIGURE:2:275.5:350.5:500.5:400.5:125.5:100.5:575.5:250.5:125.5:400.5:575.5")
        << 37;
}

void TestSharing::linkOfTheFigure()
{
    QFETCH(QList<QLineF>, drags);
    QFETCH(int, prepared);
    QFETCH(QString, opened);
    QFETCH(QString, link);
    QFETCH(int, modules);
    ShownBoard teacher;
    if (!opened.isEmpty())
        teacher.form.openSharedFigure(opened);
    for (const QLineF &drag : drags)
        teacher.driver.dragFromRest(drag.p1(), drag.p2());
    teacher.form.setSharingAddress(site + QStringLiteral("#figure=1,old"));
    if (prepared >= 0) {
        for (QAction *entry : teacher.form.commands().menu()->actions())
            if (entry->menu())
                entry->menu()->actions().at(prepared)->trigger();
    }
    QCOMPARE(teacher.form.sharedLink(), link);
    QrCodeView code;
    code.setText(link);
    QCOMPARE(code.codeModules(), modules);

    ShownBoard pupil;
    pupil.form.openSharedFigure(link.sliced(link.indexOf(u'#') + 1));
    QCOMPARE(pupil.form.findChildren<Notice *>().size(), 0);
    // The teacher's figure to a twentieth of a pixel.
    const QList<double> taught = carried(teacher.form.board().figure().state);
    const QList<double> shown = carried(pupil.form.board().figure().state);
    for (qsizetype i = 0; i < taught.size(); ++i)
        QVERIFY2(std::abs(shown[i] - taught[i]) <= 0.05,
                 qPrintable(QStringLiteral("number %1: %2 for %3").arg(i).arg(shown[i]).arg(taught[i])));
    QVERIFY(pupil.form.history().isKept());
    // Set up as the reset sets it up: labels at their points, undo gives back the first board.
    const BoardDescription figureOpened(pupil.form, BoardScope::board);
    pupil.form.history().undo();
    EXPECT_SAME_BOARD(BoardDescription(pupil.form, BoardScope::board),
                      BoardDescription(ShownBoard().form, BoardScope::board));
    pupil.form.history().redo();
    EXPECT_SAME_BOARD(BoardDescription(pupil.form, BoardScope::board), figureOpened);
}

// Links of the first version, with every number to the last bit, open as
// they always did; top ends at the very edge of a press's reach are taken.
void TestSharing::linksRead_data()
{
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<QList<double>>("numbers");
    QTest::newRow("first version, numbers to the last bit")
        << QStringLiteral("figure=1,201.0625,350,500,471.31250000000006,125,28.687499999999943,575,93.75,125,556.25,575")
        << QList<double>{201.0625, 350, 500, 471.31250000000006, 125, 28.687499999999943, 575, 93.75, 125, 556.25, 575};
    QTest::newRow("first version, whole numbers")
        << QStringLiteral("figure=1,275,350,500,440,125,60,575,250,125,400,575")
        << QList<double>{275, 350, 500, 440, 125, 60, 575, 250, 125, 400, 575};
    QTest::newRow("ℓ's top end near the right edge")
        << QStringLiteral("FIGURE:2:275:350:500:835.9:125:-335.9:575:250:125:400:575")
        << QList<double>{275, 350, 500, 835.9, 125, -335.9, 575, 250, 125, 400, 575};
    QTest::newRow("ℓ's top end near the parallels' margin")
        << QStringLiteral("FIGURE:2:275:350:500:20.1:125:479.9:575:250:125:400:575")
        << QList<double>{275, 350, 500, 20.1, 125, 479.9, 575, 250, 125, 400, 575};
    QTest::newRow("ℓ's top end just above the canvas")
        << QStringLiteral("FIGURE:2:275:350:500:400:-49.9:100:575:250:125:400:575")
        << QList<double>{275, 350, 500, 400, -49.9, 100, 575, 250, 125, 400, 575};
    QTest::newRow("m's top end just below the canvas")
        << QStringLiteral("FIGURE:2:275:350:500:400:125:100:575:250:679.9:400:700")
        << QList<double>{275, 350, 500, 400, 125, 100, 575, 250, 679.9, 400, 700};
}

void TestSharing::linksRead()
{
    QFETCH(QString, fragment);
    QFETCH(QList<double>, numbers);
    ShownBoard pupil;
    pupil.form.openSharedFigure(fragment);
    QCOMPARE(pupil.form.findChildren<Notice *>().size(), 0);
    QCOMPARE(carried(pupil.form.board().figure().state), numbers);
    QVERIFY(pupil.form.history().canUndo());
}

void TestSharing::fragmentsThatAreNoFigure_data()
{
    QTest::addColumn<QString>("fragment");
    const QString good = QStringLiteral("FIGURE:2:275:350:500:400:125:100:575:250:125:400:575");
    QVERIFY(FigureLink::figure(good));
    QTest::newRow("another key") << QStringLiteral("board=1,275");
    QTest::newRow("no numbers") << QStringLiteral("FIGURE:2:");
    QTest::newRow("a later version") << QString(good).replace(QStringLiteral("FIGURE:2:"), QStringLiteral("FIGURE:3:"));
    QTest::newRow("the key in small letters") << good.toLower();
    QTest::newRow("the first version's key with colons")
        << QString(good).replace(QStringLiteral("FIGURE:2:"), QStringLiteral("figure=1,"));
    QTest::newRow("the first version with colons") << QStringLiteral("figure=1:275:350:500:400:125:100:575:250:125:400:575");
    QTest::newRow("a number short") << good.first(good.lastIndexOf(u':'));
    QTest::newRow("a number more") << good + QStringLiteral(":1");
    QTest::newRow("not a number") << QString(good).replace(QStringLiteral(":275:"), QStringLiteral(":p:"));
    QTest::newRow("nan") << QString(good).replace(QStringLiteral(":275:"), QStringLiteral(":nan:"));
    QTest::newRow("inf") << QString(good).replace(QStringLiteral(":275:"), QStringLiteral(":inf:"));
    QTest::newRow("out of reach") << QString(good).replace(QStringLiteral(":275:"), QStringLiteral(":1e7:"));
    QTest::newRow("a comma for a point") << QString(good).replace(QStringLiteral(":275:"), QStringLiteral(":27,5:"));
    QTest::newRow("thousands grouped") << QStringLiteral("figure=1,275,350,500,1,000,125,100,575,250,125,400,575");
    QTest::newRow("a line upside down") << QString(good).replace(QStringLiteral(":100:575:"), QStringLiteral(":100:100:"));
    QTest::newRow("markup") << QStringLiteral("FIGURE:2:<img src=x onerror=alert(1)>");
    QTest::newRow("a script address") << QStringLiteral("javascript:alert(1)");
    QTest::newRow("far too long") << QStringLiteral("FIGURE:2:") + QString(5000, u'1');
    // Top ends that no press on the canvas takes hold of.
    QTest::newRow("ℓ's top end right of the canvas")
        << QStringLiteral("FIGURE:2:275:350:500:836:125:-336:575:250:125:400:575");
    QTest::newRow("m's top end in the parallels' margin")
        << QStringLiteral("FIGURE:2:275:350:500:400:125:100:575:20:125:630:575");
    QTest::newRow("ℓ's top end above the canvas")
        << QStringLiteral("FIGURE:2:275:350:500:400:-50:100:575:250:125:400:575");
    QTest::newRow("m's top end below the canvas")
        << QStringLiteral("FIGURE:2:275:350:500:400:125:100:575:250:680:400:700");
    QTest::newRow("first version, swung far off the canvas")
        << QStringLiteral("figure=1,275,350,500,2700.5,125,-2200.5,575,250,125,400,575");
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

// A second link opened in the tab of a board that a pupil has written on:
// its figure is a step of its own, which undo takes back, the writing stays
// and is still not kept anywhere; a bad one leaves the board as it is.
void TestSharing::linkToTheOpenBoard_data()
{
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<QList<double>>("numbers");
    QTest::newRow("a figure") << QStringLiteral("FIGURE:2:200:275:400:375:125:150:575:475:125:650:575")
                              << QList<double>{200, 275, 400, 375, 125, 150, 575, 475, 125, 650, 575};
    QTest::newRow("no figure") << QStringLiteral("FIGURE:2:200") << QList<double>{};
}

void TestSharing::linkToTheOpenBoard()
{
    QFETCH(QString, fragment);
    QFETCH(QList<double>, numbers);
    ShownBoard pupil;
    pupil.form.openSharedFigure(QStringLiteral("FIGURE:2:275:350:500:440:125:60:575:250:125:400:575"));
    QVERIFY(pupil.enter(Mode::memo));
    pupil.driver.drag({500, 200}, {600, 260});
    QVERIFY(!pupil.form.history().isKept());
    const BoardDescription written(pupil.form, BoardScope::board);

    pupil.form.openSharedFigure(fragment, BoardWindow::LinkCame::toTheOpenBoard);
    if (numbers.isEmpty()) {
        const QList<Notice *> notices = pupil.form.findChildren<Notice *>();
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.front()->text(), QStringLiteral("リンクの図を読み取れませんでした。図はそのままです。"));
        EXPECT_SAME_BOARD(BoardDescription(pupil.form, BoardScope::board), written);
        return;
    }
    QCOMPARE(pupil.form.findChildren<Notice *>().size(), 0);
    QCOMPARE(carried(pupil.form.board().figure().state), numbers);
    QVERIFY(!pupil.form.history().isKept());
    pupil.form.history().undo();
    EXPECT_SAME_BOARD(BoardDescription(pupil.form, BoardScope::board), written);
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
    const QImage shown = form.grab(QRect(view->mapTo(&form, code.topLeft()), code.size())).toImage();
    QCOMPARE(decoded(shown), form.sharedLink());
    // As a tablet far off sees it: a quarter of the size.
    QCOMPARE(decoded(shown.scaled(shown.size() / 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
             form.sharedLink());

    QTest::keyClick(view, Qt::Key_Escape);
    QTRY_VERIFY(!form.findChild<ShareView *>());
    QCOMPARE(form.isFullScreen(), fullScreen);
}

// The link whole in the view on the canvas of a tablet's page either way
// up and of the window, wrapped where it must be, never cut; long links too.
void TestSharing::linkShownWhole_data()
{
    QTest::addColumn<QSize>("canvas");
    QTest::addColumn<QString>("link");
    const QString board = QStringLiteral(
        "http://127.0.0.1:8000/#FIGURE:2:201.1:350:500:471.3:125:28.7:575:93.8:125:556.3:575");
    const QString long_ = QStringLiteral(
        "https://www.municipal-board-of-education.example.ed.jp/schools/chuo-junior-high/"
        "mathematics/year-3/heikousen/#figure=1,201.0625,350,500,471.31250000000006,125,"
        "28.687499999999943,575,93.75,125,556.25,575");
    for (const QSize canvas : {QSize(901, 704), QSize(753, 589), QSize(806, 630)}) {
        const QString size = QStringLiteral("%1x%2").arg(canvas.width()).arg(canvas.height());
        QTest::addRow("%s, the board's link", qPrintable(size)) << canvas << board;
        QTest::addRow("%s, a long link", qPrintable(size)) << canvas << long_;
    }
}

void TestSharing::linkShownWhole()
{
    QFETCH(QSize, canvas);
    QFETCH(QString, link);
    QWidget window;
    window.resize(canvas + QSize(16, 56));
    QWidget board(&window);
    board.setGeometry(QRect(QPoint(8, 48), canvas));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ShareView *view = showShareView(window, board, link);
    QCOMPARE(view->geometry(), board.geometry());

    const QTextEdit &text = view->linkText();
    QCOMPARE(text.toPlainText(), link);
    const QRect box = text.geometry();
    QVERIFY(view->rect().contains(box));
    for (const QPushButton *button : {view->copyButton(), view->closeButton()}) {
        QVERIFY(button->isVisible());
        QVERIFY(!button->geometry().intersects(box));
        QVERIFY(!button->geometry().intersects(view->code().geometry()));
    }
    QVERIFY(!box.intersects(view->code().geometry()));
    // Every line of the laid-out link within the box, and letters still readable.
    const QSizeF laidOut = text.document()->size();
    QVERIFY2(laidOut.width() <= box.width() && laidOut.height() <= box.height(),
             qPrintable(QStringLiteral("%1x%2 in %3x%4")
                            .arg(laidOut.width()).arg(laidOut.height()).arg(box.width()).arg(box.height())));
    QVERIFY2(text.font().pixelSize() >= 10, qPrintable(QString::number(text.font().pixelSize())));
    QVERIFY(text.verticalScrollBar()->maximum() == 0);
}

// "リンクをコピー" puts the link on the clipboard and says so.
void TestSharing::copyPutsTheLinkOnTheClipboard()
{
    ShownBoard b;
    b.form.setSharingAddress(site);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    shareCommand(b.form)->trigger();
    auto *view = b.form.findChild<ShareView *>();
    QVERIFY(view);
    QCOMPARE(view->caption(), QStringLiteral("タブレットでこのコードを読み取ると、同じ図が開きます"));
    QVERIFY(view->shareButton()->isHidden()); // the desktop has no share sheet of a tablet's
    QTest::mouseClick(view->copyButton(), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("https://example.org/heikousen/#FIGURE:2:275:350:500:400:125:100:575:250:125:400:575"));
    QCOMPARE(view->caption(), QStringLiteral("リンクをコピーしました"));

    // Selected, as where a page may not write to the clipboard, the link
    // goes there by Ctrl+C, and not the board's picture, which Ctrl+C copies otherwise.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    auto &text = const_cast<QTextEdit &>(view->linkText());
    text.setFocus();
    text.selectAll();
    QTest::keyClick(&text, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("https://example.org/heikousen/#FIGURE:2:275:350:500:400:125:100:575:250:125:400:575"));
    QVERIFY(QGuiApplication::clipboard()->image().isNull());
}

QTEST_MAIN(TestSharing)
#include "test_sharing.moc"
