// The stack's record block: "STACK" and a NUL, an int32 count, then one
// value record per value, the deepest first (all little-endian).
#include <cstring>
#include <vector>

#include "engine/atomstack.h"
#include "numeric/arecord.h"

namespace {

char const header[6] = {'S', 'T', 'A', 'C', 'K', '\0'};

// The smallest value record: its three int32 fields and the valid flag.
long const minrecord = 13;

// The bytes left behind the stream's position; -1 when it cannot be told.
long remaining(FILE* f)
{
    long const here = std::ftell(f);
    if (here < 0 || std::fseek(f, 0, SEEK_END) != 0)
        return -1;
    long const end = std::ftell(f);
    if (std::fseek(f, here, SEEK_SET) != 0 || end < here)
        return -1;
    return end - here;
}

}  // namespace

bool atomstack::save(FILE* file) const
{
    if (!file)
        return false;
    if (std::fwrite(header, 1, sizeof header, file) != sizeof header)
        return false;
    if (arecord::writeInt32(file, static_cast<int32_t>(count())) != 4)
        return false;
    for (slot const& value : slots_)
        if (!value->save(file))
            return false;
    // A short block sits in the stream's buffer: only the flush tells a full disk.
    return std::fflush(file) == 0 && std::ferror(file) == 0;
}

bool atomstack::load(FILE* file)
{
    if (!file)
        return false;
    char text[sizeof header];
    int32_t n = 0;
    if (std::fread(text, 1, sizeof text, file) != sizeof text ||
        std::memcmp(text, header, sizeof header) != 0)
        return false;
    if (arecord::readInt32(file, &n) != 4 || n < 0 || n > capacity_ - count())
        return false;
    long const left = remaining(file);
    if (left >= 0 && n > left / minrecord)
        return false;

    // The records are read aside: a damaged block pushes nothing.
    std::vector<atom> values;
    for (int32_t i = 0; i < n; ++i) {
        // Kinds without a format byte come back in the format they are
        // built with.
        atom value(0, aifDec);
        if (!value.load(file))
            return false;
        values.push_back(value);
    }
    for (atom const& value : values)
        push(value);
    return true;
}
