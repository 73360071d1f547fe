// Writes the default skin: the background picture and its Skin.csk, both
// from the one key table below, so key rectangles and the picture agree.
//
//   skingen FONTDIR SKINDIR    FONTDIR holds DejaVuSans.ttf, DejaVuSans-Bold.ttf
//                              and DejaVuSansCondensed-Bold.ttf
//
// The picture is a 24-bit bottom-up BMP; everything outside the rounded body
// is magenta, the colour of pixel (0, 0) that shapes the window.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Paints a calculator skin on a canvas of float colours, saves it as Background.bmp and describes
// the same keys in Skin.csk. Both outputs take each key's rectangle from keyBox, so a change there
// moves the drawn key and its skin entry together. Painting is a stack of blends over what is
// already on the canvas, so the body comes first and the keys after it. Text goes through FreeType
// faces that main opens before any drawing, and whose pixel size is set anew for each text.
struct Rgb {
    float r, g, b;
};

// Splits 0xRRGGBB into channels from 0 to 255: 0xF2B457 gives 242, 180 and 87.
Rgb hex(unsigned v)
{
    return {float((v >> 16) & 255), float((v >> 8) & 255), float(v & 255)};
}

// Gives a at t = 0 and b at t = 1. t is not limited here, so callers keep it within that range.
Rgb mix(Rgb a, Rgb b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// ---- picture geometry ----------------------------------------------------

int const W = 360, H = 712;
int const bodyRadius = 22;
// Pixels must keep exactly this value to count as outside the window, so nothing may be blended
// softly against it.
unsigned const transparent = 0xFF00FF;

// The LCD: 22 columns of 12 x 16 cells, 8 rows, 14-pixel header and key bar.
int const lcdX = 48, lcdY = 56, lcdW = 264, lcdH = 157, lcdBand = 14;

// Key families: colours of the face (top, bottom) and of the label.
enum Family { fDigit, fOp, fFunc, fShift1, fShift2, fFKey, fSmall };
struct Look {
    unsigned top, bottom, label;
};
// Indexed by Family, so the rows must stay in the order of its enumerators.
Look const looks[] = {
    {0xEEEDE9, 0xD5D3CD, 0x23262B},  // digits and point
    {0xD9704A, 0xB8532F, 0xFFFFFF},  // operators and ENTER
    {0x5A606B, 0x444952, 0xF4F4F2},  // functions and menus
    {0xF2B457, 0xD9952F, 0x2A2218},  // first shift
    {0x63BDD4, 0x3F9CB5, 0x13282E},  // second shift
    {0x737984, 0x5B616B, 0xF4F4F2},  // function keys under the LCD
    {0x5A606B, 0x444952, 0xF4F4F2},  // window keys
};
unsigned const shift1Colour = 0xF2B457, shift2Colour = 0x72CDE3, alphaColour = 0xB9C0C9;

// Where a key sits: the picture's regions each have their own grid.
enum Region { rFKey, rUpper, rArrow, rNumber, rWindow };

// Labels are UTF-8, and an empty one is not drawn; in the table its action is then "?". The family
// picks colours and font while the region picks the grid, so ENTER can look like an operator and
// sit among the number keys.
struct Key {
    Region region;
    // keyBox cuts row and col to whole numbers, and uses span for the number region alone.
    float row, col, span;  // grid cell (arrows: see arrowRect)
    Family family;
    char const* label;
    char const* action1;
    char const* label2;  // first shift: drawn above, left, in the shift's colour
    char const* action2;
    char const* label3;  // second shift: above, right
    char const* action3;
    // 0 leaves the Key line out of the skin file.
    int keyCode;
    char ch;  // alpha letter or digit; 0 for none
};

// The key table, one key a line, in the order of the skin's sections.
Key const keys[] = {
    {rFKey, 0, 0, 1, fFKey, "F1", "btnF1", "", "?", "", "?", 112, 0},
    {rFKey, 0, 1, 1, fFKey, "F2", "btnF2", "", "?", "", "?", 113, 0},
    {rFKey, 0, 2, 1, fFKey, "F3", "btnF3", "", "?", "", "?", 114, 0},
    {rFKey, 0, 3, 1, fFKey, "F4", "btnF4", "", "?", "", "?", 115, 0},
    {rFKey, 0, 4, 1, fFKey, "F5", "btnF5", "", "?", "", "?", 116, 0},
    {rFKey, 0, 5, 1, fFKey, "F6", "btnF6", "", "?", "", "?", 117, 0},
    {rUpper, 0, 0, 1, fShift1, "\xE2\x86\xB0", "btnMode1", "", "?", "", "?", 0, 0},
    {rUpper, 0, 1, 1, fShift2, "\xE2\x86\xB1", "btnMode2", "", "?", "", "?", 0, 0},
    {rUpper, 0, 2, 1, fFunc, "ALPHA", "btnAlpha", "", "?", "", "?", 0, 0},
    {rUpper, 1, 0, 1, fFunc, "MATH", "btnMathMenu", "TRIG", "btnTrigMenu", "HYP", "btnHyperMenu", 0, 'W'},
    {rUpper, 1, 1, 1, fFunc, "CAT", "btnCat", "REAL", "btnRealMenu", "CPLX", "btnComplexMenu", 0, 'X'},
    {rUpper, 1, 2, 1, fFunc, "UNITS", "btnUnitsMenu", "CONV", "btnConvert", "_", "btnUnderscore", 0, 'Y'},
    {rArrow, 0, 1, 1, fFunc, "\xE2\x96\xB2", "btnUp", "", "?", "", "?", 38, 0},
    {rArrow, 1, 0, 1, fFunc, "\xE2\x97\x80", "btnLeft", "HOME", "btnHome", "", "?", 37, 0},
    {rArrow, 1, 2, 1, fFunc, "\xE2\x96\xB6", "btnRight", "END", "btnEnd", "", "?", 39, 0},
    {rArrow, 2, 1, 1, fFunc, "\xE2\x96\xBC", "btnDown", "", "?", "", "?", 40, 0},
    {rUpper, 2, 0, 1, fFunc, "MODE", "btnMode", "CONST", "btnConstants", "TVM", "btnFinance", 0, 'A'},
    {rUpper, 2, 1, 1, fFunc, "APPS", "btnApps", "VAR", "btnVar", "HIST", "btnHist", 0, 'B'},
    {rUpper, 2, 2, 1, fFunc, "EVAL", "btnEval", "NUM", "btnNum", "EDIT", "btnEdit", 0, 'C'},
    {rUpper, 2, 3, 1, fFunc, "( )", "btnRndBracket", "[ ]", "btnSqrBracket", "' '", "btnExpression", 0, 'D'},
    {rUpper, 2, 4, 1, fFunc, "SWAP", "btnSwap", "CALC", "btnCalcMenu", "ALG", "btnAlgMenu", 0, 'E'},
    {rUpper, 2, 5, 1, fFunc, "DROP", "btnDrop", "BASE", "btnBaseMenu", "SOLVE", "btnSolveMenu", 0, 'F'},
    {rUpper, 3, 0, 1, fFunc, "SIN", "btnSin", "ASIN", "btnASin", "SINH", "btnSinH", 0, 'G'},
    {rUpper, 3, 1, 1, fFunc, "COS", "btnCos", "ACOS", "btnACos", "COSH", "btnCosH", 0, 'H'},
    {rUpper, 3, 2, 1, fFunc, "TAN", "btnTan", "ATAN", "btnATan", "TANH", "btnTahH", 0, 'I'},
    {rUpper, 3, 3, 1, fFunc, "\xE2\x88\x9Ax", "btnSqrt", "x\xC2\xB2", "btnXpow2", "ABS", "btnAbs", 0, 'J'},
    {rUpper, 3, 4, 1, fFunc, "y\xCB\xA3", "btnYpowX", "\xCB\xA3\xE2\x88\x9Ay", "btnXRoot", "%", "btnPercent", 0, 'K'},
    {rUpper, 3, 5, 1, fFunc, "1/x", "btn1perX", "n!", "btnFactorial", "ANS", "btnAns", 0, 'L'},
    {rUpper, 4, 0, 1, fFunc, "LN", "btnLn", "e\xCB\xA3", "btnExp", "", "?", 0, 'M'},
    {rUpper, 4, 1, 1, fFunc, "LOG", "btnLog", "10\xCB\xA3", "btnALog", "", "?", 0, 'N'},
    {rUpper, 4, 2, 1, fFunc, "EEX", "btnEex", "\xCF\x80", "btnPi", "i", "btnComplexI", 0, 'O'},
    {rUpper, 4, 3, 1, fFunc, "+/\xE2\x88\x92", "btnNeg", "=", "btnSet", "", "?", 0, 'P'},
    {rUpper, 4, 4, 1, fFunc, ",", "btnSeparator", "\" \"", "btnQuotas", "", "?", 0, 'Q'},
    {rUpper, 4, 5, 1, fFunc, "\xE2\x8C\xAB", "btnBackSpace", "CLEAR", "btnClear", "DEL", "btnDel", 8, 'R'},
    {rNumber, 0, 0, 2, fOp, "ENTER", "btnEnter", "ANS", "btnAns", "", "?", 13, 0},
    {rNumber, 0, 2, 1, fFunc, "CANCEL", "btnCancel", "OFF", "btnClose", "", "?", 27, 0},
    {rNumber, 0, 3, 1, fFunc, "X", "btnX", "STO", "btnSto", "", "?", 0, 0},
    {rNumber, 1, 0, 1, fDigit, "7", "btn7", "", "?", "", "?", 103, '7'},
    {rNumber, 1, 1, 1, fDigit, "8", "btn8", "", "?", "", "?", 104, '8'},
    {rNumber, 1, 2, 1, fDigit, "9", "btn9", "", "?", "", "?", 105, '9'},
    {rNumber, 1, 3, 1, fOp, "\xC3\xB7", "btnDiv", "", "?", "", "?", 111, 'S'},
    {rNumber, 2, 0, 1, fDigit, "4", "btn4", "", "?", "", "?", 100, '4'},
    {rNumber, 2, 1, 1, fDigit, "5", "btn5", "", "?", "", "?", 101, '5'},
    {rNumber, 2, 2, 1, fDigit, "6", "btn6", "", "?", "", "?", 102, '6'},
    {rNumber, 2, 3, 1, fOp, "\xC3\x97", "btnMul", "", "?", "", "?", 106, 'T'},
    {rNumber, 3, 0, 1, fDigit, "1", "btn1", "", "?", "", "?", 97, '1'},
    {rNumber, 3, 1, 1, fDigit, "2", "btn2", "", "?", "", "?", 98, '2'},
    {rNumber, 3, 2, 1, fDigit, "3", "btn3", "", "?", "", "?", 99, '3'},
    {rNumber, 3, 3, 1, fOp, "\xE2\x88\x92", "btnSub", "", "?", "", "?", 109, 'U'},
    {rNumber, 4, 0, 1, fDigit, "0", "btn0", "", "?", "", "?", 96, '0'},
    {rNumber, 4, 1, 1, fDigit, ".", "btnDot", "", "?", "", "?", 110, '.'},
    {rNumber, 4, 2, 1, fDigit, "SPC", "btnSpace", "", "?", "", "?", 32, 'Z'},
    {rNumber, 4, 3, 1, fOp, "+", "btnAdd", "", "?", "", "?", 107, 'V'},
    {rWindow, 0, 0, 1, fSmall, "\xE2\x80\x93", "btnMinimize", "", "?", "", "?", 0, 0},
    {rWindow, 0, 1, 1, fSmall, "\xC3\x97", "btnClose", "", "?", "", "?", 0, 0},
};

// In picture pixels, with y counted down from the top edge.
struct Box {
    int x, y, w, h;
};

// A row pitch has to hold the key and the label band above it: 44 leaves 17 pixels over a height
// of 27, of which labels take 13. The fifth row ends at 258 + 13 + 4 * 44 + 27 = 474, just above
// numberTop.
int const upperX = 24, upperPitch = 52, upperW = 44, upperTop = 258, upperRowPitch = 44, upperH = 27;
int const labelBand = 13;  // room above a key for its shifted labels
// Here 45 - 31 leaves 14 pixels for a band of 13. The last row ends at 482 + 13 + 4 * 45 + 31 =
// 706, inside the body, which ends at 710.
int const numberX = 24, numberPitch = 79, numberW = 70, numberTop = 482, numberRowPitch = 45, numberH = 31;

// Gives the key's face only; its shadow and shifted labels fall outside the box. MODE, at row 2
// and column 0 of the upper grid, gets x 24 and y 258 + 13 + 88 = 359.
Box keyBox(Key const& k)
{
    switch (k.region) {
    case rFKey:
        // Six keys at a pitch of 44 make 264, the LCD's width, so each key is centred under a
        // sixth of it: 3 + 38 + 3.
        return {lcdX + int(k.col) * 44 + 3, 226, 38, 20};
    case rUpper:
        return {upperX + int(k.col) * upperPitch, upperTop + labelBand + int(k.row) * upperRowPitch, upperW, upperH};
    case rArrow: {
        // A diamond over columns 3 to 5 of the first two rows.
        int cx = upperX + 4 * upperPitch + upperW / 2;
        int top = upperTop + 6;
        int w = 42, h = 24;
        // Column 1 is centred on cx = 254. Columns 0, 1 and 2 start at 185, 233 and 281.
        int x = cx - w / 2 + (int(k.col) - 1) * 48;
        // Rows start at 264, 289 and 314, so the diamond ends at 338 and clears the labels above
        // the third upper row, whose faces start at 359.
        int y = top + int(k.row) * 25;
        return {x, y, w, h};
    }
    case rNumber: {
        // A wide key also covers the gaps between its columns but not the one after them: span 2
        // gives 2 * 79 - 9 = 149, ending where a key in the second column would.
        int w = int(k.span) * numberPitch - (numberPitch - numberW);
        return {numberX + int(k.col) * numberPitch, numberTop + labelBand + int(k.row) * numberRowPitch, w, numberH};
    }
    case rWindow:
        // Counted from the right edge: the two keys start at 298 and 324.
        return {W - 62 + int(k.col) * 26, 14, 22, 20};
    }
    // Reached only by a value outside the enumerators.
    return {0, 0, 0, 0};
}

// ---- drawing -------------------------------------------------------------

struct Picture {
    // Row by row from the top; writeBmp turns the order round.
    std::vector<Rgb> px;
    // Whatever is never painted stays in the transparent colour.
    Picture() : px(W * H, hex(transparent)) {}
    Rgb& at(int x, int y) { return px[y * W + x]; }
    void blend(int x, int y, Rgb c, float a)
    {
        // at does not check its arguments, so this test is what lets glyphs run over the picture's
        // edge without touching other memory.
        if (x < 0 || y < 0 || x >= W || y >= H || a <= 0)
            return;
        Rgb& p = at(x, y);
        p = mix(p, c, std::min(a, 1.0f));
    }
};

// Coverage of pixel (x, y) by a rounded rectangle, 4 x 4 samples.
float coverage(float x, float y, Box const& b, float r)
{
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
            // Samples lie at 1/8, 3/8, 5/8 and 7/8 of the pixel in each direction.
            float px = x + (sx + 0.5f) / 4, py = y + (sy + 0.5f) / 4;
            if (px < b.x || py < b.y || px > b.x + b.w || py > b.y + b.h)
                continue;
            // (cx, cy) is the point nearest to the sample in the box shrunk by r on all sides.
            // Along straight edges the distance to it is at most r; only in the corners can it be
            // more, which rounds them. r must not exceed half of either side, or the clamp limits
            // would cross. With r = 0 every sample within the box counts.
            float cx = std::clamp(px, float(b.x) + r, float(b.x + b.w) - r);
            float cy = std::clamp(py, float(b.y) + r, float(b.y + b.h) - r);
            float dx = px - cx, dy = py - cy;
            if (dx * dx + dy * dy <= r * r)
                ++inside;
        }
    // With r = 5, the corner pixel of a box gets 0, and the one diagonally inside it 10 / 16.
    return inside / 16.0f;
}

