// Screenshots: the LCD in a black frame and a white margin, ink black and all
// else white, as a BMP file that reads back; the file at every colour depth;
// a write that fails leaves no file.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "app/TScreenShot.h"
#include "lcd/TLCD.h"
#include "tests/app/support/calc.h"
#include "tests/app/support/window.h"
#include "tests/lcd/support/lcdtest.h"
#include "tests/support/msgbox.h"

namespace {

// Paints on an LCD, has the application object store it as a BMP file, and reads the file back in
// two ways: as raw bytes, whose headers expectSoundFile checks, and through the system's loader in
// Loaded, whose pixels are compared. The steps below that are tested alone too: BitmapFileBytes
// builds the file in memory and WriteBitmapFile stores it. Functions set with setBitmapFileWriter
// and setScreenShotDialog take the place of the system's calls to bring about failures. They stay
// set until cleared, the writer by the fixture and the dialog by its test.
char const* const shotFile = "screenshot_test.bmp";

// Binary mode keeps the bytes as they are on disk. A missing file gives an empty string.
std::string readAll(char const* path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Reads four bytes, lowest first, as BMP headers store them: 40 01 00 00 gives 0x140, which is
// 320. The cast keeps bytes from 0x80 up from turning negative. The caller sees to it that four
// bytes are there.
unsigned long u32(std::string const& b, std::size_t at)
{
    unsigned long v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}
unsigned u16(std::string const& b, std::size_t at) { return static_cast<unsigned>(u32(b, at) & 0xFFFF); }

// The headers agree with each other and with the file's length.
void expectSoundFile(std::string const& b, int width, int height, int depth)
{
    // Guards the reads below, which reach no further than byte 50.
    ASSERT_GE(b.size(), 54u);
    EXPECT_EQ("BM", b.substr(0, 2));
    // The colour table has 2, 16 or 256 entries at depths 1, 4 and 8 and none from 16 up. At depth
    // 8 the pixels thus start at 54 + 4 * 256 = 1078.
    int const entries = depth < 16 ? 1 << depth : 0;
    unsigned long const offset = 54 + 4UL * static_cast<unsigned long>(entries);
    // Rows are padded to whole 4-byte units: 21 pixels at depth 24 are 63 bytes, and (504 + 31) /
    // 32 * 4 gives 64.
    unsigned long const row = ((static_cast<unsigned long>(depth) * width + 31) / 32) * 4;
    EXPECT_EQ(b.size(), u32(b, 2));
    EXPECT_EQ(offset, u32(b, 10));
    EXPECT_EQ(40u, u32(b, 14));
    EXPECT_EQ(static_cast<unsigned long>(width), u32(b, 18));
    EXPECT_EQ(static_cast<unsigned long>(height), u32(b, 22));
    EXPECT_EQ(1u, u16(b, 26));
    EXPECT_EQ(static_cast<unsigned>(depth), u16(b, 28));
    EXPECT_EQ(0u, u32(b, 30));
    EXPECT_EQ(row * static_cast<unsigned long>(height), u32(b, 34));
    EXPECT_EQ(static_cast<unsigned long>(entries), u32(b, 46));
    EXPECT_EQ(offset + row * static_cast<unsigned long>(height), b.size());
}

// A bitmap file read by the system's image loader, its pixels readable.
struct Loaded {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    explicit Loaded(char const* path)
    {
        // A DIB section keeps the file's own colours instead of matching them to the display. If
        // the load fails, bitmap and old stay null and the destructor has just the DC to free.
        bitmap = static_cast<HBITMAP>(LoadImageA(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
        if (bitmap)
            old = SelectObject(dc, bitmap);
    }
    // The old bitmap goes back into the DC first, since a bitmap cannot be deleted while it is
    // selected.
    ~Loaded()
    {
        if (old)
            SelectObject(dc, old);
        if (bitmap)
            DeleteObject(bitmap);
        DeleteDC(dc);
    }
    // The point must lie inside the picture: outside it GetPixel gives CLR_INVALID, which the mask
    // turns into the same value as white.
    COLORREF at(int x, int y) const { return GetPixel(dc, x, y) & 0xFFFFFF; }
};

COLORREF const black = RGB(0, 0, 0);
COLORREF const white = RGB(255, 255, 255);

class ScreenShot : public testing::Test {
protected:
    // Clears the writer as well, so a failing one does not reach the next test.
    void TearDown() override
    {
        DeleteFileA(shotFile);
        setBitmapFileWriter(nullptr);
    }
};

TEST_F(ScreenShot, FramedBlackAndWhiteLcdReadsBack)
{
    // The second ink is a blue, to show that ink comes out black whatever its own colour is.
    for (TColor ink : {lcdRgb(0, 0, 0), lcdRgb(40, 60, 200)}) {
        lcdtest::Geometry g;
        g.width = 160;
        g.height = 80;
        g.ink = ink;
        lcdtest::LcdPtr lcd = lcdtest::makeLcd(g);
        ASSERT_TRUE(lcd);
        TPixels& canvas = *lcd->GetCanvas();
        lcd->clear();
        canvas.setPixel(0, 0, lcd->fontColor);
        // Frame and margin take one pixel each on every side, so 160 by 80 becomes 164 by 84 and a
        // canvas point moves by 2 both ways: (10, 5) is read at (12, 7) and (159, 79) at (161,
        // 81).
        canvas.setPixel(10, 5, lcd->fontColor);
        canvas.setPixel(11, 5, lcdRgb(255, 0, 0));
        canvas.setPixel(159, 79, lcd->fontColor);
        ASSERT_TRUE(testCalc().CaptureScreenShot(shotFile));

        std::string const bytes = readAll(shotFile);
        ASSERT_GE(bytes.size(), 30u);
        // The depth comes from the file itself, so the test does not insist on a particular one.
        expectSoundFile(bytes, 164, 84, u16(bytes, 28));
        Loaded shot(shotFile);
        ASSERT_TRUE(shot.bitmap);
        for (int x = 0; x < 164; ++x) {
            EXPECT_EQ(black, shot.at(x, 0));
            EXPECT_EQ(black, shot.at(x, 83));
            // Row 1 is the white margin, but its two end pixels belong to the black frame, so
            // column 1 is read in their place.
            EXPECT_EQ(white, shot.at(x == 0 || x == 163 ? 1 : x, 1));
        }
        for (int y = 0; y < 84; ++y) {
            EXPECT_EQ(black, shot.at(0, y));
            EXPECT_EQ(black, shot.at(163, y));
        }
        EXPECT_EQ(black, shot.at(2, 2));
        EXPECT_EQ(black, shot.at(12, 7));
        EXPECT_EQ(white, shot.at(13, 7));   // another colour
        EXPECT_EQ(white, shot.at(50, 40));  // the background
        EXPECT_EQ(black, shot.at(161, 81));
        EXPECT_EQ(white, shot.at(162, 82));  // the margin
    }
}

TEST_F(ScreenShot, FileAtEveryColourDepth)
{
    HDC dc = CreateCompatibleDC(nullptr);
    for (int depth : {1, 4, 8, 16, 24, 32}) {
        // At 21 pixels the rows need padding at each of these depths except 32, where 84 bytes
        // already make whole units.
        HBITMAP bitmap = CreateBitmap(21, 7, 1, static_cast<UINT>(depth), nullptr);
        ASSERT_TRUE(bitmap) << depth;
        std::string bytes;
        ASSERT_TRUE(BitmapFileBytes(dc, bitmap, bytes)) << depth;
        DeleteObject(bitmap);
        SCOPED_TRACE(depth);
        expectSoundFile(bytes, 21, 7, depth);
        ASSERT_TRUE(WriteBitmapFile(shotFile, bytes));
        EXPECT_EQ(bytes, readAll(shotFile));
        Loaded back(shotFile);
        ASSERT_TRUE(back.bitmap);
        BITMAP bm;
        ASSERT_TRUE(GetObjectA(back.bitmap, sizeof bm, &bm));
        EXPECT_EQ(21, bm.bmWidth);
        EXPECT_EQ(7, bm.bmHeight);
    }
    DeleteDC(dc);
}

TEST_F(ScreenShot, DepthsRoundUp)
{
    // Each case is planes, bits per plane and the expected depth. The product rounds up to the
    // next of 1, 4, 8, 16, 24 and 32: 1 x 5 gives 8 and 3 x 8 gives 24, while 4 x 16 = 64 stops at
    // 32.
    int const cases[][3] = {{1, 1, 1}, {1, 2, 4}, {1, 4, 4}, {1, 5, 8}, {1, 15, 16}, {1, 16, 16},
                            {3, 8, 24}, {1, 24, 24}, {1, 32, 32}, {4, 16, 32}};
    for (auto const& c : cases)
        EXPECT_EQ(c[2], BitmapFileDepth(c[0], c[1])) << c[0] << "x" << c[1];
    EXPECT_EQ(2, BitmapTableEntries(1));
    EXPECT_EQ(256, BitmapTableEntries(8));
    EXPECT_EQ(0, BitmapTableEntries(16));
}

// Lets odd calls through to WriteFile and refuses even ones, so the file has been begun by the
// time a write fails. The count runs on between uses and is not reset.
BOOL WINAPI failSecondWrite(HANDLE f, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED overlapped)
{
    static int calls = 0;
    if (++calls % 2 == 0) {
        *written = 0;
        return FALSE;
    }
    return WriteFile(f, data, size, written, overlapped);
}

TEST_F(ScreenShot, FailedWriteLeavesNoFile)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(8, 8, 1, 32, nullptr);
    std::string bytes;
    ASSERT_TRUE(BitmapFileBytes(dc, bitmap, bytes));
    DeleteObject(bitmap);
    DeleteDC(dc);

    setBitmapFileWriter(failSecondWrite);
    EXPECT_FALSE(WriteBitmapFile(shotFile, bytes));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(shotFile));
    setBitmapFileWriter(nullptr);
    // Here the file cannot even be created, as its folder does not exist.
    EXPECT_FALSE(WriteBitmapFile("no_such_folder\\shot.bmp", bytes));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("no_such_folder\\shot.bmp"));
}

HWND dialogOwner = nullptr;

// The system's dialog given a damaged structure: it fails with an extended error.
BOOL WINAPI failingDialog(LPOPENFILENAMEA ofn)
{
    dialogOwner = ofn->hwndOwner;
    // With a size of 0 the call fails at once, so no dialog opens and holds up the test.
    ofn->lStructSize = 0;
    return GetSaveFileNameA(ofn);
}

TEST_F(ScreenShot, DialogErrorIsShownOwnedByTheWindow)
{
    HWND const kept = testCalc().Window();
    testCalc().SetWindow(testwindow::mainWindow());
    testsupport::shownBoxes().clear();
    setScreenShotDialog(failingDialog);
    testCalc().MakeScreenShot();
    setScreenShotDialog(nullptr);
    EXPECT_EQ(testCalc().Window(), dialogOwner);
    ASSERT_EQ(1u, testsupport::shownBoxes().size());
    testsupport::ShownBox const& box = testsupport::shownBoxes()[0];
    EXPECT_EQ("Unable to open OpenFile Dialog: Invalid structure", box.text);
    EXPECT_EQ("Error!", box.caption);
    EXPECT_EQ(testCalc().Window(), box.owner);
    testCalc().SetWindow(kept);
}

// Without a display the capture answers false and creates no file. The display is put back at once
// because the application object is shared.
TEST_F(ScreenShot, NoLcdNoFile)
{
    TLCDDisplay* lcd = testCalc().Core().Display();
    testCalc().Core().HoldDisplay(nullptr);
    EXPECT_FALSE(testCalc().CaptureScreenShot(shotFile));
    testCalc().Core().HoldDisplay(lcd);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(shotFile));
}

}  // namespace
