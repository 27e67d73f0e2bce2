#pragma once

#include "app/BoardWindow.h"
#include "model/BoardModel.h"
#include "scene/FigureView.h"
#include "scene/Readout.h"

// The figure of a window as a test reads it: its value on the board's model
// and the objects that show it on the canvas.
class ShownFigure
{
public:
    explicit ShownFigure(const BoardWindow &window) : window_(window) {}

    const FigureState &state() const { return window_.board().figure().state; }
    const FigureSnapshot &snapshot() const { return window_.board().figure(); }
    const FigureItems &items() const { return window_.figureView().items(); }
    bool measured() const { return window_.board().readout().shown; }
    const Readout &readout() const { return window_.readout(); }

private:
    const BoardWindow &window_;
};
