/*
 * Turns the program's arguments into launch options, refusing the whole list at the first unknown
 * one, and shows the board accordingly.
 */
#include "LaunchOptions.h"

#include "BoardWindow.h"
#include "Presentation.h"

#include <string_view>

std::optional<LaunchOptions> parseLaunchOptions(int argc, const char *const argv[])
{
    LaunchOptions options;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--fullscreen")
            options.fullScreen = true;
        else
            return std::nullopt;
    }
    return options;
}

const char *launchUsage()
{
    return "usage: heikousen [--fullscreen]";
}

void openBoard(BoardWindow &board, const LaunchOptions &options)
{
    // No show() first: entering full screen shows the window itself, and a window already visible
    // would have its geometry stored for the return.
    if (options.fullScreen)
        board.presentation().enterFullScreen();
    else
        board.show();
}
