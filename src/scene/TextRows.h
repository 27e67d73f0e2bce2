#pragma once

#include <QColor>
#include <QFont>
#include <QGraphicsItem>
#include <QHash>
#include <QImage>
#include <QString>

#include <vector>

// Rows of text on the canvas, each in a colour of its own, on no background:
// the board and whatever lies beneath show between the letters. It takes no
// pointer events, so a press over it reaches the canvas.
//
// Each letter is drawn once at the screen's own resolution and kept: at the
// sizes of a projector Qt fills large letters from their outlines on every
// repaint, which for rows that change on every move of a drag cost several
// times a repaint of the whole canvas. Copied, a changed number costs little.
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

    // Repaints only when a row's text or colour changed; true if one did.
    bool setRows(const std::vector<Row> &rows);
    const std::vector<Row> &rows() const { return rows_; }
    double rowHeight() const { return rowHeight_; }
    // How far from the rows' left edge the letter at the index stands in
    // its row; the row's width for an index past its end.
    double advanceTo(std::size_t row, qsizetype index) const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;

private:
    // A letter as painted on the device: its pixels, and where they lie from
    // the pen's position on the baseline.
    struct Letter
    {
        QImage pixels;
        QPoint offset;
    };

    double advanceOf(QChar letter) const;
    const Letter &letter(QChar letter, const QColor &color, double scale);
    void paintLetters(QPainter *painter);

    QFont font_;
    double rowHeight_ = 0;
    double ascent_ = 0;
    std::vector<Row> rows_;
    QRectF bounds_;
    mutable QHash<QChar, double> advances_;
    QHash<quint64, Letter> letters_; // by colour and letter, at lettersScale_
    double lettersScale_ = 0;
};
