// Little-endian 32-bit integers and doubles of the binary records.
#include "numeric/arecord.h"

#include <cstring>

namespace arecord {

namespace {

// Shifts take the value apart and rebuild it, so the record's byte order does not depend on the
// host's; the typed functions below convert to and from uint64_t and pass the width, at most the 8
// bytes of the buffer.
int writeBytes(FILE* f, uint64_t v, int n)
{
    unsigned char b[8];
    // Lowest byte first: 0x01020304 with n = 4 goes out as 04 03 02 01.
    for (int i = 0; i < n; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
    return static_cast<int>(fwrite(b, 1, static_cast<size_t>(n), f));
}

int readBytes(FILE* f, uint64_t* v, int n)
{
    unsigned char b[8];
    int got = static_cast<int>(fread(b, 1, static_cast<size_t>(n), f));
    // A short read leaves *v as it was, but the bytes it got are consumed from the stream.
    if (got == n) {
        uint64_t r = 0;
        for (int i = n - 1; i >= 0; --i) r = (r << 8) | b[i];
        *v = r;
    }
    return got;
}

}  // namespace

int writeInt32(FILE* f, int32_t v)
{
    return f ? writeBytes(f, static_cast<uint32_t>(v), 4) : 0;
}

int readInt32(FILE* f, int32_t* v)
{
    if (!f) return 0;
    uint64_t r = 0;
    int got = readBytes(f, &r, 4);
    if (got == 4) {
        uint32_t u = static_cast<uint32_t>(r);
        int32_t s;
        // Copying the bits brings back negative values without an out-of-range conversion:
        // 0xFFFFFFFE becomes -2.
        std::memcpy(&s, &u, 4);
        *v = s;
    }
    return got;
}

int writeDouble(FILE* f, double v)
{
    if (!f) return 0;
    uint64_t u;
    std::memcpy(&u, &v, 8);
    return writeBytes(f, u, 8);
}

int readDouble(FILE* f, double* v)
{
    if (!f) return 0;
    uint64_t u = 0;
    int got = readBytes(f, &u, 8);
    if (got == 8) std::memcpy(v, &u, 8);
    return got;
}

}  // namespace arecord
