// The BMP reader: every depth, header form and row order it takes, palettes,
// bit fields, RLE runs and escapes; files refused by what is wrong with them;
// the check that a file holds all its rows; the loader's message box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "lcd/BmpFile.h"
#include "tests/lcd/support/bmpwrite.h"
#include "tests/support/msgbox.h"

using bmptest::BmpForm;

namespace {

TPixels read(std::string const& bytes, TBmpResult* result = nullptr)
{
    TPixels p;
    TBmpResult r = readBmp(reinterpret_cast<unsigned char const*>(bytes.data()), bytes.size(), p);
    if (result)
        *result = r;
    return p;
}

TBmpResult resultOf(std::string const& bytes)
{
    TBmpResult r;
    TPixels p = read(bytes, &r);
    EXPECT_EQ(r == bmpOk, !p.empty());
    return r;
}

std::vector<TColor> palette(int n)
{
    std::vector<TColor> p;
    for (int i = 0; i < n; ++i)
        p.push_back(lcdRgb(i * 37 + 1, 255 - i * 11, (i * 73) & 0xFF));
    return p;
}

// A field of n bits widened to 8: its bits, then its top bits again.
int widened(int v, int n)
{
    int w = v << (8 - n);
    return (w | (w >> n)) & 0xFF;
}

int const W = 13, H = 5;  // odd: rows end inside a byte and need padding

unsigned indexAt(int x, int y, int entries)
{
    return unsigned(x * 3 + y * 5) % unsigned(entries);
}

TColor colourAt(int x, int y)
{
    return lcdRgb(x * 17, y * 40 + 3, (x + y) * 7);
}

// A colour whose channels 5-bit fields hold exactly (6 bits for green in 5-6-5).
TColor fiveBitColourAt(int x, int y, bool sixGreen)
{
    return lcdRgb(widened((x * 3 + y) % 32, 5), sixGreen ? widened((x * 5 + y * 7) % 64, 6) : widened((x + y * 9) % 32, 5),
                  widened((x * 7 + 2) % 32, 5));
}

}  // namespace

TEST(ReadBmp, EveryDepthHeaderAndRowOrder)
{
    struct Case {
        int bits, compression, headerSize;
        bool topDown, absolute;
        unsigned masks[3];
    } const cases[] = {
        {1, 0, 40, false, false, {}},  {4, 0, 40, false, false, {}},  {8, 0, 40, false, false, {}},
        {24, 0, 40, false, false, {}}, {32, 0, 40, false, false, {}}, {16, 0, 40, false, false, {}},
        {1, 0, 40, true, false, {}},   {4, 0, 40, true, false, {}},   {8, 0, 40, true, false, {}},
        {24, 0, 40, true, false, {}},  {32, 0, 40, true, false, {}},  {16, 0, 40, true, false, {}},
        {1, 0, 12, false, false, {}},  {4, 0, 12, false, false, {}},  {8, 0, 12, false, false, {}},
        {24, 0, 12, false, false, {}}, {8, 0, 56, false, false, {}},  {24, 0, 108, false, false, {}},
        {32, 0, 124, true, false, {}}, {8, 1, 40, false, false, {}},  {8, 1, 40, false, true, {}},
        {4, 2, 40, false, false, {}},  {4, 2, 40, false, true, {}},   {4, 2, 124, false, true, {}},
        {16, 3, 40, false, false, {0xF800, 0x07E0, 0x001F}},
        {16, 3, 40, true, false, {0x7C00, 0x03E0, 0x001F}},
        {16, 3, 56, false, false, {0xF800, 0x07E0, 0x001F}},
        {32, 3, 40, false, false, {0xFF0000, 0x00FF00, 0x0000FF}},
        {32, 3, 108, false, false, {0x0000FF, 0x00FF00, 0xFF0000}},  // red in the low byte
        {32, 3, 40, true, false, {0xFF000000, 0x00FF0000, 0x0000FF00}},
    };
    for (Case const& c : cases) {
        BmpForm form;
        form.bits = c.bits;
        form.compression = c.compression;
        form.headerSize = c.headerSize;
        form.topDown = c.topDown;
        form.absoluteRuns = c.absolute;
        for (int i = 0; i < 3; ++i)
            form.masks[i] = c.masks[i];
        int const entries = c.bits <= 8 ? 1 << c.bits : 0;
        form.palette = palette(entries);
        bool const sixGreen = c.bits == 16 && c.masks[1] == 0x07E0;
        auto want = [&](int x, int y) {
            if (entries)
                return form.palette[indexAt(x, y, entries)];
            return c.bits == 16 ? fiveBitColourAt(x, y, sixGreen) : colourAt(x, y);
        };
        std::string bytes = bmptest::bmpBytes(W, H, form, [&](int x, int y) { return entries ? indexAt(x, y, entries) : unsigned(want(x, y)); });
        SCOPED_TRACE(testing::Message() << c.bits << " bits, compression " << c.compression << ", header " << c.headerSize
                                        << (c.topDown ? ", top-down" : "") << (c.absolute ? ", absolute runs" : ""));
        TBmpResult r;
        TPixels p = read(bytes, &r);
        ASSERT_EQ(bmpOk, r);
        ASSERT_EQ(W, p.width());
        ASSERT_EQ(H, p.height());
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                ASSERT_EQ(want(x, y), p.pixel(x, y)) << x << ", " << y;
    }
}

