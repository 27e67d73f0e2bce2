#pragma once

#include <QString>

class PictureObject;

// The picture of a line's name: an italic white letter on the board green,
// fitted into a picture of the given size.
PictureObject *makeNamePicture(const QString &letter, int width, int height);
