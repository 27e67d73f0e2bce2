#pragma once

#include <optional>

// One of the four lengths that the theorem compares.
enum class Segment { ab, bc, aPrimeBPrime, bPrimeCPrime };

// The readout as an exercise: one length asked for, shown as "x" while the
// others stay shown, until the answer is shown too.
struct LengthToFind
{
    std::optional<Segment> asked; // none: every length shows, as usual
    bool answerShown = false;

    bool operator==(const LengthToFind &) const = default;
};
