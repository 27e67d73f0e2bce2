#include "scene/Readout.h"
#include "PresentedBoard.h"

#include "scene/FigureView.h"
#include "scene/GridView.h"
#include "scene/Canvas.h"
#include "widgets/OptionButton.h"
#include "model/Palette.h"
#include "tools/MemoPen.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <map>

// What assistive technology reads of the board: every control it shows
// named for what it does, with its role; the canvas named and described as
// the figure stands; Tab through the controls in reading order, Space acting
// on the one focused.
class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void controlsNamed_data();
    void controlsNamed();
    void everyShownControlHasAName();
    void canvasDescribesTheFigure();
    void tabFollowsReadingOrder_data();
    void tabFollowsReadingOrder();
};

namespace {

// Full screen, where the command bar shows beside the board.
Showing fullScreen()
{
    return {TestScreens::hd, 0, true};
}

// The board's shown parts as a screen reader finds them under the window:
// name to role, for every accessible child that shows.
std::multimap<QString, QAccessible::Role> shownParts(QWidget *window)
{
    std::multimap<QString, QAccessible::Role> parts;
    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window);
    for (int i = 0; root && i < root->childCount(); ++i) {
        QAccessibleInterface *child = root->child(i);
        if (!child || child->state().invisible)
            continue;
        parts.emplace(child->text(QAccessible::Name), child->role());
    }
    return parts;
}

} // namespace

void TestAccessibility::controlsNamed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    const auto add = [](const QString &name, QAccessible::Role role) {
        QTest::newRow(name.toUtf8().constData()) << name << int(role);
    };
    for (const char *button : {"初期画面", "方眼", "直線", "メモ", "終了"})
        add(QString::fromUtf8(button), QAccessible::Button);
    const QStringList colors{QStringLiteral("赤"), QStringLiteral("黄"), QStringLiteral("青")};
    for (const QString &color : colors + QStringList{QStringLiteral("白")})
        add(QStringLiteral("直線の色 ") + color, QAccessible::RadioButton);
    for (int slot = 1; slot <= 5; ++slot)
        add(QStringLiteral("直線 %1").arg(slot), QAccessible::CheckBox);
    for (const QString &row : {QStringLiteral("太字"), QStringLiteral("細字")})
        for (const QString &pen : colors + QStringList{QStringLiteral("消しゴム")})
            add(row + QLatin1Char(' ') + pen, QAccessible::RadioButton);
    for (const char *command : {"元に戻す", "やり直し", "コピー", "画像を保存…", "メニュー"})
        add(QString::fromUtf8(command), QAccessible::Button);
    // On or off: read as such; so are the white pens, which the command bar holds.
    for (const char *toggle : {"全画面表示", "長さと比", "方眼に合わせる", "太字 白", "細字 白"})
        add(QString::fromUtf8(toggle), QAccessible::CheckBox);
}

void TestAccessibility::controlsNamed()
{
    QFETCH(QString, name);
    QFETCH(int, role);
    PresentedBoard board(fullScreen());
    QVERIFY(board.ready);
    const auto parts = shownParts(&board.form);
    QCOMPARE(int(parts.count(name)), 1);
    QCOMPARE(int(parts.find(name)->second), role);
}

// No shown control is read as a bare caption or as nothing.
void TestAccessibility::everyShownControlHasAName()
{
    PresentedBoard board(fullScreen());
    QVERIFY(board.ready);
    const auto parts = shownParts(&board.form);
    for (const auto &[name, role] : parts) {
        QVERIFY2(!name.isEmpty(), qPrintable(QStringLiteral("a part of role %1").arg(int(role))));
        QVERIFY2(name != QStringLiteral("赤") && name != QStringLiteral("消しゴム") &&
                     name != QStringLiteral("1"),
                 qPrintable(name));
    }
}

void TestAccessibility::canvasDescribesTheFigure()
{
    PresentedBoard board;
    QVERIFY(board.ready);
    QAccessibleInterface *canvas = QAccessible::queryAccessibleInterface(board.c().canvas);
    QVERIFY(canvas);
    QCOMPARE(canvas->text(QAccessible::Name), QStringLiteral("黒板"));
    const QString initial = canvas->text(QAccessible::Description);
    QVERIFY2(initial.contains(QStringLiteral("p, q, r")) && initial.contains(QStringLiteral("ℓ, m")),
             qPrintable(initial));
    // At the start ℓ and m meet on p, and the board names that point Ａ alone.
    QVERIFY2(!initial.contains(QStringLiteral("A'")), qPrintable(initial));

    // p dragged down: ℓ and m cut it apart, and A' is named.
    board.driver.dragFromRest({30, 275}, {30, 300});
    const QString apart = canvas->text(QAccessible::Description);
    QVERIFY2(apart.contains(QStringLiteral("A', B', C'")), qPrintable(apart));

    // The readout's rows follow while it is shown.
    QTest::keyClick(&board.form, Qt::Key_R);
    QVERIFY(canvas->text(QAccessible::Description).endsWith(board.form.readout().text()));
    QVERIFY(canvas->text(QAccessible::Description).startsWith(apart));
}

