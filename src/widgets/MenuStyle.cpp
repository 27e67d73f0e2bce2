#include "MenuStyle.h"

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

// A style of its own kind, not the application's object, which the
// application deletes when it changes its style.
MenuStyle::MenuStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

QSize MenuStyle::sizeFromContents(ContentsType type, const QStyleOption *option,
                                  const QSize &size, const QWidget *widget) const
{
    QSize contents = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type != CT_MenuItem)
        return contents;
    const auto *entry = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (entry && entry->menuItemType != QStyleOptionMenuItem::Separator) {
        contents.setHeight(std::max(contents.height(), minimumEntryHeight_));
        // Room for one more character: at a scale's fractional font sizes the
        // text measured for the entry's width can come out narrower than the
        // text drawn, which the style then shortens in its middle.
        contents.rwidth() += entry->fontMetrics.horizontalAdvance(QChar(0x3000));
    }
    return contents;
}
