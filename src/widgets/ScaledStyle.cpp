#include "ScaledStyle.h"

#include <QApplication>
#include <QStyleFactory>

// A style of its own kind, not the application's object, which the
// application deletes when it changes its style.
namespace {
// The slot number sits 3 pixels from its box at the layout's size; enlarged,
// the gap grows as 2 of them do, and keeps the one.
int checkBoxLabelSpacing(qreal scale)
{
    return qRound(2 * scale) + 1;
}
} // namespace

ScaledStyle::ScaledStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

int ScaledStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                             const QWidget *widget) const
{
    const int size = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
    case PM_RadioButtonLabelSpacing:
        return qRound(size * scale_);
    case PM_CheckBoxLabelSpacing:
        return checkBoxLabelSpacing(scale_);
    default:
        return size;
    }
}
