// The saved window shape's file read from its bytes: a shape written reads
// back whole, and each damage or misfit of a part is refused.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/shapefile.h"

namespace {

// The region header, the shape's own fields and the rectangles are all measured against this one
// picture size.
int const pictureWidth = 64, pictureHeight = 48;

void put32(std::vector<unsigned char>& out, std::int32_t v)
{
    unsigned char b[4];
    std::memcpy(b, &v, 4);
    out.insert(out.end(), b, b + 4);
}

// A region's data as the system gives it: header, then the rectangles.
std::vector<unsigned char> regionData(std::vector<std::array<std::int32_t, 4>> const& rects)
{
    std::vector<unsigned char> d;
    // Eight numbers make the 32-byte header: its size, kind 1, the count, the rectangles' bytes,
    // then the picture as bounds. Two rectangles give 32, 1, 2, 32, 0, 0, 64, 48.
    for (std::int32_t v : {32, 1, int(rects.size()), int(16 * rects.size()), 0, 0, pictureWidth, pictureHeight})
        put32(d, v);
    for (auto const& r : rects)
        for (std::int32_t v : r)
            put32(d, v);
    return d;
}

// The sound shape the tests start from. count and sum must agree with region, so a test that swaps
// the region has to set both again.
TShapeFile twoBoxes()
{
    TShapeFile s;
    s.region = regionData({{1, 2, 30, 40}, {50, 0, 60, 10}});
    s.path = "Skins\\Default\\Background.bmp";
    s.size = 769014;
    s.time = 0x01DB123456789ABCULL;
    s.width = pictureWidth;
    s.height = pictureHeight;
    s.count = 2;
    s.sum = ShapeChecksum(s.region);
    return s;
}

bool reads(std::string const& bytes, TShapeFile& shape)
{
    return ReadShapeFile(reinterpret_cast<unsigned char const*>(bytes.data()), bytes.size(), shape);
}

TEST(ShapeFile, AShapeWrittenReadsBackWhole)
{
    TShapeFile const s = twoBoxes();
    TShapeFile back;
    ASSERT_TRUE(reads(ShapeFileBytes(s), back));
    EXPECT_EQ(back.region, s.region);
    EXPECT_EQ(back.path, s.path);
    EXPECT_EQ(back.size, s.size);
    EXPECT_EQ(back.time, s.time);
    EXPECT_EQ(back.width, pictureWidth);
    EXPECT_EQ(back.height, pictureHeight);
    EXPECT_EQ(back.count, 2u);
    EXPECT_EQ(back.sum, s.sum);
    // Region length, region, path length, path, 16 bytes for size and time, and the check of 20:
    // 136 bytes with this path of 28 characters.
    EXPECT_EQ(ShapeFileBytes(s).size(), 4 + 64 + 4 + s.path.size() + 16 + 20);
}

TEST(ShapeFile, DamageAndMisfitsAreRefused)
{
    std::string const whole = ShapeFileBytes(twoBoxes());
    // The first rectangle follows the region's 4-byte length and 32-byte header, at 36. The check
    // holds mark, width, height, count and sum, 4 bytes each.
    std::size_t const firstRect = 4 + 32, check = whole.size() - 20;
    // Changes a copy, so whole stays sound for the next row; at + 4 must not pass the end.
    auto with = [&](std::size_t at, std::int32_t v) {
        std::string b = whole;
        std::memcpy(&b[at], &v, 4);
        return b;
    };
    // A left edge of 1 turned to 2 still lies in the picture, so the sum has to catch it. Width 59
    // cuts the right edge 60, height 39 the bottom 40. Offset 68 is the path's length, after 4 +
    // 64 bytes.
    struct Case {
        std::string bytes;
        char const* what;
    } const cases[] = {
        {"", "no bytes"},
        {whole.substr(0, 3), "the length cut short"},
        {with(0, 31), "region data shorter than its header"},
        {with(0, (1 << 26) + 1), "region data beyond 64 MB"},
        {whole.substr(0, 50), "region data cut short"},
        {whole.substr(0, check), "no check (an older file)"},
        {whole.substr(0, whole.size() - 1), "the check cut short"},
        {with(check, 0x4353514C), "another mark"},
        {with(4, 40), "a header of another size"},
        {with(8, 2), "not a rectangle region"},
        {with(12, 5), "more rectangles than the data holds"},
        {with(check + 12, 1), "the check's count not the data's"},
        {with(check + 16, 0), "the check's sum not the data's"},
        {with(firstRect, 2), "a rectangle changed: the sum differs"},
        {with(check + 4, 59), "a narrower picture: a rectangle outside"},
        {with(check + 8, 39), "a lower picture: a rectangle outside"},
        {with(68, 4097), "a path beyond 4096 bytes"},
        {with(68, 2000), "a path longer than the file"},
    };
    for (Case const& c : cases) {
        TShapeFile s;
        EXPECT_FALSE(reads(c.bytes, s)) << c.what;
    }
}

TEST(ShapeFile, EmptyOrOutsideRectanglesAreRefusedWhateverTheSum)
{
    // Right and bottom edges are exclusive: {0, 0, 64, 48} fills the picture and is read.
    struct Case {
        std::array<std::int32_t, 4> rect;
        bool read;
    } const cases[] = {
        {{0, 0, pictureWidth, pictureHeight}, true},
        {{5, 5, 5, 9}, false},  // no width
        {{5, 9, 8, 9}, false},  // no height
        {{-1, 0, 4, 4}, false},
        {{0, -1, 4, 4}, false},
        {{0, 0, pictureWidth + 1, 4}, false},
        {{0, 0, 4, pictureHeight + 1}, false},
    };
    for (Case const& c : cases) {
        TShapeFile s = twoBoxes();
        s.region = regionData({c.rect});
        s.count = 1;
        // With count and sum fitted to the new region, a refusal must come from the rectangle
        // itself.
        s.sum = ShapeChecksum(s.region);
        TShapeFile back;
        EXPECT_EQ(c.read, reads(ShapeFileBytes(s), back)) << c.rect[0] << "," << c.rect[1] << "," << c.rect[2] << "," << c.rect[3];
    }
}

}  // namespace
