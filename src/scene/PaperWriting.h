#pragma once

#include "model/MemoSegment.h"

#include <vector>

class QPainter;

// Paints the writing for paper, in canvas pixels, in its inks' print
// colours: each stroke (segments that go on from one another with the same
// pen) one path with round ends and joins, as the screen shows it, and an
// eraser's stroke the paper's white over what it erased.
void paintWritingOnPaper(QPainter &painter, const std::vector<MemoSegment> &writing);
