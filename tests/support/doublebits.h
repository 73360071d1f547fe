// A double as its bit pattern and back, for tests that pin exact results.
#pragma once

#include <cstdint>
#include <cstring>

namespace testbits {

inline std::uint64_t bitsOf(double d)
{
    std::uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return u;
}

inline double fromBits(std::uint64_t u)
{
    double d;
    std::memcpy(&d, &u, sizeof d);
    return d;
}

}  // namespace testbits