// A rounded rectangle with a vertical gradient; `hard` draws without
// anti-aliasing (the body's outline must meet the transparent colour cleanly).
void roundRect(Picture& p, Box b, float r, Rgb top, Rgb bottom, bool hard = false)
{
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x) {
            float a = coverage(float(x), float(y), b, r);
            // Half coverage or more paints the whole pixel and less paints nothing, so no edge
            // pixel becomes a mixture with magenta.
            if (hard)
                a = a >= 0.5f ? 1.0f : 0.0f;
            // Dividing by the height less one gives the first row exactly the top colour and the
            // last row the bottom colour. The max avoids a division by zero for a box one row
            // high.
            p.blend(x, y, mix(top, bottom, float(y - b.y) / std::max(1, b.h - 1)), a);
        }
}

struct Face {
    FT_Face face = nullptr;
};

// Set up by main before the faces, which are opened from it.
FT_Library library;

// Decodes UTF-8 into code points.
std::vector<unsigned> codepoints(std::string const& s)
{
    std::vector<unsigned> out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        // The first byte tells the sequence's length: below 0x80 one byte, below 0xE0 two, below
        // 0xF0 three, otherwise four.
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The mask drops the length bits, leaving 0x1F, 0x0F or 0x07 for two, three or four bytes.
        // For E2 88 9A the value goes 0x2, 0x88, 0x221A, the root sign.
        unsigned v = n == 1 ? c : c & (0x7F >> n);
        // Each further byte adds six bits. The size test stops a sequence cut short at the end of
        // the string from reading past it.
        for (int k = 1; k < n && i + k < s.size(); ++k)
            v = (v << 6) | (s[i + k] & 0x3F);
        out.push_back(v);
        i += n;
    }
    return out;
}

