#include "PresentedBoard.h"

#include "LayoutSize.h"

#include "app/Presentation.h"
#include "figure/Figure.h"
#include "figure/FigureDrag.h"
#include "tools/Grid.h"
#include "tools/MemoPen.h"
#include "tools/StraightLines.h"
#include "ui/Canvas.h"
#include "ui/CanvasLine.h"
#include "ui/Captions.h"
#include "ui/PictureObject.h"

#include <QAbstractButton>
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

namespace {

void addLine(BoardValues &values, const QString &name, const CanvasLine *line)
{
    values.emplace_back(name + QStringLiteral(" x1"), line->x1());
    values.emplace_back(name + QStringLiteral(" y1"), line->y1());
    values.emplace_back(name + QStringLiteral(" x2"), line->x2());
    values.emplace_back(name + QStringLiteral(" y2"), line->y2());
    values.emplace_back(name + QStringLiteral(" colour"), line->color().rgba());
    values.emplace_back(name + QStringLiteral(" shown"), line->isVisible());
}

} // namespace

BoardValues boardValues(const BoardWindow &form)
{
    BoardValues v;
    const FigureState &s = form.figure().state();
    const auto add = [&v](const char *name, double value) {
        v.emplace_back(QString::fromUtf8(name), value);
    };
    add("mode", int(form.mode()));
    add("dragMode", int(form.drag().dragMode()));
    add("lastX", form.lastPointer().lastX);
    add("lastY", form.lastPointer().lastY);
    add("pY", s.pY);
    add("qY", s.qY);
    add("rY", s.rY);
    for (const auto &[name, t] : {std::pair("ell", &s.ell), std::pair("m", &s.m)}) {
        const QString n = QString::fromUtf8(name);
        v.emplace_back(n + QStringLiteral(" topX"), t->topX);
        v.emplace_back(n + QStringLiteral(" bottomX"), t->bottomX);
        v.emplace_back(n + QStringLiteral(" extension"), t->extensionShown);
    }
    add("copy shift", s.copy.shift);
    add("copy shown", s.copy.shown);
    add("ellPivotX", s.ellPivotX);
    add("mPivotX", s.mPivotX);
    add("xA", s.xA);
    add("xB", s.xB);
    add("xC", s.xC);
    add("xAd", s.xAd);
    add("xBd", s.xBd);
    add("xCd", s.xCd);
    const FigureItems &items = form.figure().items();
    for (std::size_t i = 0; i < items.lines().size(); ++i)
        addLine(v, QStringLiteral("figure line %1").arg(i), items.lines()[i]);
    for (std::size_t i = 0; i < items.namePictures().size(); ++i) {
        v.emplace_back(QStringLiteral("name picture %1 left").arg(i), items.namePictures()[i]->x());
        v.emplace_back(QStringLiteral("name picture %1 top").arg(i), items.namePictures()[i]->y());
    }
    add("grid", form.grid().gridOn());
    add("penDown", form.memo().penDown());
    add("pen colour", form.memo().penColor().rgba());
    add("drawing width", form.controls().canvas->drawingWidth());
    add("lineSlot", form.lines().lineSlot());
    add("lineDrawing", form.lines().lineDrawing());
    add("line colour", form.lines().lineColor().rgba());
    for (std::size_t i = 0; i < form.lines().slotLines().size(); ++i)
        addLine(v, QStringLiteral("slot line %1").arg(i), form.lines().slotLines()[i]);
    const Controls &c = form.controls();
    for (const ControlPlacement &placed : c.layout)
        if (const auto *button = qobject_cast<const QAbstractButton *>(placed.control)) {
            v.emplace_back(button->text() + QStringLiteral(" checked"), button->isChecked());
            v.emplace_back(button->text() + QStringLiteral(" enabled"), button->isEnabled());
            v.emplace_back(button->text() + QStringLiteral(" bold"), hasBoldCaption(button));
        }
    const auto &writing = c.canvas->writing();
    add("segments", double(writing.size()));
    for (std::size_t i = 0; i < writing.size(); ++i) {
        const MemoSegment &m = writing[i];
        for (double value : {m.from.x(), m.from.y(), m.to.x(), m.to.y(), m.width,
                             double(m.color.rgba())})
            v.emplace_back(QStringLiteral("segment %1").arg(i), value);
    }
    return v;
}

QString differences(const BoardValues &actual, const BoardValues &expected, double tolerance)
{
    QStringList lines;
    if (actual.size() != expected.size())
        lines << QStringLiteral("%1 values, expected %2").arg(actual.size()).arg(expected.size());
    for (std::size_t i = 0; i < actual.size() && i < expected.size(); ++i)
        if (!(std::abs(actual[i].second - expected[i].second) <= tolerance))
            lines << QStringLiteral("%1: %2, expected %3")
                         .arg(actual[i].first)
                         .arg(actual[i].second, 0, 'g', 17)
                         .arg(expected[i].second, 0, 'g', 17);
    return lines.join(QLatin1Char('\n'));
}

QColor canvasPixel(const QImage &canvas, QPointF at, qreal devicePixelsPerCanvasPixel)
{
    const QPoint pixel(int(std::floor(at.x() * devicePixelsPerCanvasPixel)),
                       int(std::floor(at.y() * devicePixelsPerCanvasPixel)));
    return canvas.pixelColor(pixel);
}
