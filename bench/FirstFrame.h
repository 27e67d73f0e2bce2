#pragma once

class QWidget;

// Shows the window and runs the event loop until the window's first frame
// has been painted and sent to the screen, then returns the loop's exit code
// (3 if no frame came within 5 s). Both start-up programs end this way, so
// that they differ only in the window they open.
int showUntilFirstFrame(QWidget &window);
