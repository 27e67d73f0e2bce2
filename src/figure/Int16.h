#pragma once

#include <cmath>
#include <cstdint>

// A signed 16-bit number: every assignment of a real number rounds to the
// nearest integer, a tie going to the even one, and saturates at the ends of
// the range instead of wrapping round.
class Int16
{
public:
    constexpr Int16() = default;
    Int16(double value) : value_(fromReal(value)) {}

    Int16 &operator=(double value)
    {
        value_ = fromReal(value);
        return *this;
    }

    constexpr operator int() const { return value_; }
    bool operator==(const Int16 &) const = default;

    static std::int16_t fromReal(double value)
    {
        if (std::isnan(value))
            return 0;
        if (value >= 32767.0)
            return 32767;
        if (value <= -32768.0)
            return -32768;
        double rounded = std::floor(value);
        const double fraction = value - rounded;
        if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0))
            rounded += 1.0;
        return static_cast<std::int16_t>(rounded);
    }

private:
    std::int16_t value_ = 0;
};
