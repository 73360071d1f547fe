// Skin keys: the key list's look-ups, the glow rings and the pressed looks
// drawn into a memory canvas.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <windows.h>

#include "app/TCalcButton.h"

namespace {

std::unique_ptr<TCalcButton> key(int left, int top, int w, int h, TButtonAction a1, int code = 0)
{
    TSkinKey k;
    k.left = left;
    k.top = top;
    k.width = w;
    k.height = h;
    k.actions[0] = a1;
    k.keyCode = code;
    return std::make_unique<TCalcButton>(k);
}

TEST(ButtonList, LookUps)
{
    TCalcButtonList list;
    std::unique_ptr<TCalcButton> ownA = key(10, 10, 30, 20, btnSin, 13);
    std::unique_ptr<TCalcButton> ownB = key(30, 10, 30, 20, btnCos, 13);
    TCalcButton* a = ownA.get();
    TCalcButton* b = ownB.get();
    list.Add(std::move(ownA));
    list.Add(std::move(ownB));
    list.Add(nullptr);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetButtonAt(40, 30), a);  // the right and bottom edges hit; the first key wins
    EXPECT_EQ(list.GetButtonAt(41, 30), b);
    EXPECT_EQ(list.GetButtonAt(9, 10), nullptr);
    EXPECT_EQ(list.GetButtonAt(60, 31), nullptr);
    EXPECT_EQ(list.GetButtonKeyCode(13), a);
    EXPECT_EQ(list.GetButtonKeyCode(14), nullptr);
    EXPECT_EQ(list.GetButtonByAction(btnCos), b);
    EXPECT_EQ(list.GetButtonByAction(btnNone), a);  // every key has it: the first key
    EXPECT_EQ(list.GetButtonByAction(btnTan), nullptr);
    EXPECT_EQ(list[0], a);
    EXPECT_EQ(list[1], b);
    EXPECT_EQ(list[2], nullptr);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetButtonByAction(btnNone), nullptr);
}

TEST(GlowRings, StepAndInset)
{
    struct Case {
        int w, h, step, dx, dy;
        bool none;
    } const cases[] = {
        {30, 20, 6, 1, 1, false},   {40, 20, 6, 2, 1, false},   {20, 40, 6, 1, 2, false},
        {100, 100, 1, 1, 1, false}, {200, 200, 1, 1, 1, false}, {2, 2, 60, 1, 1, false},
        {3, 3, 60, 1, 1, false},    {1, 30, 0, 0, 0, true},     {30, 1, 0, 0, 0, true},
        {0, 0, 0, 0, 0, true},
    };
    for (Case const& c : cases) {
        TGlowRings r = GlowRings(c.w, c.h);
        EXPECT_EQ(r.none, c.none) << c.w << "x" << c.h;
        if (c.none)
            continue;
        EXPECT_EQ(r.step, c.step) << c.w << "x" << c.h;
        EXPECT_EQ(r.dx, c.dx) << c.w << "x" << c.h;
        EXPECT_EQ(r.dy, c.dy) << c.w << "x" << c.h;
    }
}

// A 64 x 48 canvas filled with one colour, the "skin" keys are cut from.
class PressedLook : public testing::Test {
protected:
    void SetUp() override
    {
        HDC screen = GetDC(nullptr);
        bitmap = CreateCompatibleBitmap(screen, 64, 48);
        ReleaseDC(nullptr, screen);
        canvas = new Canvas(nullptr, bitmap);
        RECT all = {0, 0, 64, 48};
        HBRUSH brush = CreateSolidBrush(face);
        FillRect(canvas->dc, &all, brush);
        DeleteObject(brush);
        // A marker in the key's top-left pixel shows where the image lands.
        SetPixel(canvas->dc, 10, 10, marker);
    }
    void TearDown() override
    {
        delete canvas;
        DeleteObject(bitmap);
    }
    COLORREF at(int x, int y) { return GetPixel(canvas->dc, x, y); }
    // A key at (10, 10) of the given kind and size, its image cut from the canvas.
    void cut(TCalcButton& b, int kind, int w = 30, int h = 20)
    {
        b.key.left = 10;
        b.key.top = 10;
        b.key.width = w;
        b.key.height = h;
        b.setKind(kind);
        b.GetButtonDC(canvas->dc, bitmap);
    }

