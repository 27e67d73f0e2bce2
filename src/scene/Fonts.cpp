/*
 * Each call builds a new font through one helper, which asks for antialiasing whatever the face;
 * callers differ only in families, pixel size, weight and slant.
 */
#include "Fonts.h"

#include <QStringList>

namespace {

// The first two names are one face, under its Japanese and its English name, since a system may
// list it under either.
const QStringList gothic{QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                         QStringLiteral("IPAPGothic")};
const QStringList mincho{QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("MS PMincho"),
                         QStringLiteral("IPAPMincho")};

QFont fontOf(const QStringList &families, int pixelSize, bool bold)
{
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace

namespace BoardFonts {

QFont controls() { return fontOf(gothic, 12, false); }

// 24 pt at 96 dpi.
QFont seriesTitle() { return fontOf(gothic, 32, true); }

// 21.75 pt at 96 dpi.
QFont pointLabel() { return fontOf(mincho, 29, true); }

QFont namePicture()
{
    QFont font = fontOf({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                         QStringLiteral("IPAPMincho")},
                        32, false);
    // The helper has no slant parameter, so italics are set on the font it returned.
    font.setItalic(true);
    return font;
}

} // namespace BoardFonts
