#include "ShownColors.h"

#include "model/Palette.h"

namespace ShownColors {

namespace {

// One board to a program: what its screen shows is the program's.
bool universalShown = false;

} // namespace

void setUniversal(bool universal)
{
    universalShown = universal;
}

bool universal()
{
    return universalShown;
}

QColor shown(const QColor &ink)
{
    if (!universalShown)
        return ink;
    if (ink == BoardColors::red)
        return universalRed;
    if (ink == BoardColors::blue)
        return universalBlue;
    return ink;
}

} // namespace ShownColors
