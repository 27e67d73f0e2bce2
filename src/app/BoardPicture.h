#pragma once

#include <QImage>

class Canvas;

// The canvas as it stands (writing, grid, figure, straight lines), drawn
// afresh at twice its size, 1612 x 1260, whatever the screen and its scale:
// for the clipboard and for a file. (A recovery copy's is at its own size.)
QImage boardPicture(const Canvas &canvas, int ratio = 2);
