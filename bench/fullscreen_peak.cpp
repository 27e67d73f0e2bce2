// The board as main() starts it, with 10,000 memo segments written through
// the memo pen, then full screen, a drag and some more writing there, ended
// at the frame after that. Its peak memory is measured against the board's
// own start-up (scripts/bench.sh).
#include "BoardDriver.h"

#include "app/BoardApplication.h"
#include "app/BoardWindow.h"
#include "app/Presentation.h"
#include "scene/Canvas.h"

#include <QPaintEvent>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <cstdio>

namespace {

// Runs events until the canvas has been painted all over at its present size.
bool untilFullFrame(QWidget *viewport)
{
    struct Watch : QObject
    {
        QWidget *viewport;
        bool seen = false;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint &&
                static_cast<QPaintEvent *>(event)->region().contains(viewport->rect()))
                seen = true;
            return false;
        }
    } watch;
    watch.viewport = viewport;
    viewport->installEventFilter(&watch);
    viewport->update();
    const bool painted = QTest::qWaitFor([&] { return watch.seen; }, 5000);
    viewport->removeEventFilter(&watch);
    return painted;
}

void write(BoardDriver &driver, int segments, double top)
{
    for (int stroke = 0, n = 0; n < segments; ++stroke) {
        const double y = top + (stroke * 37) % 590;
        driver.move({10, y});
        driver.press({10, y});
        for (int i = 1; i <= 100 && n < segments; ++i, ++n)
            driver.move({10 + 7.8 * i, y + 15 * std::sin(i * 0.3)});
        driver.release({790, y});
    }
}

} // namespace

int main(int, char *argv[])
{
    BoardApplication app(argv[0]);
    BoardWindow board;
    board.show();
    if (!QTest::qWaitForWindowExposed(&board))
        return 3;
    BoardDriver driver(board);
    const Controls &c = board.controls();
    c.memoButton->click();
    write(driver, 10000, 20);
    c.memoButton->click();

    board.presentation().enterFullScreen();
    if (!untilFullFrame(c.canvas->viewport()))
        return 3;
    driver.move({400, 125});
    driver.drag({400, 125}, {480, 125}, 20);
    c.memoButton->click();
    write(driver, 500, 40);
    if (!untilFullFrame(c.canvas->viewport()))
        return 3;
    std::printf("full screen at %.3f with %zu segments\n", board.presentation().scale(),
                c.canvas->writing().size());
    return 0;
}