void TestAccessibility::tabFollowsReadingOrder_data()
{
    QTest::addColumn<bool>("linesFirst");
    QTest::newRow("memo mode") << false;
    // Tab through line mode's colours first: the pens must still be reached.
    QTest::newRow("line mode, then memo mode") << true;
}

namespace {

// The names of the controls that Tab visits from the canvas until it is back.
QStringList tabCycle(const Canvas *canvas)
{
    QStringList visited;
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focused = QApplication::focusWidget();
        if (focused == canvas)
            break;
        QAccessibleInterface *part = QAccessible::queryAccessibleInterface(focused);
        visited << (part ? part->text(QAccessible::Name) : QString());
    }
    return visited;
}

} // namespace

// From the canvas, which holds the focus as the board opens so that no
// control shows a focus frame, Tab goes on to the command bar, then the
// layout's controls in reading order, and back to the canvas; Space acts on
// the control that has the focus.
void TestAccessibility::tabFollowsReadingOrder()
{
    QFETCH(bool, linesFirst);
    PresentedBoard board(fullScreen());
    QVERIFY(board.ready);
    QCOMPARE(QApplication::focusWidget(), board.c().canvas);
    // A step to undo.
    board.driver.click(board.c().gridButton);
    if (linesFirst) {
        board.driver.click(board.c().linesButton);
        QVERIFY(tabCycle(board.c().canvas).contains(QStringLiteral("直線の色 黄")));
    }
    // Memo mode, where the pens take a choice.
    board.driver.click(board.c().memoButton);
    QCOMPARE(board.form.mode(), Mode::memo);

    const QStringList visited = tabCycle(board.c().canvas);
    // A control that cannot act (redo, with nothing undone; the line colours
    // out of line mode) is passed over.
    QStringList expected{
        QStringLiteral("全画面表示"), QStringLiteral("元に戻す"), QStringLiteral("長さと比"),
        QStringLiteral("方眼に合わせる"), QStringLiteral("コピー"), QStringLiteral("画像を保存…"),
        QStringLiteral("開く…"),      QStringLiteral("メニュー"),
        QStringLiteral("初期画面"),   QStringLiteral("方眼"),     QStringLiteral("直線"),
        QStringLiteral("直線 1"),     QStringLiteral("直線 2"),   QStringLiteral("直線 3"),
        QStringLiteral("直線 4"),     QStringLiteral("直線 5"),   QStringLiteral("メモ")};
    for (const QString &row : {QStringLiteral("太字"), QStringLiteral("細字")})
        for (const QString &pen : {QStringLiteral("赤"), QStringLiteral("黄"), QStringLiteral("青"),
                                   QStringLiteral("消しゴム")})
            expected << row + QLatin1Char(' ') + pen;
    // The white pens of the command bar are read with the pens.
    expected << QStringLiteral("太字 白") << QStringLiteral("細字 白") << QStringLiteral("終了");
    QCOMPARE(visited, expected);

    // Space on 方眼 hides the grid again, as a click does; an arrow key in
    // the pens' group moves to the next pen, and Space chooses it.
    while (QApplication::focusWidget() != board.c().gridButton)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(board.form.board().gridOn());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(!board.form.board().gridOn());
    while (QApplication::focusWidget() != board.c().penButtons[4])
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), board.c().penButtons[5]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(board.c().penButtons[5]->isChecked());
    QCOMPARE(board.form.board().pen().color, BoardColors::yellow);

    // Tab on to the thick white pen; Space chooses it in the yellow's place.
    QAccessibleInterface *focused = nullptr;
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        focused = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
        if (focused->text(QAccessible::Name) == QStringLiteral("太字 白"))
            break;
    }
    QCOMPARE(focused->text(QAccessible::Name), QStringLiteral("太字 白"));
    QVERIFY(!focused->state().checked);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(focused->state().checked);
    QVERIFY(!board.c().penButtons[5]->isChecked());
    QCOMPARE(board.form.board().pen().color, QColor(225, 225, 225));
    QCOMPARE(board.form.board().pen().width, 6.0);
}

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
