#pragma once

#include <QProxyStyle>

// The application's style with menu entries at least a given height, so
// that a finger can pick one on a touch screen as surely as a mouse does.
class MenuStyle : public QProxyStyle
{
    Q_OBJECT

public:
    MenuStyle();

    void setMinimumEntryHeight(int height) { minimumEntryHeight_ = height; }
    int minimumEntryHeight() const { return minimumEntryHeight_; }

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;

private:
    int minimumEntryHeight_ = 0;
};
