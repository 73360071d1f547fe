// The icon resource "KQCALCICO" of the built program: its three sizes, each
// loading at its own size with the calculator drawn; and the window class
// the application object registers takes it from the program.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "tests/app/support/calc.h"

namespace {

char const* const iconName = "KQCALCICO";

#pragma pack(push, 2)
struct GroupHeader {
    WORD reserved, type, count;
};
// Packing to two bytes keeps an entry at 14 bytes, as the resource stores it. Default alignment
// would round it up to 16, and the entries after the first would be read from the wrong place.
struct GroupEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bits;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

// The icon drawn on white into a 32-bit section; pixel (x, y) as 0xRRGGBB.
std::vector<DWORD> drawnOnWhite(HICON icon, int size)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = size;
    // A negative height puts the top row first in memory, so pixel (x, y) is at index y * size +
    // x.
    bi.bmiHeader.biHeight = -size;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP dib = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<DWORD> out;
    if (dib && bits) {
        HGDIOBJ old = SelectObject(dc, dib);
        RECT all = {0, 0, size, size};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
        // GDI may still hold drawing calls in its batch; they must be finished before the bits are
        // read directly.
        GdiFlush();
        DWORD const* p = static_cast<DWORD const*>(bits);
        // The top byte is no part of the colour, so it is masked off and two drawings compare by
        // colour alone.
        for (int i = 0; i < size * size; ++i)
            out.push_back(p[i] & 0xFFFFFF);
        SelectObject(dc, old);
        DeleteObject(dib);
    }
    DeleteDC(dc);
    return out;
}

class Icon : public testing::Test {
protected:
    // Loaded as a data file, the program gives its resources without running its code. The tests
    // share the one handle.
    static void SetUpTestSuite() { program = LoadLibraryExA(KQ_PROGRAM_FILE, nullptr, LOAD_LIBRARY_AS_DATAFILE); }
    static void TearDownTestSuite()
    {
        if (program)
            FreeLibrary(program);
    }
    // A fatal failure here skips the test body, so the tests can use the handle unchecked.
    void SetUp() override { ASSERT_NE(program, nullptr) << KQ_PROGRAM_FILE; }
    static HMODULE program;
};
HMODULE Icon::program = nullptr;

}  // namespace

TEST_F(Icon, ResourceHoldsSixteenThirtyTwoAndFortyEightPixels)
{
    HRSRC found = FindResourceA(program, iconName, RT_GROUP_ICON);
    ASSERT_NE(found, nullptr);
    auto const* head = static_cast<GroupHeader const*>(LockResource(LoadResource(program, found)));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->type, 1);
    // Fatal, because the loop below reads as many entries as the header claims.
    ASSERT_EQ(head->count, 3);
    auto const* entry = reinterpret_cast<GroupEntry const*>(head + 1);
    std::vector<int> sizes;
    for (int i = 0; i < head->count; ++i) {
        sizes.push_back(entry[i].width);
        EXPECT_EQ(entry[i].width, entry[i].height);
        EXPECT_EQ(entry[i].bits, 32);
    }
    EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48}));
}

TEST_F(Icon, EachSizeLoadsWithTheCalculatorOnATransparentGround)
{
    for (int size : {16, 32, 48}) {
        HICON icon = static_cast<HICON>(LoadImageA(program, iconName, IMAGE_ICON, size, size, 0));
        ASSERT_NE(icon, nullptr) << size;
        ICONINFO info = {};
        ASSERT_TRUE(GetIconInfo(icon, &info)) << size;
        BITMAP b = {};
        GetObjectA(info.hbmColor, sizeof b, &b);
        EXPECT_EQ(b.bmWidth, size);
        EXPECT_EQ(b.bmHeight, size);
        // GetIconInfo makes new bitmaps that the caller has to delete.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        std::vector<DWORD> px = drawnOnWhite(icon, size);
        DestroyIcon(icon);
        ASSERT_EQ(px.size(), size_t(size * size));
        // Places are fractions of the side, so one pair fits all three sizes: (0.5, 0.38) is pixel
        // (8, 6) at 16 and (24, 18) at 48.
        auto at = [&](double x, double y) { return px[size_t(int(y * size)) * size + size_t(int(x * size))]; };
        EXPECT_EQ(at(0, 0), 0xFFFFFFu) << size;       // a transparent corner
        DWORD body = at(0.5, 0.38), lcd = at(0.35, 0.2);
        EXPECT_LT(body & 0xFF, 0x60u) << size;        // the dark body
        EXPECT_GT((lcd >> 8) & 0xFF, 0xB0u) << size;  // the light green LCD
        EXPECT_GT((lcd >> 8) & 0xFF, lcd & 0xFF) << size;
    }
}

TEST_F(Icon, TheWindowClassTakesTheProgramsIcon)
{
    ASSERT_TRUE(testCalc().CreateMainWindow(program, "KQCalc2IconTest"));
    EXPECT_NE(testCalc().Icon(), LoadIconA(nullptr, IDI_APPLICATION));
    HICON own = static_cast<HICON>(LoadImageA(program, iconName, IMAGE_ICON, 32, 32, 0));
    ASSERT_NE(own, nullptr);
    // The two icons are loaded separately, so they are compared by the pixels they draw and not by
    // handle.
    EXPECT_EQ(drawnOnWhite(testCalc().Icon(), 32), drawnOnWhite(own, 32));
    DestroyIcon(own);
    EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtrA(testCalc().Window(), GCLP_HICON)), testCalc().Icon());
    // The window goes before its class, since a class with a window left cannot be unregistered.
    // The calculator object is then made to drop the dead handle.
    DestroyWindow(testCalc().Window());
    testCalc().SetWindow(nullptr);
    UnregisterClassA("KQCalc2IconTest", program);
}
