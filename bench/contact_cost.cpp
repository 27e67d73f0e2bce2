// Touch and pen moves against the mouse's: one move of a finger or a pen on
// the real window, handled and then painted, beside the same move by mouse
// in the same run, for two kinds of move (a swing of the top of ℓ, a memo
// segment). Each pair reaches the window at the same level: fingers and the
// mouse through Qt's window-system path, as a screen's events arrive; the pen
// and the mouse as events sent to the canvas, as Qt's window hands them on.
// A finger or pen move must cost at most 10 % more than the mouse's.

#include "BenchMain.h"
#include "MedianSummary.h"

#include "app/BoardWindow.h"
#include "scene/Canvas.h"

#include <QApplication>
#include <QPushButton>
#include <QTabletEvent>
#include <QTest>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

constexpr double maxRatio = 1.10;

enum class Device { mouseToWindow, finger, mouseToCanvas, pen };
enum class Kind { swingOfEll, memoSegment };

// A fresh board, shown and painted, with the pointer resting at `at`.
struct Board
{
    BoardWindow form;
    QWidget *viewport = form.controls().canvas->viewport();
    QWindow *window = nullptr;
    QPointF viewportInWindow, viewportOnScreen;
    const QPointingDevice *touchScreen = QTest::createTouchDevice();
    const QPointingDevice *pen = new QPointingDevice(
        QStringLiteral("bench pen"), 77, QInputDevice::DeviceType::Stylus,
        QPointingDevice::PointerType::Pen,
        QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3, QString(),
        QPointingDeviceUniqueId::fromNumericId(77), &form);
    int timestamp = 0;

    explicit Board(Kind kind)
    {
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            std::fprintf(stderr, "the board's window was never exposed\n");
        window = form.windowHandle();
        viewportInWindow = viewport->mapTo(&form, QPointF(0, 0));
        viewportOnScreen = viewport->mapToGlobal(QPointF(0, 0));
        if (kind == Kind::memoSegment)
            form.controls().memoButton->click();
        settle();
    }

    static void settle() { QCoreApplication::sendPostedEvents(); }

    void mouseToWindow(QEvent::Type type, QPointF at, Qt::MouseButtons held)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        qt_handleMouseEvent(window, viewportInWindow + at, viewportOnScreen + at, held, button, type,
                            Qt::NoModifier, ++timestamp);
    }
    void finger(QEventPoint::State state, QPointF at)
    {
        qt_handleTouchEventv2(window, touchScreen,
                              {QEventPoint(0, state, viewportInWindow + at, viewportOnScreen + at)});
    }
    void mouseToCanvas(QEvent::Type type, QPointF at, Qt::MouseButtons held)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, viewportInWindow + at, viewportOnScreen + at, button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
    void penTo(QEvent::Type type, QPointF at, Qt::MouseButtons held)
    {
        const Qt::MouseButton button = type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton;
        QTabletEvent event(type, pen, at, viewportOnScreen + at, 0.5, 0, 0, 0, 0, 0,
                           Qt::NoModifier, button, held);
        QApplication::sendEvent(viewport, &event);
    }

    // Rest at `at`, then touch down there.
    void pressAt(Device device, QPointF at)
    {
        switch (device) {
        case Device::mouseToWindow:
            mouseToWindow(QEvent::MouseMove, at, Qt::NoButton);
            mouseToWindow(QEvent::MouseButtonPress, at, Qt::LeftButton);
            break;
        case Device::finger:
            finger(QEventPoint::State::Pressed, at);
            break;
        case Device::mouseToCanvas:
            mouseToCanvas(QEvent::MouseMove, at, Qt::NoButton);
            mouseToCanvas(QEvent::MouseButtonPress, at, Qt::LeftButton);
            break;
        case Device::pen:
            penTo(QEvent::TabletMove, at, Qt::NoButton);
            penTo(QEvent::TabletPress, at, Qt::LeftButton);
            break;
        }
        settle();
    }
    void moveTo(Device device, QPointF at)
    {
        switch (device) {
        case Device::mouseToWindow:
            mouseToWindow(QEvent::MouseMove, at, Qt::LeftButton);
            break;
        case Device::finger:
            finger(QEventPoint::State::Updated, at);
            break;
        case Device::mouseToCanvas:
            mouseToCanvas(QEvent::MouseMove, at, Qt::LeftButton);
            break;
        case Device::pen:
            penTo(QEvent::TabletMove, at, Qt::LeftButton);
            break;
        }
    }
};