// Measures at the size the face has at the moment, so the caller sets the pixel size first.
float textWidth(FT_Face f, std::string const& s)
{
    float w = 0;
    for (unsigned c : codepoints(s)) {
        // FreeType returns nonzero on failure. text skips such characters too, so the width agrees
        // with what is drawn.
        if (FT_Load_Char(f, c, FT_LOAD_DEFAULT))
            continue;
        // Advances come in 64ths of a pixel: 768 is 12 pixels.
        w += f->glyph->advance.x / 64.0f;
    }
    return w;
}

// Draws the text with its baseline at y, centred on cx (align 0), from cx
// (align 1) or ending at cx (align -1).
void text(Picture& p, FT_Face f, int px, std::string const& s, float cx, int baseline, Rgb colour, int align = 0)
{
    // Must come before textWidth, since the faces are shared and still have the size of the last
    // text. A width of 0 means the same as the height.
    FT_Set_Pixel_Sizes(f, 0, px);
    float w = textWidth(f, s);
    float x = align == 0 ? cx - w / 2 : align > 0 ? cx : cx - w;
    for (unsigned c : codepoints(s)) {
        if (FT_Load_Char(f, c, FT_LOAD_RENDER))
            continue;
        FT_GlyphSlot g = f->glyph;
        // bitmap_top counts upwards from the baseline while y runs down, hence the subtraction.
        // Only the drawing position is rounded; x keeps its fraction, so rounding errors do not
        // add up along the text.
        int gx = int(std::lround(x)) + g->bitmap_left, gy = baseline - g->bitmap_top;
        for (unsigned r = 0; r < g->bitmap.rows; ++r)
            for (unsigned col = 0; col < g->bitmap.width; ++col)
                p.blend(gx + int(col), gy + int(r), colour, g->bitmap.buffer[r * g->bitmap.pitch + col] / 255.0f);
        // Done even for a glyph without pixels, so a space still takes its room.
        x += g->advance.x / 64.0f;
    }
}

