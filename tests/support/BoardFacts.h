#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

class BoardWindow;

enum class Facts {
    all,
    // Leaves out what the board keeps but never shows: the colour and the
    // heights of lines parked outside the canvas, the slot of the next
    // line, which only line mode reads, and the points that ℓ and m turn
    // about, which a grab of a top end measures again before any use.
    shown,
};

// Everything that makes up the board but its mode and its chosen pen and
// colour, read from the objects on the canvas and the controls, one entry
// each, so that a failed comparison names what differs: the figure's numbers
// and objects, the straight lines and their boxes, the slot of the next
// line, the grid and every memo segment.
QStringList boardFacts(const BoardWindow &form, Facts facts = Facts::all);

// Where two pictures differ, as a sentence; empty when they are the same.
QString pictureDifference(const QImage &actual, const QImage &expected);
