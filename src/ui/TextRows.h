#pragma once

#include <QColor>
#include <QFont>
#include <QGraphicsItem>
#include <QStaticText>
#include <QString>

#include <vector>

// Rows of text on the canvas, each in a colour of its own, on no background:
// the board and whatever lies beneath show between the letters. It takes no
// pointer events, so a press over it reaches the canvas.
class TextRows : public QGraphicsItem
{
public:
    struct Row
    {
        QString text;
        QColor color;

        bool operator==(const Row &) const = default;
    };

    explicit TextRows(const QFont &font, QGraphicsItem *parent = nullptr);

    // Repaints only when a row's text or colour changed.
    void setRows(const std::vector<Row> &rows);
    const std::vector<Row> &rows() const { return rows_; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;

private:
    QFont font_;
    double rowHeight_ = 0;
    std::vector<Row> rows_;
    std::vector<QStaticText> laidOut_; // shaped once per change, not on every repaint
    QRectF bounds_;
};