struct Fonts {
    FT_Face regular, bold, condensed;
};

// Lengths here are bytes of UTF-8, not characters: the minus sign alone is 3.
int labelSize(Key const& k)
{
    // Takes the digits and the point; SPC has three bytes and falls through to 12.
    if (k.family == fDigit && std::string(k.label).size() == 1)
        return 19;
    // The limit of 3 admits the four arithmetic signs and leaves out ENTER, which gets 10 below.
    if (k.family == fOp && std::string(k.label).size() <= 3)
        return 22;
    if (k.region == rArrow)
        return 12;
    std::string l = k.label;
    return l.size() >= 5 ? 10 : 12;
}

void drawKey(Picture& p, Fonts const& f, Key const& k)
{
    Box b = keyBox(k);
    Look const& look = looks[k.family];
    // At 22 x 20 pixels, a radius of 9 makes the window keys nearly round.
    float r = k.region == rWindow ? 9.0f : 5.0f;
    // Shadow below, the face, a highlight on the top edge.
    roundRect(p, {b.x, b.y + 1, b.w, b.h + 1}, r, hex(0x1A1C20), hex(0x1A1C20));
    // Covers the shadow except for the two rows that reach below the face.
    roundRect(p, b, r, hex(look.top), hex(look.bottom));
    // Leaves out r pixels at each end, where the corners curve away from the top edge.
    for (int x = b.x + int(r); x < b.x + b.w - int(r); ++x)
        p.blend(x, b.y, hex(0xFFFFFF), 0.35f);
    FT_Face face = k.family == fDigit || k.family == fOp ? f.bold : f.condensed;
    int size = labelSize(k);
    // Puts the baseline about half a capital's height below the middle. In whole numbers, a digit
    // key of height 31 and size 19 gives b.y + 15 + 6.
    int baseline = b.y + b.h / 2 + size * 7 / 20;
    text(p, face, size, k.label, b.x + b.w / 2.0f, baseline, hex(look.label));
    // Digits and the point have a ch as well, but it is already their main label, so only letters
    // are drawn beside the key.
    if (k.ch >= 'A' && k.ch <= 'Z')
        text(p, f.regular, 8, std::string(1, k.ch), float(b.x + b.w + 1), b.y + b.h, hex(alphaColour), 1);
    int above = b.y - 3;
    // Two labels share the band above the key: they start and end 3 pixels beyond its sides and
    // use a smaller size to fit. A label3 is drawn only together with a label2, so a table row
    // that has the one needs the other.
    if (*k.label2 && *k.label3) {
        text(p, f.condensed, 8, k.label2, float(b.x - 3), above, hex(shift1Colour), 1);
        text(p, f.condensed, 8, k.label3, float(b.x + b.w + 3), above, hex(shift2Colour), -1);
    } else if (*k.label2) {
        text(p, f.condensed, 9, k.label2, b.x + b.w / 2.0f, above, hex(shift1Colour));
    }
}

