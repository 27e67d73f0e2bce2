#pragma once

#include <QFont>

// Fonts of the layout. Each names the face the layout was drawn with first and
// then Debian's metric-compatible IPA P face, so the named one wins wherever
// it is installed. Sizes are in pixels, so nothing depends on the screen's DPI.
namespace BoardFonts {
QFont controls();     // push buttons, option buttons, check boxes, pen-row labels
QFont seriesTitle();  // "相似と比": 24 pt bold
QFont pointLabel();   // "Ａ", "Ｂ'", ...: 21.75 pt bold
QFont namePicture();  // the italic letters ℓ, m, p, q, r
} // namespace BoardFonts
