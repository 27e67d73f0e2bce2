#pragma once

// What a press on the canvas does: drag the figure, write with the memo pen,
// or lay a straight line.
enum class Mode { figure, memo, lines };
