#pragma once

// What a press on the canvas does: drag the figure, write with the memo pen,
// or lay a straight line. Each names the tool that the router hands the
// pointer's steps to while it is on.
enum class Mode { figure, memo, lines };