TEST(ReadBmp, NarrowFieldsWidenByRepeatingTheirTopBits)
{
    struct Case {
        unsigned pixel;
        TColor colour;
    } const cases[] = {
        {0x7FFF, lcdRgb(255, 255, 255)}, {0x0000, lcdRgb(0, 0, 0)},   {0x0001, lcdRgb(0, 0, 8)},
        {0x4210, lcdRgb(132, 132, 132)}, {0x7C00, lcdRgb(255, 0, 0)}, {0x8000, lcdRgb(0, 0, 0)},  // the top bit is no colour
    };
    for (Case const& c : cases) {
        // One pixel at 16 bits, and its padding.
        BmpForm form;
        form.bits = 16;
        std::string bytes = bmptest::bmpBytes(1, 1, form, [](int, int) { return 0u; });
        bytes[bytes.size() - 4] = char(c.pixel & 0xFF);
        bytes[bytes.size() - 3] = char(c.pixel >> 8);
        EXPECT_EQ(c.colour, read(bytes).pixel(0, 0)) << std::hex << c.pixel;
    }
    // Fields of other lengths: 2 bits of red, 8 of green, 12 of blue (its top 8 count).
    BmpForm form;
    form.bits = 32;
    form.compression = 3;
    form.masks[0] = 0x3;
    form.masks[1] = 0x3FC;
    form.masks[2] = 0x3FFC00;
    std::string bytes = bmptest::bmpBytes(1, 1, form, [](int, int) { return 0u; });
    unsigned const pixel = 0x2 | (0x5A << 2) | (0xC3F << 10);
    for (int i = 0; i < 4; ++i)
        bytes[bytes.size() - 4 + i] = char((pixel >> (8 * i)) & 0xFF);
    EXPECT_EQ(lcdRgb(0xA0, 0x5A, 0xC3), read(bytes).pixel(0, 0));
}

TEST(ReadBmp, PaletteEntriesAsTheHeaderCountsThem)
{
    // Two entries for a 4-bit picture: indexes beyond them are black.
    BmpForm form;
    form.bits = 4;
    form.palette = palette(2);
    std::string bytes = bmptest::bmpBytes(4, 1, form, [](int x, int) { return unsigned(x); });
    TPixels p = read(bytes);
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(form.palette[0], p.pixel(0, 0));
    EXPECT_EQ(form.palette[1], p.pixel(1, 0));
    EXPECT_EQ(lcdRgb(0, 0, 0), p.pixel(2, 0));
    EXPECT_EQ(lcdRgb(0, 0, 0), p.pixel(3, 0));

    // A count beyond the depth's entries reads the depth's entries only.
    form.bits = 1;
    form.palette = palette(2);
    form.colours = 300;
    p = read(bmptest::bmpBytes(2, 1, form, [](int x, int) { return unsigned(x); }));
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(form.palette[1], p.pixel(1, 0));

    // No place given for the pixel data: they follow the palette.
    form.colours = -1;
    form.noOffset = true;
    p = read(bmptest::bmpBytes(2, 1, form, [](int x, int) { return unsigned(1 - x); }));
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(form.palette[1], p.pixel(0, 0));
    EXPECT_EQ(form.palette[0], p.pixel(1, 0));
}