void drawBody(Picture& p, Fonts const& f)
{
    // The margin of 2 pixels keeps the picture's border, with pixel (0, 0), in the transparent
    // colour.
    Box body = {2, 2, W - 4, H - 4};
    // The last argument asks for the hard outline; the shapes drawn later lie within the body and
    // may have soft edges.
    roundRect(p, body, bodyRadius, hex(0x454B54), hex(0x2B2F36), true);
    // A lighter rim just inside the outline.
    for (int x = body.x + bodyRadius; x < body.x + body.w - bodyRadius; ++x)
        p.blend(x, body.y + 1, hex(0xFFFFFF), 0.18f);
    text(p, f.bold, 13, "VI Zodidaviva", 26.0f, 30, hex(0xE6E8EB), 1);
    text(p, f.regular, 9, "RPN \xC2\xB7 ALGEBRAIC \xC2\xB7 SCIENTIFIC", 26.0f, 43, hex(0x9CA3AD), 1);
    // The LCD bezel and the LCD's own colour under the display.
    roundRect(p, {lcdX - 12, lcdY - 8, lcdW + 24, lcdH + 16}, 10, hex(0x1B1E22), hex(0x22262B));
    // A frame 3 pixels wide, as the LCD painted next covers the rest of it.
    roundRect(p, {lcdX - 3, lcdY - 3, lcdW + 6, lcdH + 6}, 3, hex(0x8E9781), hex(0xA9B39B));
    // The same colour as BackColor=196,207,181 in writeCsk; change both together.
    roundRect(p, {lcdX, lcdY, lcdW, lcdH}, 0, hex(0xC4CFB5), hex(0xC4CFB5));
    // Separators between the key areas.
    for (int x = 30; x < W - 30; ++x) {
        // A dark line with a faint light one under it looks like a groove. Rows 484 and 485 lie
        // between the upper keys, which end at 474, and the number keys' labels.
        p.blend(x, numberTop + 2, hex(0x1A1C20), 0.6f);
        p.blend(x, numberTop + 3, hex(0xFFFFFF), 0.08f);
    }
}

