#pragma once

#include "model/BoardState.h"

#include "scene/DrawingLayer.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// What a lesson file keeps of the board: the figure, the straight lines and
// their boxes, the grid and the writing, as segments. Not the mode, the pen
// or the readout, which every opening starts without, nor the length that
// the readout asks for, a way of showing it.
struct Lesson
{
    BoardState board;
    std::vector<MemoSegment> writing;
};

// The bounds of a lesson that the board reads, so that no file can make it
// take memory or time without end.
namespace LessonBounds {
inline constexpr qsizetype textBytes = 8 * 1024 * 1024;
inline constexpr std::size_t segments = 200'000;
// How far from the canvas any number of the board may lie, in canvas pixels:
// much further than any drag can take a line.
inline constexpr double reach = 1'000'000;
} // namespace LessonBounds

// The lesson as the text a file keeps: JSON of a versioned format, its
// numbers written so that they read back to the last bit.
QByteArray lessonText(const Lesson &lesson);

struct ReadLesson
{
    std::optional<Lesson> lesson;
    QString failure; // what is wrong with the text, for the teacher
};

// What the teacher is told of a lesson's text longer than its bound.
QString lessonTextTooLarge();

// The lesson the text describes, every number checked: finite and within
// the board's reach, each count within its bound.
ReadLesson readLessonText(QByteArrayView text);
