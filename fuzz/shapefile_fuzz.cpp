// Covers: core/shapefile.cpp
// The saved window shape's file (kqcalc.rgn): any bytes give a refusal or a
// shape whose region lies inside its picture; a shape read is the file's
// front written back byte for byte, and reads again the same.
#include <cstdint>
#include <cstring>
#include <string>

#include "core/shapefile.h"
#include "fuzz/fuzz_support.h"

namespace {

bool same(TShapeFile const& a, TShapeFile const& b)
{
    return a.region == b.region && a.path == b.path && a.size == b.size && a.time == b.time &&
           a.width == b.width && a.height == b.height && a.count == b.count && a.sum == b.sum;
}

std::int32_t edge(TShapeFile const& s, std::size_t at)
{
    std::int32_t v;
    std::memcpy(&v, &s.region[at], sizeof v);
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    TShapeFile shape;
    bool const read = ReadShapeFile(data, size, shape);
    TShapeFile again;
    if (ReadShapeFile(data, size, again) != read || (read && !same(shape, again))) fuzz::fail("second read differs");
    if (!read) return 0;
    if (shape.region.size() < 32 + 16 * std::size_t(shape.count) || shape.count == 0)
        fuzz::fail("a region without its rectangles");
    if (shape.sum != ShapeChecksum(shape.region)) fuzz::fail("checksum not the data's");
    for (std::size_t i = 0; i < shape.count; ++i) {
        std::size_t const at = 32 + 16 * i;
        std::int32_t l = edge(shape, at), t = edge(shape, at + 4), r = edge(shape, at + 8), b = edge(shape, at + 12);
        if (l < 0 || t < 0 || r > shape.width || b > shape.height || l >= r || t >= b)
            fuzz::fail("a rectangle outside the picture or empty");
    }
    std::string const bytes = ShapeFileBytes(shape);
    if (bytes.size() > size || std::memcmp(bytes.data(), data, bytes.size()) != 0)
        fuzz::fail("the shape written back is not the file's front");
    TShapeFile back;
    if (!ReadShapeFile(reinterpret_cast<unsigned char const*>(bytes.data()), bytes.size(), back) || !same(shape, back))
        fuzz::fail("the shape written back reads differently");
    return 0;
}
