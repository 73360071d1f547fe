// The saved window shape with the picture's stamp and the shape's check.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/TSkinRegion.h"

namespace {

// A picture that holds the two boxes below.
int const pictureWidth = 64, pictureHeight = 48;

// Two rectangles, so the data holds more than one.
HRGN twoBoxes()
{
    HRGN r = CreateRectRgn(1, 2, 30, 40);
    HRGN other = CreateRectRgn(50, 0, 60, 10);
    // The boxes share rows 2 to 9, and Windows keeps a region in bands of rows, so the data holds
    // four rectangles: the right box for rows 0 to 1, both boxes for rows 2 to 9, and the left one
    // for rows 10 to 39. The caller deletes the result.
    CombineRgn(r, r, other, RGN_OR);
    DeleteObject(other);
    return r;
}

// A file that does not open gives an empty string, just as an empty file does.
std::string fileBytes(char const* path)
{
    std::string out;
    if (std::FILE* f = std::fopen(path, "rb")) {
        // An int, so that EOF stays distinct from the byte 0xFF.
        int c;
        while ((c = std::fgetc(f)) != EOF)
            out += static_cast<char>(c);
        std::fclose(f);
    }
    return out;
}

// Returns void because ASSERT_NE needs that. A failed open ends this helper, not the test that
// called it.
void putBytes(char const* path, std::string const& bytes)
{
    // Opening with "wb" empties the file first, so shorter bytes leave no tail of the old ones.
    std::FILE* f = std::fopen(path, "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

class RegionFile : public testing::Test {
protected:
    void TearDown() override { std::remove(path); }
    char const* path = "regionfile_test.rgn";
};

TEST_F(RegionFile, SavedShapeAnswersOnlyToTheSameStamp)
{
    HRGN original = twoBoxes();
    TPictureStamp stamp;
    stamp.path = "Skins\\Default\\Background.bmp";
    stamp.size = 769014;
    stamp.time = 0x01DB123456789ABCULL;
    ASSERT_TRUE(SaveRegionFile(path, original, stamp, pictureWidth, pictureHeight));
    HRGN back = LoadSavedRegion(path, stamp, pictureWidth, pictureHeight);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(EqualRgn(back, original));
    DeleteObject(back);

    // Each copy differs from the saved stamp in one field, so a field left out of the comparison
    // would show up here.
    TPictureStamp other[3] = {stamp, stamp, stamp};
    other[0].path += "x";
    other[1].size += 1;
    other[2].time += 1;
    for (TPictureStamp const& o : other)
        EXPECT_EQ(LoadSavedRegion(path, o, pictureWidth, pictureHeight), nullptr) << o.path << " " << o.size << " " << o.time;
    std::string const whole = fileBytes(path);
    // One byte short is enough for the file to be refused.
    putBytes(path, whole.substr(0, whole.size() - 1));
    EXPECT_EQ(LoadSavedRegion(path, stamp, pictureWidth, pictureHeight), nullptr);
    std::remove(path);
    EXPECT_EQ(LoadSavedRegion(path, stamp, pictureWidth, pictureHeight), nullptr);
    EXPECT_FALSE(SaveRegionFile(path, nullptr, stamp, pictureWidth, pictureHeight));
    DeleteObject(original);
}

// A saved shape that does not fit the picture is not taken: damaged
// rectangles, another picture size, no check (an older file), rectangles
// outside the picture.
TEST_F(RegionFile, SavedShapeMustFitThePicture)
{
    HRGN original = twoBoxes();
    TPictureStamp stamp;
    stamp.path = "Skins\\Default\\Background.bmp";
    stamp.size = 769014;
    stamp.time = 7;
    ASSERT_TRUE(SaveRegionFile(path, original, stamp, pictureWidth, pictureHeight));
    std::string const whole = fileBytes(path);
    std::uint32_t n = 0;
    std::memcpy(&n, whole.data(), 4);
    // The file starts with a 4-byte length n, then n bytes of region data: a header and 16-byte
    // rectangles. With the 32-byte header the first rectangle is at 4 + 32 = 36.
    std::size_t const firstRect = 4 + sizeof(RGNDATAHEADER);
    ASSERT_GE(n, sizeof(RGNDATAHEADER) + 2 * sizeof(RECT));
    std::string damaged = whole;
    RECT const dot = {2, 2, 3, 3};
    // The bound 4 + n is the end of the region data, so the bytes after it stay as they were
    // saved.
    for (std::size_t at = firstRect; at + sizeof dot <= 4 + n; at += sizeof dot)
        std::memcpy(&damaged[at], &dot, sizeof dot);
    std::string oneRect = whole;  // the first rectangle only: still a region
    // Every rectangle is still well formed and inside the picture, so bounds alone would not give
    // the damage away.
    std::memcpy(&oneRect[firstRect + sizeof dot], &oneRect[firstRect], sizeof dot);
    struct {
        std::string bytes;
        int width, height;
        char const* what;
    } const cases[] = {
        {damaged, pictureWidth, pictureHeight, "rectangles overwritten with 2,2,3,3"},
        {oneRect, pictureWidth, pictureHeight, "a rectangle overwritten with another"},
        {whole, pictureWidth + 1, pictureHeight, "a wider picture"},
        {whole, pictureWidth, pictureHeight - 1, "a lower picture"},
        {whole, 50, 50, "rectangles outside the picture"},
        {whole.substr(0, whole.size() - 20), pictureWidth, pictureHeight, "no check"},
        {whole.substr(0, whole.size() - 1), pictureWidth, pictureHeight, "a check cut short"},
    };
    // In the 50 by 50 case the height would do, as the shape ends at row 40, but the right box
    // reaches to 60.
    for (auto const& c : cases) {
        putBytes(path, c.bytes);
        HRGN r = LoadSavedRegion(path, stamp, c.width, c.height);
        EXPECT_EQ(r, nullptr) << c.what;
        if (r)
            DeleteObject(r);
    }
    // The untouched bytes are taken again, so the refusals above came from the changes and not
    // from the stamp or the path.
    putBytes(path, whole);
    HRGN back = LoadSavedRegion(path, stamp, pictureWidth, pictureHeight);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(EqualRgn(back, original));
    DeleteObject(back);
    DeleteObject(original);
}

TEST(PictureStamp, FollowsTheFilesSizeAndTime)
{
    char const* file = "stamp_test.bin";
    putBytes(file, "12345");
    TPictureStamp a, b;
    ASSERT_TRUE(ReadPictureStamp(file, a));
    EXPECT_EQ(a.path, file);
    EXPECT_EQ(a.size, 5u);
    HANDLE h = CreateFileA(file, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // FILETIME holds the low half first, so these two numbers read as 0x01D0000012345678 when
    // joined into 64 bits.
    FILETIME t = {0x12345678, 0x01D00000};
    SetFileTime(h, nullptr, nullptr, &t);
    // The handle was opened with share mode 0, which shuts out other openers, so it is closed
    // before the file is read again.
    CloseHandle(h);
    ASSERT_TRUE(ReadPictureStamp(file, b));
    EXPECT_EQ(b.time, 0x01D0000012345678ULL);
    // Path and size are the same in both stamps, so the time alone has to make them differ.
    EXPECT_FALSE(a == b);
    std::remove(file);
    EXPECT_FALSE(ReadPictureStamp(file, b));
}

}  // namespace