namespace {

// An RLE file of 4 x 2 with a palette of 8 and the given runs, of the size
// the header gives them (their own when -1).
std::string rleFile(std::string const& runs, int bits = 8, int declared = -1)
{
    BmpForm form;
    form.bits = bits;
    form.compression = bits == 8 ? 1 : 2;
    form.palette = palette(8);
    std::string bytes = bmptest::bmpBytes(4, 2, form, [](int, int) { return 0u; });
    // Replace the writer's runs (two rows of one run and their marks: 8 bytes).
    bytes = bytes.substr(0, bytes.size() - 8) + runs;
    unsigned size = unsigned(declared < 0 ? runs.size() : declared);
    for (int i = 0; i < 4; ++i)
        bytes[34 + i] = char((size >> (8 * i)) & 0xFF);
    return bytes;
}

}  // namespace

TEST(ReadBmp, RleEscapesMovesAndSkippedPixels)
{
    std::vector<TColor> const pal = palette(8);
    TColor const black = lcdRgb(0, 0, 0);
    struct Case {
        std::string runs;
        int bits;
        std::vector<TColor> top, bottom;  // rows y = 0 and y = 1 (the first stored)
    } const cases[] = {
        // two of 5, a move by (1, 1), one of 7, the end
        {std::string("\x02\x05\x00\x02\x01\x01\x01\x07\x00\x01", 10), 8, {black, black, black, pal[7]}, {pal[5], pal[5], black, black}},
        // an absolute run of 3 (padded), end of line, a run past the width
        {std::string("\x00\x03\x01\x02\x03\x00\x00\x00\x09\x04\x00\x01", 12), 8, {pal[4], pal[4], pal[4], pal[4]}, {pal[1], pal[2], pal[3], black}},
        // runs past the last row are dropped
        {std::string("\x00\x00\x00\x00\x04\x06\x00\x01", 8), 8, {black, black, black, black}, {black, black, black, black}},
        // RLE4: a run alternates its two indexes; an absolute run of 3 takes two bytes
        {std::string("\x04\x12\x00\x00\x00\x03\x34\x50\x00\x01", 10), 4, {pal[3], pal[4], pal[5], black}, {pal[1], pal[2], pal[1], pal[2]}},
        // the picture ends where its bytes do, end mark or not, even inside an escape
        {std::string("\x02\x05\x00\x00\x04\x03", 6), 8, {pal[3], pal[3], pal[3], pal[3]}, {pal[5], pal[5], black, black}},
        {std::string("\x02\x05\x00\x02\x01", 5), 8, {black, black, black, black}, {pal[5], pal[5], black, black}},
        {std::string("\x02\x05\x00\x04\x01\x02", 6), 8, {black, black, black, black}, {pal[5], pal[5], black, black}},
    };
    for (Case const& c : cases) {
        TBmpResult r;
        TPixels p = read(rleFile(c.runs, c.bits), &r);
        ASSERT_EQ(bmpOk, r) << c.runs.size();
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(c.top[x], p.pixel(x, 0)) << c.runs.size() << " x " << x;
            EXPECT_EQ(c.bottom[x], p.pixel(x, 1)) << c.runs.size() << " x " << x;
        }
    }
}

