#include "BoardDriver.h"

#include "app/Controls.h"
#include "app/BoardWindow.h"
#include "ui/Canvas.h"
#include "ui/OptionButton.h"
#include "ui/Palette.h"

#include <QPushButton>
#include <QScreen>
#include <QTest>

// What reaches the screen after the event loop has run, as opposed to a fresh
// rendering: on the offscreen platform a screen grab reads the window's
// backing store, which holds only what was repainted. Writing changes the
// drawing layer beneath the objects, so nothing but an explicit repaint of
// the changed area makes it show.
class TestScreenUpdates : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void strokeShowsAtOnce_data();
    void strokeShowsAtOnce();
    void resetWipesWritingFromScreen();

private:
    QImage screenCanvas() const;

    BoardWindow *form_ = nullptr;
};

void TestScreenUpdates::init()
{
    form_ = new BoardWindow;
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    QCoreApplication::processEvents();
}

void TestScreenUpdates::cleanup()
{
    delete form_;
    form_ = nullptr;
}

QImage TestScreenUpdates::screenCanvas() const
{
    QCoreApplication::processEvents();
    const Canvas *canvas = form_->controls().canvas;
    const QPoint origin = canvas->mapTo(form_, QPoint(0, 0));
    return form_->screen()
        ->grabWindow(form_->winId(), origin.x(), origin.y(), Canvas::width, Canvas::height)
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

void TestScreenUpdates::strokeShowsAtOnce_data()
{
    QTest::addColumn<int>("pen");
    QTest::addColumn<QColor>("ink");
    QTest::newRow("thin red") << 0 << BoardColors::red;
    QTest::newRow("thick blue") << 6 << BoardColors::blue;
}

void TestScreenUpdates::strokeShowsAtOnce()
{
    QFETCH(int, pen);
    QFETCH(QColor, ink);
    const Controls &c = form_->controls();
    BoardDriver board(*form_);
    c.memoButton->click();
    c.penButtons[static_cast<std::size_t>(pen)]->click();
    // Away from every figure object, so that no other repaint covers it.
    board.drag({550, 560}, {700, 560}, 6);

    const QImage shown = screenCanvas();
    QVERIFY(countPixels(shown, QRect(560, 555, 130, 10), ink) > 100);
}

void TestScreenUpdates::resetWipesWritingFromScreen()
{
    const Controls &c = form_->controls();
    BoardDriver board(*form_);
    c.memoButton->click();
    board.drag({550, 560}, {700, 560}, 6);
    QVERIFY(countPixels(screenCanvas(), QRect(560, 555, 130, 10), BoardColors::red) > 100);

    c.resetButton->click();
    QCOMPARE(countPixels(screenCanvas(), QRect(540, 540, 180, 40), BoardColors::red), 0);
}

QTEST_MAIN(TestScreenUpdates)
#include "test_screen_updates.moc"
