#pragma once

#include "Lesson.h"

#include <QByteArray>

#include <optional>

class BoardWindow;

// How the board opens: full screen or not, and with a lesson file or with
// the initial screen.
struct LaunchOptions
{
    bool fullScreen = false;  // --fullscreen
    bool recoveryCopy = true; // --no-recovery turns it off, for shared machines
    QByteArray lessonFile;    // the one argument that is not an option, as its bytes
};

// The options in the program's arguments, or nothing if any argument is not
// one of them.
std::optional<LaunchOptions> parseLaunchOptions(int argc, const char *const argv[]);

// The one line that tells what the arguments may be.
const char *launchUsage();

// The lesson of the options' file, if they name one; its failure says why
// it cannot be opened, on one line, naming the file.
ReadLesson readLaunchLesson(const LaunchOptions &options);

// Shows the window as the options ask.
void openBoard(BoardWindow &board, const LaunchOptions &options);