bool writeBmp(std::string const& path, Picture const& p)
{
    // BMP rows are padded to a multiple of 4 bytes; 360 * 3 = 1080 already is one.
    int rowBytes = (W * 3 + 3) & ~3;
    // The 54 bytes are the file header of 14 and the information header of 40.
    std::uint32_t size = 54 + rowBytes * H;
    // Starting from zeros fills the header fields that are not set below, such as compression, and
    // any padding.
    std::vector<unsigned char> out(size, 0);
    // BMP numbers are little-endian, written byte by byte so that the machine's own order does not
    // matter.
    auto put32 = [&](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out[at + i] = (v >> (8 * i)) & 255;
    };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, W);
    put32(22, H);  // positive: bottom-up rows
    // Planes and bits per pixel are 16-bit fields whose high bytes stay 0.
    out[26] = 1;
    out[28] = 24;
    put32(34, rowBytes * H);
    for (int y = 0; y < H; ++y) {
        // The picture's top row goes last in the file: y = 0 lands at 54 + 711 * 1080.
        unsigned char* row = out.data() + 54 + (H - 1 - y) * rowBytes;
        for (int x = 0; x < W; ++x) {
            Rgb c = p.px[y * W + x];
            // BMP stores blue first, then green and red.
            row[3 * x] = (unsigned char)std::lround(std::clamp(c.b, 0.0f, 255.0f));
            row[3 * x + 1] = (unsigned char)std::lround(std::clamp(c.g, 0.0f, 255.0f));
            row[3 * x + 2] = (unsigned char)std::lround(std::clamp(c.r, 0.0f, 255.0f));
        }
    }
    // Binary, as text mode on Windows would add a byte before every pixel byte of value 10.
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<char const*>(out.data()), out.size());
    return bool(f);
}

