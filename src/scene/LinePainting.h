#pragma once

#include <QLineF>
#include <QPen>

class QPainter;

// How a line on the canvas looks: its ends, its width in canvas pixels, a
// solid or dotted style, and the pen it is stroked with, in the colour its
// ink shows in.
struct LineLook
{
    enum class Style { Solid, Dotted };

    QLineF ends;
    int width = 1;
    Style style = Style::Solid;
    QPen pen;     // round-capped where the line has round ends
    QPen flatPen; // the same with flat caps, for the stroke between the dots

    bool hasRoundEnds() const { return width > 1 && style == Style::Solid; }
};

// The pen a line of that width and style is stroked with.
QPen linePen(const QColor &shown, int width, LineLook::Style style);

// Paints the line as the board has always drawn it: smoothed where wide,
// on whole device pixels along the axes.
void paintLine(QPainter &painter, const LineLook &look);
// Paints the line for paper, in the ink given: one stroke, its round ends
// and its dots the pen's own, which a printer draws at its own resolution.
void paintLineOnPaper(QPainter &painter, const LineLook &look, const QColor &ink);
