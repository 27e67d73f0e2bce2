/*
 * Turns a letter into a vector outline, fits it to the picture's size and wraps it in a new
 * picture object without a parent, which the caller has to place and own.
 */
#include "NamePictures.h"

#include "Fonts.h"
#include "model/Palette.h"
#include "PictureObject.h"

#include <QPainterPath>
#include <QTransform>

#include <algorithm>

namespace {

// Outline of the letter, scaled to fill the picture less a small margin and
// centred in it.
QPainterPath fittedLetter(const QString &letter, const QSizeF &size)
{
    constexpr double margin = 2;
    QPainterPath glyph;
    glyph.addText(0, 0, BoardFonts::namePicture(), letter);
    const QRectF bounds = glyph.boundingRect();
    // A blank letter has no extent to divide by.
    if (bounds.isEmpty())
        return glyph;
    // The smaller ratio fits both ways undistorted: a 10 by 20 glyph in a 24 by 24 picture gets
    // min(2, 1) = 1.
    const double scale = std::min((size.width() - 2 * margin) / bounds.width(),
                                  (size.height() - 2 * margin) / bounds.height());
    QTransform fit;
    // Points pass through these calls last to first: centred on the origin, scaled, then moved to
    // the picture's middle.
    fit.translate(size.width() / 2, size.height() / 2);
    fit.scale(scale, scale);
    fit.translate(-bounds.center().x(), -bounds.center().y());
    return fit.map(glyph);
}

} // namespace

PictureObject *makeNamePicture(const QString &letter, int width, int height)
{
    const QSizeF size(width, height);
    return new PictureObject(size, fittedLetter(letter, size), BoardColors::white,
                             BoardColors::board);
}
