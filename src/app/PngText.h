#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Text kept in a PNG file's own tEXt chunk, beside its picture. Reading
// walks the file's chunks itself, so that no length, type or checksum from
// the file is believed before it has been checked against the file.
namespace PngText {

enum class Problem {
    none,
    notPng,   // no PNG signature
    damaged,  // a chunk cut short, a checksum that fails, no end chunk
    missing,  // a whole PNG file without the keyword's text
    tooLarge, // the text is longer than asked for
};

struct Found
{
    QByteArray text;
    Problem problem = Problem::none;
};

// The PNG file with a tEXt chunk of keyword and text right after its header.
// The keyword is 1 to 79 Latin-1 letters; the text Latin-1.
QByteArray withText(const QByteArray &png, QByteArrayView keyword, QByteArrayView text);

// The first text under the keyword, if the file is whole and the text no
// longer than maxTextBytes.
Found find(QByteArrayView png, QByteArrayView keyword, qsizetype maxTextBytes);

} // namespace PngText
