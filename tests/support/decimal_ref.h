// The table of number texts with the bits of the nearest double
// (tests/tools/decimal_ref.py writes decimal_ref_table.inc), and the check
// that runs one reader over it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <iomanip>
#include <string>

#include "tests/support/doublebits.h"

namespace decimalref {

struct Row {
    char const* text;
    std::uint64_t bits;
};

inline Row const rows[] = {
#include "tests/support/decimal_ref_table.inc"
};

inline bool plain(char const* t) { return !std::strchr(t, 'E'); }
inline bool any(char const*) { return true; }

// The text shortened for a failure line.
inline std::string shown(char const* t)
{
    std::string s(t);
    return s.size() <= 60 ? s : s.substr(0, 40) + "... (" + std::to_string(s.size()) + " characters)";
}

// Whether the sign of a zero counts: a value that holds a zero part as no
// part at all (a complex number with imaginary part 0 is a real) loses it.
enum class Zero { signedZero,
                  anyZero };

// Reads every row the reader takes (taken) and expects the exact bits; at
// most a few failures are listed, then their number. Returns the rows read.
inline int expectNearest(char const* reader, std::function<double(char const*)> const& read,
                         std::function<bool(char const*)> const& taken = any, Zero zero = Zero::signedZero)
{
    int count = 0, wrong = 0;
    for (Row const& r : rows) {
        if (!taken(r.text))
            continue;
        ++count;
        std::uint64_t const got = testbits::bitsOf(read(r.text));
        bool const zeros = zero == Zero::anyZero && testbits::fromBits(got) == 0 && testbits::fromBits(r.bits) == 0;
        if (got == r.bits || zeros)
            continue;
        if (++wrong <= 5)
            ADD_FAILURE() << std::setprecision(17) << reader << " reads " << shown(r.text) << " as "
                          << testbits::fromBits(got) << ", nearest " << testbits::fromBits(r.bits) << std::hex
                          << " (bits " << got << ", " << r.bits << ")";
    }
    EXPECT_EQ(0, wrong) << reader << ": texts read to another double, of " << count;
    return count;
}

}  // namespace decimalref
