#pragma once

#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QPointer>
#include <QSizeF>

// The whole page around the board window: the window at its own fixed size,
// scaled uniformly to fit the page and centred, with bands in the window's
// colour beside it. Qt maps every pointer event through the same scale, so
// the board sees its own coordinates at any page size.
class PageFrame : public QGraphicsView
{
public:
    explicit PageFrame(QWidget &board);
    ~PageFrame() override;

    // The largest scale at which the board fits the page.
    static double fitScale(QSizeF page, QSizeF board);

protected:
    void resizeEvent(QResizeEvent *event) override;
    // The board takes no wheel; the frame must not scroll by a rounding pixel.
    void wheelEvent(QWheelEvent *event) override;

private:
    void fitBoard();

    // Gone with the board: a proxy deletes itself when its widget is deleted.
    QPointer<QGraphicsProxyWidget> board_;
};
