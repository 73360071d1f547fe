// Skin keys: the skin's record of a key (calc/TSkinDesc.h: its rectangle of
// the skin picture, three actions, a keyboard key code, a character and the
// kind of its pressed look) with its own copy of the pixels under it; and the
// list that finds a key by point, key code or action. Count and operator[] are the tests' view of
// the list.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "app/GdiHandle.h"
#include "app/TBitmap.h"
#include "calc/TSkinDesc.h"
#include "lcd/ButtonActions.h"

// The pressed looks.
enum TButtonKind { bkShifted = 0, bkSunken = 1, bkGlow = 2 };

// Glow mask: rings of rising grey up to this level, brightest in the middle.
enum { glowLevels = 60, glowCap = 254 };

// How the glow mask's rings are drawn: grey step per ring and inset per ring.
// A key narrower or lower than 2 pixels has no rings (a black mask).
struct TGlowRings {
    int step = 0;
    int dx = 0;
    int dy = 0;
    bool none = true;
};
TGlowRings GlowRings(int width, int height);

class TCalcButton {
public:
    explicit TCalcButton(TSkinKey const& record = TSkinKey());
    TCalcButton(TCalcButton const&) = delete;
    TCalcButton& operator=(TCalcButton const&) = delete;

    void setKind(int k) { key.kind = k; }
    // Cuts the image out of the skin canvas (and builds the glow mask for kind 2).
    void GetButtonDC(HDC skin, HBITMAP skinBitmap);
    // Takes the image from the key's own rectangle of an untouched copy of
    // the skin picture that the caller keeps (one context for all keys).
    void UseSkinCopy(Canvas* copy);
    void MakeHighlightMask();
    int DrawNormal(HDC dc);
    void DrawPressed(HDC dc);
    void drawPressed1(HDC dc);
    void drawPressed2(HDC dc);
    void MakeHighlight(HDC dc);
    RECT GetRect();
    bool Contains(int px, int py) const;

    RECT rect = {0, 0, 0, 0};
    Canvas* image = nullptr;  // the key's own canvas or the caller's copy
    int imageX = 0;  // where the image starts in the image's canvas
    int imageY = 0;
    std::vector<COLORREF> mask;  // the glow, a pixel a key pixel, rows from the top
    TSkinKey key;  // the skin's record, clipped to the picture

private:
    void releaseImage();
    // A cut image: its bitmap, then the canvas that holds it (freed first).
    GdiHandle<HBITMAP> ownBitmap;
    std::unique_ptr<Canvas> ownImage;
};

class TCalcButtonList {
public:
    void Clear() { items.clear(); }
    void Add(std::unique_ptr<TCalcButton> key);
    int Count() const { return static_cast<int>(items.size()); }
    TCalcButton* operator[](int index) const;
    TCalcButton* GetButtonAt(int x, int y) const;
    TCalcButton* GetButtonKeyCode(int code) const;
    // The first key that carries the action, null for none; the program does not call it (the tests reach it through TCalc).
    TCalcButton* GetButtonByAction(TButtonAction action) const;
    // The key's place in the list (the order of the skin's keys); -1 when it is none of the list's.
    int IndexOf(TCalcButton const* key) const;

private:
    std::vector<std::unique_ptr<TCalcButton>> items;
};
