#pragma once

#include "model/MemoSegment.h"
#include "scene/WritingInPieces.h"

#include <QImage>

#include <chrono>
#include <vector>

class Canvas;

// The canvas as it stands (writing, grid, figure, straight lines), drawn
// afresh at twice its size, 1612 x 1260, whatever the screen and its scale:
// for the clipboard and for a file. (A recovery copy's is at its own size.)
QImage boardPicture(const Canvas &canvas, int ratio = 2);

// The same picture, its writing drawn in pieces (a large lesson's takes
// longer than the board may leave its events waiting). The writing is the
// canvas's as it was when drawing began; the rest is drawn as it is when the
// picture is finished.
class BoardPictureDrawing
{
public:
    explicit BoardPictureDrawing(const Canvas &canvas, int ratio = 2);

    // Draws writing for about the time given; true once all of it is drawn.
    bool drawFor(std::chrono::milliseconds time);
    double drawnShare() const { return writing_.drawnShare(segments_.size()); }
    // Draws what lies over the writing; the picture is then whole.
    QImage finish();

private:
    const Canvas &canvas_;
    int ratio_;
    std::vector<MemoSegment> segments_;
    WritingInPieces writing_;
};
