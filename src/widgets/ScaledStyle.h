#pragma once

#include <QProxyStyle>

// The application's style with the sizes of its check box and option button
// indicators, and of the gaps beside them, enlarged by a factor; a check box's
// gap is narrow, so that the slot number fits beside the box within its 25
// pixels. The style
// draws the indicators into the rectangles that these sizes give, as
// vectors, so that an enlarged control is drawn sharp rather than scaled up.
class ScaledStyle : public QProxyStyle
{
    Q_OBJECT

public:
    ScaledStyle();

    void setScale(qreal scale) { scale_ = scale; }
    qreal scale() const { return scale_; }

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;

private:
    qreal scale_ = 1;
};
