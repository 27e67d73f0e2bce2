#pragma once

#include <QColor>

// How the board's inks print: on white paper, for a school's printer and
// its toner. The board's green is the paper, the chalk and the figure are
// black, the pens are dark inks that stay apart in grey scale, the grid is
// light grey, and the readout's two colours are a brown and a blue that a
// black line beside them does not swallow. The screen keeps its own
// colours: only a page being painted changes.
namespace PrintColors {

// The figure and the chalk on paper.
inline const QColor figure{0, 0, 0};

// The colour that an ink prints in. An ink the table does not know prints
// no lighter than a pen, so that nothing vanishes on the paper.
QColor printed(const QColor &ink);

// While one lives, the canvas's items paint for paper: every ink in its
// print colour, and lines, letters and pictures as outlines rather than
// from the pixels that they keep for the screen. A page is painted in one
// go, with no event between, so that the screen never paints meanwhile.
class Printing
{
public:
    Printing();
    ~Printing();
    Printing(const Printing &) = delete;
    Printing &operator=(const Printing &) = delete;

private:
    bool wasPrinting_;
};

bool printing();
// The colour an ink is painted in by an item that shows it on the screen as
// it is: its print colour while printing.
QColor painted(const QColor &ink);

} // namespace PrintColors
