#pragma once

#include "Mode.h"

#include <QPointF>
#include <Qt>

class Canvas;
class FigureDrag;

// What the pointer shows over the canvas, so that a teacher sees what a
// press would do before pressing: vertical arrows where p or q would be
// grabbed, an open hand over the top ends of ℓ and m and over the copy of m,
// a closed hand while one is held, a cross where the memo pen or a straight
// line would start, and the arrow elsewhere, also over the labels and
// pictures that take a press for themselves. It asks the same zone test as
// the press, so it never promises a grab that the press would not make.
Qt::CursorShape canvasCursor(Mode mode, const FigureDrag &drag, const Canvas &canvas,
                             QPointF position);
