#include "BoardFacts.h"

#include "app/BoardWindow.h"
#include "figure/Figure.h"
#include "tools/Grid.h"
#include "tools/StraightLines.h"
#include "ui/Canvas.h"
#include "ui/CanvasLine.h"
#include "ui/Captions.h"
#include "ui/PictureObject.h"
#include "ui/TextLabel.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

QString number(double v)
{
    return QString::number(v, 'g', 17);
}

QString describe(const CanvasLine *line, Facts facts)
{
    if (facts == Facts::shown && line->x1() == 1000 && line->x2() == 1000)
        return QStringLiteral("parked");
    return QStringLiteral("%1,%2 %3,%4 %5 %6")
        .arg(number(line->x1()), number(line->y1()), number(line->x2()), number(line->y2()),
             line->color().name(), line->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"));
}

QString describe(const QGraphicsItem *item)
{
    return QStringLiteral("%1,%2 %3").arg(number(item->x()), number(item->y()),
                                          item->isVisible() ? QStringLiteral("shown")
                                                            : QStringLiteral("hidden"));
}

} // namespace

QStringList boardFacts(const BoardWindow &form, Facts kept)
{
    const FigureState &s = form.figure().state();
    const FigureItems &items = form.figure().items();
    QStringList facts;
    facts << QStringLiteral("p q r %1 %2 %3").arg(number(s.pY), number(s.qY), number(s.rY));
    for (const Transversal *t : {&s.ell, &s.m})
        facts << QStringLiteral("transversal %1,%2 %3,%4 extension %5")
                     .arg(number(t->topX), number(t->topY), number(t->bottomX), number(t->bottomY))
                     .arg(t->extensionShown);
    facts << QStringLiteral("copy shift %1 shown %2 handle %3")
                 .arg(number(s.copy.shift))
                 .arg(s.copy.shown)
                 .arg(number(s.copyHandleX()));
    if (kept == Facts::all)
        facts << QStringLiteral("pivots %1 %2").arg(number(s.ellPivotX), number(s.mPivotX));
    facts << QStringLiteral("crossings %1 %2 %3 %4 %5 %6")
                 .arg(number(s.xA), number(s.xB), number(s.xC), number(s.xAd), number(s.xBd),
                      number(s.xCd));
    for (const CanvasLine *line : items.lines())
        facts << QStringLiteral("figure line ") + describe(line, kept);
    for (const PictureObject *picture : items.namePictures())
        facts << QStringLiteral("name picture ") + describe(picture);
    for (const TextLabel *label : items.pointLabels)
        facts << QStringLiteral("point label ") + describe(label);

    const Controls &c = form.controls();
    for (std::size_t i = 0; i < c.slotBoxes.size(); ++i)
        facts << QStringLiteral("slot %1: %2 box %3")
                     .arg(i + 1)
                     .arg(describe(form.lines().slotLines()[i], kept))
                     .arg(c.slotBoxes[i]->isChecked());
    if (kept == Facts::all)
        facts << QStringLiteral("lineSlot %1").arg(form.lines().lineSlot());

    int gridShown = 0;
    for (const CanvasLine *line : form.grid().horizontalLines())
        gridShown += line->isVisible();
    for (const CanvasLine *line : form.grid().verticalLines())
        gridShown += line->isVisible();
    facts << QStringLiteral("grid %1, %2 lines shown, caption bold %3")
                 .arg(form.grid().gridOn())
                 .arg(gridShown)
                 .arg(hasBoldCaption(c.gridButton));

    for (const MemoSegment &segment : c.canvas->writing())
        facts << QStringLiteral("segment %1,%2 %3,%4 width %5 %6")
                     .arg(number(segment.from.x()), number(segment.from.y()),
                          number(segment.to.x()), number(segment.to.y()), number(segment.width),
                          segment.color.name());
    return facts;
}

QString pictureDifference(const QImage &actual, const QImage &expected)
{
    if (actual.size() != expected.size())
        return QStringLiteral("sizes differ");
    int differing = 0;
    QRect where;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y)) {
                ++differing;
                where |= QRect(x, y, 1, 1);
            }
    if (differing == 0)
        return {};
    return QStringLiteral("%1 pixels differ within (%2, %3, %4 x %5)")
        .arg(differing)
        .arg(where.x())
        .arg(where.y())
        .arg(where.width())
        .arg(where.height());
}