TEST(ReadBmp, FilesRefusedForWhatIsWrongWithThem)
{
    std::string const good = bmptest::bmpBytes(10, 6, BmpForm(), [](int x, int y) { return unsigned(colourAt(x, y)); });
    ASSERT_EQ(246u, good.size());  // 54 bytes of headers, six rows of 32
    auto with = [&](std::size_t at, unsigned value, int bytes) {
        std::string b = good;
        for (int i = 0; i < bytes; ++i)
            b[at + i] = char((value >> (8 * i)) & 0xFF);
        return b;
    };
    BmpForm eight;
    eight.bits = 8;
    eight.palette = palette(256);
    std::string const paletted = bmptest::bmpBytes(4, 4, eight, [](int x, int) { return unsigned(x); });
    BmpForm fields;
    fields.compression = 3;
    fields.bits = 32;
    fields.masks[0] = 0xFF;
    std::string const masked = bmptest::bmpBytes(1, 1, fields, [](int, int) { return 0u; });
    struct Case {
        std::string bytes;
        TBmpResult result;
        char const* what;
    } const cases[] = {
        {good, bmpOk, "whole"},
        {good.substr(0, 245), bmpCutShort, "a byte short"},
        {good.substr(0, 214), bmpCutShort, "a row short"},
        {good.substr(0, 60), bmpCutShort, "rows missing"},
        {good.substr(0, 54), bmpCutShort, "headers only"},
        {good.substr(0, 30), bmpCutShort, "headers cut"},
        {"BM", bmpCutShort, "signature only"},
        {"", bmpNotBitmap, "empty"},
        {"BM this is text", bmpCutShort, "text after the signature: headers cut"},
        {with(0, 'X', 1), bmpNotBitmap, "no signature"},
        {with(14, 20, 4), bmpNotBitmap, "unknown header size"},
        {with(18, 0, 4), bmpNotBitmap, "width 0"},
        {with(22, 0, 4), bmpNotBitmap, "height 0"},
        {with(18, unsigned(-10), 4), bmpNotBitmap, "negative width"},
        {with(18, 20000, 4), bmpTooLarge, "too wide"},
        {with(22, unsigned(-20000), 4), bmpTooLarge, "too high, top-down"},
        {with(18, 2049, 4).replace(22, 4, std::string("\x00\x08\x00\x00", 4)), bmpTooLarge, "too many pixels"},
        {with(28, 2, 2), bmpUnsupported, "2 bits"},
        {with(28, 0, 2).replace(30, 4, std::string("\x04\x00\x00\x00", 4)), bmpUnsupported, "JPEG"},
        {with(30, 1, 4), bmpUnsupported, "RLE8 at 24 bits"},
        {with(30, 3, 4), bmpUnsupported, "bit fields at 24 bits"},
        {with(30, 9, 4), bmpUnsupported, "unknown compression"},
        {rleFile("\x02\x05").replace(22, 4, std::string("\xFE\xFF\xFF\xFF", 4)), bmpUnsupported, "RLE top-down"},
        {paletted.substr(0, 54 + 1000), bmpCutShort, "palette cut"},
        {masked.substr(0, 60), bmpCutShort, "bit fields cut"},
        {rleFile(std::string("\x02\x05\x00\x00", 4), 8, 5), bmpCutShort, "RLE bytes fewer than the header gives"},
        {rleFile(std::string("\x02\x05\x00\x00", 4), 8, 0), bmpOk, "RLE without a size: the rest of the file"},
        {with(10, 100000, 4), bmpCutShort, "pixel data beyond the end"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(c.result, resultOf(c.bytes)) << c.what;

    // A refused file leaves the picture empty.
    TPixels p;
    p.resize(3, 3);
    EXPECT_EQ(bmpNotBitmap, readBmp(nullptr, 0, p));
    EXPECT_TRUE(p.empty());
}

// The check reads the first kBmpHeadBytes of a file, or all of a shorter one.
TEST(BmpBytesWhole, FalseOnlyForABitmapShorterThanItsRows)
{
    std::string const good = bmptest::bmpBytes(10, 6, BmpForm(), [](int, int) { return 0u; });
    auto whole = [](std::string const& file) {
        auto const* head = reinterpret_cast<unsigned char const*>(file.data());
        return BmpBytesWhole(head, std::min(file.size(), kBmpHeadBytes), static_cast<long long>(file.size()));
    };
    struct Case {
        std::size_t length;
        bool whole;
    } const cases[] = {{246, true}, {245, false}, {214, false}, {60, false}, {54, false}, {30, false}, {2, false}, {1, true}};
    for (Case const& c : cases)
        EXPECT_EQ(c.whole, whole(good.substr(0, c.length))) << c.length;
    EXPECT_TRUE(whole("XY this is text, not a bitmap"));  // the loader refuses that one
    EXPECT_TRUE(whole(""));
}

TEST(BitmapLoadError, TextNamesTheFileAndNoBoxShows)
{
    testsupport::shownBoxes().clear();
    EXPECT_EQ("Cannot load bitmap from file Skins\\Default\\FontSmall.bmp",
              bitmapLoadErrorText("Skins\\Default\\FontSmall.bmp"));
    EXPECT_EQ("Cannot load bitmap from file ", bitmapLoadErrorText(nullptr));
    EXPECT_TRUE(testsupport::shownBoxes().empty());
}
