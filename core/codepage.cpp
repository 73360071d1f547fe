// UTF-16 units into the code page's bytes, one character at a time.
#include "core/codepage.h"

#include <cstdio>

namespace codepage {

namespace {

// Turns UTF-16 units into code points and, in fromUtf16, those into bytes through byteOf. To find
// a pair, fromUtf16 looks one unit ahead; TUnitJoiner carries the first half in high between calls
// instead.
bool isHigh(unsigned unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLow(unsigned unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The pair D83D, DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
unsigned joined(unsigned high, unsigned low) { return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00); }

}  // namespace

bool fromUtf16(char16_t const* units, std::size_t n, std::string& text, unsigned& refused)
{
    text.clear();
    refused = 0;
    std::string out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        unsigned code = units[i];
        if (isHigh(code) && i + 1 < n && isLow(units[i + 1]))
            code = joined(code, units[++i]);
        char byte;
        if (!byteOf(code, byte)) {
            refused = code;
            return false;
        }
        out += byte;
    }
    text.swap(out);
    return true;
}

int TUnitJoiner::take(char16_t unit, unsigned codes[2])
{
    int n = 0;
    if (high && isLow(unit)) {
        codes[n++] = joined(high, unit);
        high = 0;
        return n;
    }
    // The waiting half goes out first, as itself: D83D then 0041 gives both codes, while D83D then
    // D83D gives one and keeps the second waiting.
    if (high)
        codes[n++] = high;
    high = 0;
    if (isHigh(unit))
        high = unit;
    else
        codes[n++] = unit;
    return n;
}

std::string codeName(unsigned code)
{
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", code);
    return name;
}

}  // namespace codepage
