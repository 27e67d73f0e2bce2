#pragma once

#include "CommandBar.h"

#include <QRect>
#include <QSize>

#include <optional>

struct Controls;

// Where an upright layout puts the command bar: its band, and the sizes of
// its buttons there, those of the layout's controls above the canvas.
struct UprightCommands
{
    QRect band;
    CommandBar::Sizes sizes;
};

// The board on a page (or a screen) taller than wide. The canvas keeps the
// width that the board enlarged to the page's width gives it; above it the
// layout's controls stand in rows at a finger's size, in the layout's order
// and grouping (the line colours over the slot boxes, the thick pens over
// the thin ones), and below it the command bar's rows; the whole centred
// down the page. The same controls as the layout's, moved and resized.
//
// Lays the controls out so, at the scale that the page's width gives, and
// tells where the command bar goes (given the bar, so that its rows are
// measured), or returns nothing where the area is not taller than wide or
// the rows and the canvas do not fit in it at that width: the controls,
// whose fonts may have been changed to measure them, are then left for the
// layout to place.
std::optional<UprightCommands> layOutUpright(const Controls &controls, QSize area, qreal scale,
                                             CommandBar *bar);