    COLORREF const face = RGB(100, 150, 255);
    COLORREF const marker = RGB(10, 20, 30);
    HBITMAP bitmap = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(PressedLook, ShiftedMovesThePictureDownRight)
{
    TCalcButton b;
    cut(b, 3);  // unknown kinds draw the shifted look
    b.DrawPressed(canvas->dc);
    EXPECT_EQ(at(11, 11), marker);
    EXPECT_EQ(at(10, 10), marker);  // the top row and left column keep what was there
    EXPECT_NE(b.DrawNormal(canvas->dc), 0);
    EXPECT_EQ(at(11, 11), face);
}

TEST_F(PressedLook, SunkenHasDarkTopLeftAndLightBottomRight)
{
    TCalcButton b;
    cut(b, bkSunken);
    b.DrawPressed(canvas->dc);
    EXPECT_EQ(at(10, 29), RGB(0, 0, 0));
    EXPECT_EQ(at(39, 10), RGB(0, 0, 0));
    EXPECT_EQ(at(11, 29), RGB(255, 255, 255));
    EXPECT_EQ(at(39, 28), RGB(255, 255, 255));
    EXPECT_EQ(at(40, 10), face);  // the end point of the black line stays
    b.DrawNormal(canvas->dc);
    EXPECT_EQ(at(10, 29), face);
    EXPECT_EQ(at(10, 10), marker);
}

TEST_F(PressedLook, GlowBrightensTheMiddleAndCapsAt254)
{
    TCalcButton b;
    cut(b, bkGlow);
    ASSERT_FALSE(b.mask.empty());
    b.DrawPressed(canvas->dc);
    COLORREF middle = at(25, 20);
    EXPECT_EQ(GetRValue(middle), 100 + 54);
    EXPECT_EQ(GetBValue(middle), 254);
    EXPECT_EQ(at(10, 10), marker);  // a corner outside the first ring adds nothing
    b.DrawPressed(canvas->dc);
    EXPECT_EQ(at(25, 20), middle);  // presses never accumulate
}

TEST_F(PressedLook, NarrowGlowKeyGetsABlackMask)
{
    TCalcButton b;
    cut(b, bkGlow, 1, 20);
    ASSERT_FALSE(b.mask.empty());
    b.DrawPressed(canvas->dc);
    EXPECT_EQ(at(10, 15), RGB(100, 150, 254));
}

TEST_F(PressedLook, ACopyOfThePictureGivesTheSameLooksAsAnImageOfItsOwn)
{
    // The canvas holds the picture when a key cuts its own image, then turns
    // white: only the image's pixels come back.
    HDC screen = GetDC(nullptr);
    HBITMAP copyBitmap = CreateCompatibleBitmap(screen, 64, 48);
    ReleaseDC(nullptr, screen);
    auto* copyCanvas = new Canvas(canvas->dc, copyBitmap);
    Canvas& copy = *copyCanvas;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            SetPixel(copy.dc, x, y, RGB(x * 3, y * 5, 77));
    for (int kind : {bkShifted, bkSunken, bkGlow}) {
        TCalcButton own, shared;
        std::vector<COLORREF> looks[2];
        for (int which = 0; which < 2; ++which) {
            BitBlt(canvas->dc, 0, 0, 64, 48, copy.dc, 0, 0, SRCCOPY);
            TCalcButton& b = which ? shared : own;
            b.key.left = 12;
            b.key.top = 9;
            b.key.width = 30;
            b.key.height = 20;
            b.setKind(kind);
            if (which)
                b.UseSkinCopy(&copy);
            else
                b.GetButtonDC(canvas->dc, bitmap);
            ASSERT_NE(b.image, nullptr);
            RECT all = {0, 0, 64, 48};
            FillRect(canvas->dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            b.DrawPressed(canvas->dc);
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 64; ++x)
                    looks[which].push_back(at(x, y));
            b.DrawNormal(canvas->dc);
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 64; ++x)
                    looks[which].push_back(at(x, y));
        }
        EXPECT_EQ(looks[0], looks[1]) << kind;
        EXPECT_EQ(looks[1][(9 * 64 + 12) + 64 * 48], RGB(36, 45, 77)) << kind;  // normal: the copy's pixel
    }
    delete copyCanvas;
    DeleteObject(copyBitmap);
}

TEST_F(PressedLook, NothingWithoutImageOrContext)
{
    TCalcButton b;
    EXPECT_EQ(b.DrawNormal(canvas->dc), 0);
    b.GetButtonDC(nullptr, bitmap);
    EXPECT_EQ(b.image, nullptr);
    b.DrawPressed(canvas->dc);
    EXPECT_EQ(at(11, 11), face);
}

}  // namespace
