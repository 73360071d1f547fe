// The saved window shape's file: reading its parts from the bytes and
// checking the region against the picture; writing them back.
#include "core/shapefile.h"

#include <cstring>

namespace {

std::uint32_t const checkMark = 0x4353514B;  // "KQSC"
std::uint32_t const maxPathBytes = 4096;
std::size_t const headerBytes = 32;  // RGNDATAHEADER
std::size_t const rectBytes = 16;    // RECT
std::uint32_t const rectangleKind = 1;  // RDH_RECTANGLES

// Reads the bytes in order; `ok` turns false at the first part that is not there.
struct Reader {
    unsigned char const* at;
    std::size_t left;
    bool ok = true;

    // The next n bytes; null when fewer are left.
    unsigned char const* part(std::size_t n)
    {
        // Comparing n with what is left, not adding it to a position, means a huge length from the
        // file cannot overflow. Once ok is false every later part fails too, so a caller can read
        // several numbers and test ok once.
        if (!ok || n > left) {
            ok = false;
            return nullptr;
        }
        unsigned char const* p = at;
        at += n;
        left -= n;
        return p;
    }
    template <class T>
    T number()
    {
        T v = 0;  // the file is little-endian, as every build's target is
        // Copied, not read through a cast pointer: after a path of odd length the numbers are not
        // aligned. A missing number stays 0.
        if (unsigned char const* p = part(sizeof v))
            std::memcpy(&v, p, sizeof v);
        return v;
    }
};

// Edges are signed, so that a negative one is seen as such and refused by regionFits.
std::int32_t edge(unsigned char const* p)
{
    std::int32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

std::uint32_t word(unsigned char const* p)
{
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The header says what the data holds, and every rectangle is inside the picture.
bool regionFits(std::vector<unsigned char> const& data, std::int32_t width, std::int32_t height)
{
    // The size test comes first, as word reads inside the header.
    if (data.size() < headerBytes || word(&data[0]) != headerBytes || word(&data[4]) != rectangleKind)
        return false;
    std::uint32_t const count = word(&data[8]);
    // Dividing avoids an overflow that count * rectBytes could have. For 48 bytes, (48 - 32) / 16
    // = 1, so a count of 1 passes and 2 fails.
    if (count == 0 || (data.size() - headerBytes) / rectBytes < count)
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        unsigned char const* r = &data[headerBytes + i * rectBytes];
        std::int32_t const left = edge(r), top = edge(r + 4), right = edge(r + 8), bottom = edge(r + 12);
        // Right and bottom are exclusive: in a picture 100 wide, 99 to 100 passes and 100 to 101
        // does not. A width or height of 0 or less lets no rectangle through.
        if (left < 0 || top < 0 || right > width || bottom > height || left >= right || top >= bottom)
            return false;
    }
    return true;
}

void put(std::string& out, void const* p, std::size_t n)
{
    out.append(static_cast<char const*>(p), n);
}

}  // namespace

std::uint32_t ShapeChecksum(std::vector<unsigned char> const& bytes)
{
    // The product wraps at 32 bits, which the checksum relies on. No bytes at all give this start
    // value.
    std::uint32_t h = 2166136261u;
    for (unsigned char b : bytes)
        h = (h ^ b) * 16777619u;
    return h;
}

bool ReadShapeFile(unsigned char const* bytes, std::size_t size, TShapeFile& shape)
{
    // Old contents go first. After a false result shape may be partly filled and must not be used.
    shape = TShapeFile();
    Reader in{bytes, bytes ? size : 0};
    std::uint32_t const n = in.number<std::uint32_t>();
    // The lower bound also makes the read of region[8] in the final test valid.
    if (!in.ok || n < headerBytes || n > maxShapeRegionBytes)
        return false;
    unsigned char const* region = in.part(n);
    if (!region)
        return false;
    shape.region.assign(region, region + n);
    std::uint32_t const pathBytes = in.number<std::uint32_t>();
    // A length of 0 is allowed and gives an empty path, since part(0) returns a place and not
    // null.
    unsigned char const* path = pathBytes <= maxPathBytes ? in.part(pathBytes) : nullptr;
    if (!path)
        return false;
    shape.path.assign(reinterpret_cast<char const*>(path), pathBytes);
    shape.size = in.number<unsigned long long>();
    shape.time = in.number<unsigned long long>();
    // The result is kept and judged at the end with the rest; a mark cut off reads as 0 and does
    // not match.
    bool const marked = in.number<std::uint32_t>() == checkMark;
    shape.width = in.number<std::int32_t>();
    shape.height = in.number<std::int32_t>();
    shape.count = in.number<std::uint32_t>();
    shape.sum = in.number<std::uint32_t>();
    // The order matters: in.ok first, as numbers that were not there read as 0, and the walk over
    // the rectangles last.
    return in.ok && marked && shape.count == word(&shape.region[8]) && shape.sum == ShapeChecksum(shape.region) &&
           regionFits(shape.region, shape.width, shape.height);
}

std::string ShapeFileBytes(TShapeFile const& shape)
{
    // The parts must go out in the order ReadShapeFile takes them. Nothing is checked or worked
    // out here: count and sum have to be set by the caller. The fixed parts take 44 bytes, so 48
    // bytes of region and an empty path make 92.
    std::string out;
    std::uint32_t const n = static_cast<std::uint32_t>(shape.region.size());
    std::uint32_t const pathBytes = static_cast<std::uint32_t>(shape.path.size());
    put(out, &n, sizeof n);
    put(out, shape.region.data(), n);
    put(out, &pathBytes, sizeof pathBytes);
    put(out, shape.path.data(), pathBytes);
    put(out, &shape.size, sizeof shape.size);
    put(out, &shape.time, sizeof shape.time);
    put(out, &checkMark, sizeof checkMark);
    put(out, &shape.width, sizeof shape.width);
    put(out, &shape.height, sizeof shape.height);
    put(out, &shape.count, sizeof shape.count);
    put(out, &shape.sum, sizeof shape.sum);
    return out;
}
