#include "PrintColors.h"

#include "model/Palette.h"

#include <array>
#include <utility>

namespace PrintColors {

namespace {

// One page painted at a time, on the one thread that paints.
bool paintingForPaper = false;

// Each ink of the board and its colour on paper. Red, yellow and blue are
// about as dark as one another's half, so that each reads on white and in
// grey scale still differs from the black of the figure.
const std::array<std::pair<QColor, QColor>, 10> onPaper{{
    {BoardColors::board, QColor(255, 255, 255)},
    {BoardColors::white, figure},
    // The chalk a grey of its own: on paper, writing is not the figure.
    {BoardColors::chalk, QColor(110, 110, 110)},
    {BoardColors::red, QColor(175, 0, 0)},
    {BoardColors::yellow, QColor(125, 95, 0)},
    {BoardColors::blue, QColor(0, 45, 170)},
    {BoardColors::black, QColor(175, 175, 175)},
    {BoardColors::firstSegments, QColor(190, 95, 0)},
    {BoardColors::secondSegments, QColor(30, 110, 200)},
    {BoardColors::panelEdge, QColor(190, 190, 190)},
}};

// As light as the lightest pen on paper.
constexpr int lightestInk = 110;

} // namespace

QColor printed(const QColor &ink)
{
    for (const auto &[board, paper] : onPaper)
        if (ink.rgb() == board.rgb())
            return paper;
    QColor dark = ink.toHsl();
    if (dark.lightness() > lightestInk)
        dark.setHsl(dark.hslHue(), dark.hslSaturation(), lightestInk);
    return dark.toRgb();
}

Printing::Printing() : wasPrinting_(paintingForPaper)
{
    paintingForPaper = true;
}

Printing::~Printing()
{
    paintingForPaper = wasPrinting_;
}

bool printing()
{
    return paintingForPaper;
}

QColor painted(const QColor &ink)
{
    return paintingForPaper ? printed(ink) : ink;
}

} // namespace PrintColors
