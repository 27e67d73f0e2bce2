#pragma once

#include <QImage>

class Canvas;

// The canvas as it stands (writing, grid, figure, straight lines), drawn
// afresh at twice its size, 1612 x 1260, whatever the screen and its scale:
// for the clipboard and for a file.
QImage boardPicture(const Canvas &canvas);
