/*
 * Joins a picture and a lesson's text into one PNG file, and gets the lesson back out of such a
 * file. The ways of reading, by path, by name bytes or from the teacher's choice, all end in
 * `read`, which finds the text in the PNG and passes it to the lesson's parser. Each failure comes
 * back as a sentence for the teacher in place of the lesson.
 */
#include "LessonFile.h"

#include "PngText.h"

#include "platform/OpenDialogs.h"
#include "platform/RegularFile.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>

namespace {

constexpr QByteArrayView keyword("heikousen lesson");

QString tooLarge()
{
    return QStringLiteral("ファイルが大きすぎます（%1 MB まで）。")
        .arg(LessonFile::largestFile / (1024 * 1024));
}

} // namespace

namespace LessonFile {

QByteArray picture(const QImage &picture, const Lesson &lesson, bool *fits)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // A picture that cannot be encoded gives an empty result, and `fits` keeps the value it had.
    if (!QImageWriter(&buffer, "png").write(picture))
        return {};
    buffer.close();
    const QByteArray text = lessonText(lesson);
    // These are the bounds that reading applies, so a lesson put into a file is not refused later
    // for its size.
    const bool inside = text.size() <= LessonBounds::textBytes
        && lesson.writing.size() <= LessonBounds::segments;
    if (fits)
        *fits = inside;
    return inside ? PngText::withText(png, keyword, text) : png;
}

ReadLesson read(QByteArrayView file)
{
    if (file.size() > largestFile)
        return {std::nullopt, tooLarge()};
    const PngText::Found found = PngText::find(file, keyword, LessonBounds::textBytes);
    switch (found.problem) {
    case PngText::Problem::none:
        return readLessonText(found.text);
    case PngText::Problem::notPng:
        return {std::nullopt, QStringLiteral("PNG 形式の画像ではありません。")};
    case PngText::Problem::damaged:
        return {std::nullopt, QStringLiteral("ファイルが壊れているか、途中で切れています。")};
    case PngText::Problem::missing:
        return {std::nullopt, QStringLiteral("この画像には板書の情報がありません")};
    // Leaves the switch for the return below it, which names the text's bound rather than the
    // file's.
    case PngText::Problem::tooLarge:
        break;
    }
    return {std::nullopt, lessonTextTooLarge()};
}

ReadLesson readFile(const QString &path)
{
    return readNamedFile(QFile::encodeName(path));
}

ReadLesson readNamedFile(const QByteArray &path)
{
    const ReadBytes file = readRegularFile(path, largestFile);
    if (!file.failure.isEmpty())
        return {std::nullopt, file.failure};
    // One byte more than the bound tells a file that is too large.
    if (file.bytes.size() > largestFile)
        return {std::nullopt, tooLarge()};
    return read(file.bytes);
}

ReadLesson readChosen(const ChosenFile &file)
{
    return file.path.isEmpty() ? read(file.content) : readNamedFile(fileNameBytes(file.path));
}

} // namespace LessonFile
