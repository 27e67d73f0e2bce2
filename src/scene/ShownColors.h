#pragma once

#include <QColor>

// How the board's inks show on the screen and in its picture: as they are,
// or in colours that every pupil can see on the green board. Red (255, 0, 0)
// and blue (0, 0, 255) have contrasts of 1.3 : 1 and 1.7 : 1 against it, and
// red nearly vanishes for a red-green colour deficiency; in their place the
// universal colours have at least 3.1 : 1, and red, yellow and blue stay apart
// under simulated protanopia and deuteranopia. White, yellow, black and the
// board show as they are. The board keeps and undoes its inks as they are:
// only what is painted changes.
namespace ShownColors {

inline const QColor universalRed{255, 185, 180};
inline const QColor universalBlue{120, 215, 255};

void setUniversal(bool universal);
bool universal();
// The colour that an ink is painted in.
QColor shown(const QColor &ink);

} // namespace ShownColors
