#pragma once

#include <optional>

class BoardWindow;

// How the board opens. The board reads and writes no settings, so that every
// start is the same: only its one launch option changes how it opens.
struct LaunchOptions
{
    bool fullScreen = false; // --fullscreen
};

// The options in the program's arguments, or nothing if any argument is not
// one of them.
std::optional<LaunchOptions> parseLaunchOptions(int argc, const char *const argv[]);

// The one line that tells what the arguments may be.
const char *launchUsage();

// Shows the window as the options ask.
void openBoard(BoardWindow &board, const LaunchOptions &options);