bool writeCsk(std::string const& path)
{
    std::ofstream f(path, std::ios::binary);
    // Line ends are spelled out and the file is binary, so it comes out the same on every system.
    f << "; The default skin. Written by tools/skingen.cpp from its key table.\r\n";
    f << "[Main]\r\nBackground=Background.bmp\r\n\r\n";
    f << "[Display]\r\nNormalFont=FontNormal.bmp\r\nSmallFont=FontSmall.bmp\r\n";
    f << "BackColor=196,207,181\r\nFontColor=28,34,30\r\n";
    f << "Left=" << lcdX << "\r\nTop=" << lcdY << "\r\nWidth=" << lcdW << "\r\nHeight=" << lcdH << "\r\n";
    f << "UpRowSize=" << lcdBand << "\r\nDownRowSize=" << lcdBand << "\r\n";
    // Sections are numbered from 1 in table order, so inserting a key renumbers those after it.
    int n = 0;
    for (Key const& k : keys) {
        Box b = keyBox(k);
        f << "\r\n[Button " << ++n << "]\r\n";
        f << "Name=" << k.action1 << "\r\n";
        f << "Left=" << b.x << "\r\nTop=" << b.y << "\r\nWidth=" << b.w << "\r\nHeight=" << b.h << "\r\n";
        f << "Action1=" << k.action1 << "\r\nAction2=" << k.action2 << "\r\nAction3=" << k.action3 << "\r\n";
        // One character reads as its own code: single-digit codes get a leading 0.
        if (k.keyCode)
            f << "Key=" << (k.keyCode < 10 ? "0" : "") << k.keyCode << "\r\n";
        // Written for digits and the point too, unlike the letter drawn on the picture.
        if (k.ch)
            f << "Char=" << k.ch << "\r\n";
        f << "Kind=1\r\n";
    }
    return bool(f);
}

}  // namespace

int main(int argc, char** argv)
{
    // Wrong usage exits with 2, a failure at work with 1.
    if (argc != 3) {
        std::cerr << "usage: skingen FONTDIR SKINDIR\n";
        return 2;
    }
    std::string fonts = argv[1], skin = argv[2];
    // FreeType calls return 0 on success, so a true condition here is an error.
    if (FT_Init_FreeType(&library))
        return 1;
    Fonts f{};
    if (FT_New_Face(library, (fonts + "/DejaVuSans.ttf").c_str(), 0, &f.regular) ||
        FT_New_Face(library, (fonts + "/DejaVuSans-Bold.ttf").c_str(), 0, &f.bold) ||
        FT_New_Face(library, (fonts + "/DejaVuSansCondensed-Bold.ttf").c_str(), 0, &f.condensed)) {
        std::cerr << "skingen: DejaVu fonts not found in " << fonts << "\n";
        return 1;
    }
    Picture p;
    drawBody(p, f);
    for (Key const& k : keys)
        drawKey(p, f, k);
    // The folder must exist, as opening a file stream does not create it. If the picture fails,
    // Skin.csk is not attempted.
    if (!writeBmp(skin + "/Background.bmp", p) || !writeCsk(skin + "/Skin.csk")) {
        std::cerr << "skingen: cannot write into " << skin << "\n";
        return 1;
    }
    std::cout << "wrote " << skin << "/Background.bmp and " << skin << "/Skin.csk\n";
    return 0;
}
