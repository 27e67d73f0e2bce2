#include "PresentedBoard.h"

#include "LayoutSize.h"

#include "app/Presentation.h"

#include <QGuiApplication>
#include <QInputDevice>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <cmath>

QScreen *TestScreens::named(const QString &name)
{
    for (QScreen *screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

PresentedBoard::PresentedBoard(const Showing &showing) : how(showing)
{
    QScreen *screen = TestScreens::named(how.screen);
    if (!screen) {
        qWarning("no screen %s: run with tests/screens/presentation-screens.json",
                 qPrintable(how.screen));
        return;
    }
    form.setScreen(screen);
    form.move(screen->geometry().topLeft() + QPoint(40, 30));
    form.show();
    if (!QTest::qWaitForWindowActive(&form))
        return;
    for (int i = 0; i < how.zoomSteps; ++i)
        pressKeys(QKeySequence(Qt::CTRL | Qt::Key_Plus));
    if (how.fullScreen)
        pressKeys(QKeySequence(Qt::Key_F11));
    ready = settled() && (how.smallerForCommands ? scale() < expectedScale()
                                                 : qFuzzyCompare(scale(), expectedScale()));
    if (!ready)
        qWarning("the board shows at %g, %dx%d, not as asked", scale(), form.width(),
                 form.height());
}

bool PresentedBoard::settled()
{
    // Below the layout, once the board knows a touch screen: the command strip.
    const int strip = touchScreenKnown() ? TestLayout::commandStripHeight : 0;
    const QSize layout = TestLayout::size;
    const QSize wanted = how.fullScreen
        ? form.screen()->geometry().size()
        : QSize(qRound(layout.width() * expectedScale()),
                qRound((layout.height() + strip) * expectedScale()));
    const bool sized = QTest::qWaitFor([&] { return form.size() == wanted; });
    QCoreApplication::processEvents();
    return sized;
}

bool touchScreenKnown()
{
    const auto devices = QInputDevice::devices();
    return std::any_of(devices.begin(), devices.end(), [](const QInputDevice *device) {
        return device->type() == QInputDevice::DeviceType::TouchScreen;
    });
}

qreal PresentedBoard::scale() const
{
    return form.presentation().scale();
}

qreal PresentedBoard::expectedScale() const
{
    if (how.fullScreen) {
        const QSize screen = TestScreens::named(how.screen)->geometry().size();
        return std::min(qreal(screen.width()) / TestLayout::size.width(),
                        qreal(screen.height()) / TestLayout::size.height());
    }
    return Presentation::steps[std::size_t(how.zoomSteps)];
}

QPointF PresentedBoard::expectedOrigin() const
{
    if (!how.fullScreen)
        return {0, 0};
    const QSize screen = TestScreens::named(how.screen)->geometry().size();
    const qreal s = expectedScale();
    return {(screen.width() - TestLayout::size.width() * s) / 2,
            (screen.height() - TestLayout::size.height() * s) / 2};
}

QPointF PresentedBoard::layoutCentre(const QWidget *control) const
{
    for (const ControlPlacement &placed : c().layout)
        if (placed.control == control)
            return expectedOrigin() + QRectF(placed.geometry).center() * expectedScale();
    return {-1, -1};
}

void PresentedBoard::clickControl(const QWidget *control)
{
    pointer.clickWindowAt(layoutCentre(control));
}

void PresentedBoard::pressKeys(const QKeySequence &keys)
{
    QTest::keySequence(&form, keys);
    QCoreApplication::processEvents();
}

void addScaleRows()
{
    QTest::addColumn<Showing>("showing");
    QTest::addColumn<double>("scale");
    QTest::newRow("1") << Showing{TestScreens::hd, 0, false} << 1.0;
    QTest::newRow("1.25") << Showing{TestScreens::hd, 1, false} << 1.25;
    QTest::newRow("1.5") << Showing{TestScreens::hd, 2, false} << 1.5;
    QTest::newRow("full screen 1920 x 1080")
        << Showing{TestScreens::hd, 0, true} << 1080.0 / TestLayout::size.height();
    QTest::newRow("full screen 3840 x 2160")
        << Showing{TestScreens::uhd, 0, true} << 2160.0 / TestLayout::size.height();
}

QColor canvasPixel(const QImage &canvas, QPointF at, qreal devicePixelsPerCanvasPixel)
{
    const QPoint pixel(int(std::floor(at.x() * devicePixelsPerCanvasPixel)),
                       int(std::floor(at.y() * devicePixelsPerCanvasPixel)));
    return canvas.pixelColor(pixel);
}
