// The window shape's other forms: the per-pixel region, the region file with
// its messages, and the saved shape with the picture's stamp.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/TBitmap.h"
#include "app/TSkinRegion.h"
#include "tests/app/support/calc.h"
#include "tests/app/support/window.h"
#include "tests/lcd/support/lcdtest.h"
#include "tests/support/msgbox.h"

namespace {

COLORREF const magenta = RGB(255, 0, 255);
// A picture that holds the two boxes below.
int const pictureWidth = 64, pictureHeight = 48;

// Two rectangles, so the data holds more than one.
HRGN twoBoxes()
{
    HRGN r = CreateRectRgn(1, 2, 30, 40);
    HRGN other = CreateRectRgn(50, 0, 60, 10);
    CombineRgn(r, r, other, RGN_OR);
    DeleteObject(other);
    return r;
}

std::string fileBytes(char const* path)
{
    std::string out;
    if (std::FILE* f = std::fopen(path, "rb")) {
        int c;
        while ((c = std::fgetc(f)) != EOF)
            out += static_cast<char>(c);
        std::fclose(f);
    }
    return out;
}

void putBytes(char const* path, std::string const& bytes)
{
    std::FILE* f = std::fopen(path, "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

class RegionFile : public testing::Test {
protected:
    void SetUp() override
    {
        testCalc().SetWindow(nullptr);
        testsupport::shownBoxes().clear();
    }
    void TearDown() override
    {
        testCalc().SetPendingRegion(nullptr);
        testCalc().SetWindow(nullptr);
        std::remove(path);
    }
    std::string box() const
    {
        return testsupport::shownBoxes().empty() ? "" : testsupport::shownBoxes().back().text;
    }
    char const* path = "regionfile_test.rgn";
};

TEST_F(RegionFile, SavesAndLoadsTheRegion)
{
    HRGN original = twoBoxes();
    testCalc().SetPendingRegion(CreateRectRgn(0, 0, 0, 0));
    CombineRgn(testCalc().PendingRegion(), original, nullptr, RGN_COPY);
    testCalc().SaveRgn(path);
    EXPECT_TRUE(testsupport::shownBoxes().empty());
    std::string bytes = fileBytes(path);
    ASSERT_GT(bytes.size(), 4u + 32u);
    std::uint32_t n = 0;
    std::memcpy(&n, bytes.data(), 4);
    EXPECT_EQ(n + 4u, bytes.size());
    EXPECT_EQ(n, GetRegionData(original, 0, nullptr));

    testCalc().SetPendingRegion(nullptr);
    testCalc().LoadRgn(path);
    EXPECT_TRUE(testsupport::shownBoxes().empty());
    ASSERT_NE(testCalc().PendingRegion(), nullptr);
    EXPECT_TRUE(EqualRgn(testCalc().PendingRegion(), original));

    // With a window the region becomes the window's.
    testCalc().SetWindow(testwindow::mainWindow());
    testCalc().LoadRgn(path);
    EXPECT_EQ(testCalc().PendingRegion(), nullptr);
    HRGN shown = CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(GetWindowRgn(testCalc().Window(), shown), ERROR);
    EXPECT_TRUE(EqualRgn(shown, original));
    SetWindowRgn(testCalc().Window(), nullptr, FALSE);
    DeleteObject(shown);
    DeleteObject(original);
}

TEST_F(RegionFile, FailuresAreToldAndKeepTheRegion)
{
    testCalc().SetPendingRegion(twoBoxes());
    testCalc().SaveRgn(path);
    std::string const whole = fileBytes(path);
    struct Case {
        std::string bytes;  // empty: no file
        std::string message;
    } const cases[] = {
        {"", std::string("File open error [") + path + "]!"},
        {std::string(4, '\0'), "Null region!"},
        {std::string(2, '\1'), "Null region!"},
        {whole.substr(0, whole.size() - 1), std::string("Error reading region data from[") + path + "]!"},
        {whole.substr(0, 20), std::string("Error reading region data from[") + path + "]!"},
    };
    for (Case const& c : cases) {
        std::remove(path);
        if (!c.bytes.empty())
            putBytes(path, c.bytes);
        HRGN before = testCalc().PendingRegion();
        testsupport::shownBoxes().clear();
        testCalc().LoadRgn(path);
        EXPECT_EQ(box(), c.message) << c.bytes.size();
        EXPECT_EQ(testCalc().PendingRegion(), before);
    }
    testsupport::shownBoxes().clear();
    testCalc().SaveRgn("no_such_folder_rgn\\x.rgn");
    EXPECT_EQ(box(), "Error saving region data to file [no_such_folder_rgn\\x.rgn]!");
    testCalc().SetPendingRegion(nullptr);
    testsupport::shownBoxes().clear();
    testCalc().SaveRgn(path);
    EXPECT_EQ(box(), "No data...(RegSize=0)...");
}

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

    // The region file's own reader reads the front of it.
    testCalc().LoadRgn(path);
    ASSERT_NE(testCalc().PendingRegion(), nullptr);
    EXPECT_TRUE(EqualRgn(testCalc().PendingRegion(), original));

    TPictureStamp other[3] = {stamp, stamp, stamp};
    other[0].path += "x";
    other[1].size += 1;
    other[2].time += 1;
    for (TPictureStamp const& o : other)
        EXPECT_EQ(LoadSavedRegion(path, o, pictureWidth, pictureHeight), nullptr) << o.path << " " << o.size << " " << o.time;
    std::string const whole = fileBytes(path);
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
    std::size_t const firstRect = 4 + sizeof(RGNDATAHEADER);
    ASSERT_GE(n, sizeof(RGNDATAHEADER) + 2 * sizeof(RECT));
    std::string damaged = whole;
    RECT const dot = {2, 2, 3, 3};
    for (std::size_t at = firstRect; at + sizeof dot <= 4 + n; at += sizeof dot)
        std::memcpy(&damaged[at], &dot, sizeof dot);
    std::string oneRect = whole;  // the first rectangle only: still a region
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
    for (auto const& c : cases) {
        putBytes(path, c.bytes);
        HRGN r = LoadSavedRegion(path, stamp, c.width, c.height);
        EXPECT_EQ(r, nullptr) << c.what;
        if (r)
            DeleteObject(r);
    }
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
    FILETIME t = {0x12345678, 0x01D00000};
    SetFileTime(h, nullptr, nullptr, &t);
    CloseHandle(h);
    ASSERT_TRUE(ReadPictureStamp(file, b));
    EXPECT_EQ(b.time, 0x01D0000012345678ULL);
    EXPECT_FALSE(a == b);
    std::remove(file);
    EXPECT_FALSE(ReadPictureStamp(file, b));
}

TColor dotted(int x, int y, void*)
{
    if ((x == 0 && y == 0) || (x == 3 && y == 1) || (x == 5 && y == 2) || y == 3)
        return magenta;
    return x == 4 ? RGB(255, 1, 255) : RGB(10, 20, 30);  // one step from the key stays
}

TEST(CreateRegion2, TakesOutExactlyThePixelsOfTheKeyColour)
{
    ASSERT_TRUE(lcdtest::writeBmp("region2_test.bmp", 6, 5, dotted, nullptr));
    TBitmap picture;
    HBITMAP bmp = picture.Load(nullptr, "region2_test.bmp");
    ASSERT_NE(bmp, nullptr);
    testCalc().SkinBitmap()->width = 6;
    testCalc().SkinBitmap()->height = 5;
    testCalc().SetSkinCanvas(std::make_unique<Canvas>(nullptr, bmp));
    testCalc().CreateRegion2(nullptr);
    ASSERT_NE(testCalc().PendingRegion(), nullptr);
    HRGN perPixel = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(perPixel, testCalc().PendingRegion(), nullptr, RGN_COPY);
    testCalc().SetPendingRegion(nullptr);
    testCalc().CreateRegion();
    ASSERT_NE(testCalc().PendingRegion(), nullptr);
    EXPECT_TRUE(EqualRgn(perPixel, testCalc().PendingRegion()));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(PtInRegion(perPixel, x, y) != 0, dotted(x, y, nullptr) != magenta) << x << "," << y;
    EXPECT_FALSE(PtInRegion(perPixel, 6, 0));
    DeleteObject(perPixel);
    testCalc().SetPendingRegion(nullptr);
    testCalc().SetSkinCanvas(nullptr);
    DeleteObject(bmp);
    std::remove("region2_test.bmp");
}

}  // namespace