// Held down, moves back and forth between a and b, one event per iteration,
// each painted at once.
void moves(benchmark::State &state, Device device, Kind kind)
{
    Board board(kind);
    // The top of ℓ swung 4 pixels; a 10-pixel memo segment.
    const QPointF a = kind == Kind::swingOfEll ? QPointF(400, 125) : QPointF(300, 450);
    const QPointF b = kind == Kind::swingOfEll ? QPointF(404, 125) : QPointF(308, 456);
    board.pressAt(device, a);
    bool atB = false;
    for (auto _ : state) {
        atB = !atB;
        board.moveTo(device, atB ? b : a);
        Board::settle();
    }
}

#define CONTACT_BENCHMARK(name, device, kind)                                                     \
    BENCHMARK_CAPTURE(moves, name, Device::device, Kind::kind)->Unit(benchmark::kMicrosecond)

CONTACT_BENCHMARK(swingOfEll_mouseToWindow, mouseToWindow, swingOfEll);
CONTACT_BENCHMARK(swingOfEll_finger, finger, swingOfEll);
CONTACT_BENCHMARK(swingOfEll_mouseToCanvas, mouseToCanvas, swingOfEll);
CONTACT_BENCHMARK(swingOfEll_pen, pen, swingOfEll);
CONTACT_BENCHMARK(memoSegment_mouseToWindow, mouseToWindow, memoSegment);
CONTACT_BENCHMARK(memoSegment_finger, finger, memoSegment);
CONTACT_BENCHMARK(memoSegment_mouseToCanvas, mouseToCanvas, memoSegment);
CONTACT_BENCHMARK(memoSegment_pen, pen, memoSegment);

// Each finger or pen figure with the mouse's that it is held to.
struct Pair
{
    const char *what;
    const char *contact;
    const char *mouse;
};

const std::vector<Pair> pairs{
    {"finger move, drag top of l", "moves/swingOfEll_finger", "moves/swingOfEll_mouseToWindow"},
    {"pen move, drag top of l", "moves/swingOfEll_pen", "moves/swingOfEll_mouseToCanvas"},
    {"finger move, memo segment", "moves/memoSegment_finger", "moves/memoSegment_mouseToWindow"},
    {"pen move, memo segment", "moves/memoSegment_pen", "moves/memoSegment_mouseToCanvas"},
};

// Each pair's medians against the target, in a table.
class Summary : public MedianSummary
{
public:
    bool printTable() const override
    {
        bool allMet = true;
        std::printf("\nMedians over the repetitions; each event is one move, handled and painted.\n"
                    "Fingers and their mouse through Qt's window-system path; the pen and its "
                    "mouse sent to the canvas.\n\n");
        std::printf("%-28s %10s %10s %8s  %-14s %s\n", "figure", "ms/event", "mouse ms", "x mouse",
                    "target", "");
        for (const Pair &p : pairs) {
            const Median *contact = find(p.contact);
            const Median *mouse = find(p.mouse);
            if (!contact || !mouse)
                continue;
            const double ratio = contact->ms / mouse->ms;
            const bool met = ratio <= maxRatio;
            allMet = allMet && met;
            std::printf("%-28s %10.4f %10.4f %8.3f  <= %.2f x mouse %s\n", p.what, contact->ms,
                        mouse->ms, ratio, maxRatio, met ? "ok" : "MISSED");
        }
        return allMet;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    usePlatformUnlessSet();
    QApplication app(argc, argv);

    if (!initializeBenchmarks(argc, argv))
        return 2;

    Summary summary;
    return runBenchmarks(summary) ? 0 : 1;
}
