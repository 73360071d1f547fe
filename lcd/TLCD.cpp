// The emulated LCD: its picture, text placement, lines and rectangles, the
// function-key bar, the header row and the logo.
#include "lcd/TLCD.h"

#include <algorithm>
#include <memory>

#include "lcd/TInputLine.h"

namespace {
// Keeps the low 24 bits of a colour, so 0xFF112233 becomes 0x112233. The lines and fills below
// mask their colour with it, and invertRect compares pixels with colours masked the same way.
TColor const rgbBits = 0xFFFFFFu;
}  // namespace

// ---- TLCDDisplay: set-up

TLCDDisplay::TLCDDisplay()
    : normalFont(std::make_unique<TLCDFont>()), smallFont(std::make_unique<TLCDFont>()),
      inputLine(std::make_unique<TInputLine>(this, nullptr))  // the application gives it its owner
{
    for (XString& label : funcLabels)
        label = "";
}

// Defined here because the header only forward-declares TInputLine, and unique_ptr needs the
// complete type to delete it.
TLCDDisplay::~TLCDDisplay() = default;

// The list and its count change together, since setHeaderText checks an index against headerCount
// before it reads headers.
void TLCDDisplay::releaseHeaders()
{
    headers.clear();
    headerCount = 0;
}

void TLCDDisplay::setBackColor(TColor c)
{
    backColor = c;
    normalFont->backColor = c;
    smallFont->backColor = c;
}

void TLCDDisplay::setFontColor(TColor c)
{
    fontColor = c;
    normalFont->fontColor = c;
    smallFont->fontColor = c;
}

// Only stores the numbers. The canvas gets its size in Create, while text placement and clipping
// read width and height directly, so a new size needs Create again.
void TLCDDisplay::setBounds(int left, int top, int w, int h)
{
    x = left;
    y = top;
    width = w;
    height = h;
}

// Bounds, colours and both bar heights must be set before this call, which derives the picture and
// the input line's place from them. The error fields are emptied first, so false with an empty
// fontError means a missing size or name or a failed resize, not a bad font.
bool TLCDDisplay::Create(TFileBytes const& normalFontFile, TFileBytes const& smallFontFile)
{
    fontError = "";
    fontFailure = TFontError();
    if (width <= 0 || height <= 0 || normalFontFile.name.Length() == 0 || smallFontFile.name.Length() == 0)
        return false;
    // A new picture starts black, as a new bitmap does.
    if (!canvas.resize(width, height, 0) || !LoadFonts(normalFontFile, smallFontFile))
        return false;
    // The colour setters only store values in the fonts' fields, so the colours are handed over
    // again once the glyphs are loaded.
    normalFont->SetColors(fontColor, backColor);
    smallFont->SetColors(fontColor, backColor);
    // One normal cell high, right above the key bar: height 200, BRHeight 10 and charHeight 8 give
    // 182 to 190, the same top that printText computes for row 0.
    TRect line = {0, height - BRHeight - normalFont->charHeight, width, height - BRHeight};
    inputLine->SetRect(line);
    created = true;
    return true;
}

// Stops at the first failure, so the error texts describe one font and the small one is not tried
// after the normal one fails.
bool TLCDDisplay::LoadFonts(TFileBytes const& normalFontFile, TFileBytes const& smallFontFile)
{
    if (!normalFont->Create(normalFontFile)) {
        fontError = "Error loading normal fonts!";
        fontFailure = normalFont->error;
        return false;
    }
    if (!smallFont->Create(smallFontFile)) {
        fontError = "Error loading small fonts!";
        fontFailure = smallFont->error;
        return false;
    }
    return true;
}

void TLCDDisplay::CreateHeaderSections(int flag)
{
    if (flag == keepHeaderSections)
        return;
    releaseHeaders();
    int cw = smallFont->charWidth;
    // First cell and length of each section, in small-font cells. The last one sits at the right
    // edge: width 131 and cell width 4 give 32 - 4 = 28, so cells 28 to 31.
    int const cells[7][2] = {{0, 3}, {4, 3}, {8, 3}, {12, 2}, {15, 2}, {18, 5}, {cw ? width / cw - 4 : 0, 4}};
    for (auto const& c : cells) {
        std::unique_ptr<TLCDHeaderSection> s(new TLCDHeaderSection(this));
        s->left = c[0];
        s->length = c[1];
        s->leftPixels = s->left * cw;
        s->lengthPixels = s->length * cw;
        headers.push_back(std::move(s));
    }
    headerCount = 7;
}

int TLCDDisplay::TextRows() const
{
    int ch = normalFont->loaded ? normalFont->charHeight : 0;
    // A partial row does not count: (200 - 20 - 10) / 8 gives 21. Bars taller than the picture
    // make this negative, which the return turns into 0.
    int rows = ch > 0 ? (height - TRHeight - BRHeight) / ch : 0;
    return rows > 0 ? rows : 0;
}

int TLCDDisplay::TextColumns() const
{
    int cw = normalFont->loaded ? normalFont->charWidth : 0;
    return cw > 0 && width > 0 ? width / cw : 0;
}

// ---- TLCDDisplay: text

bool TLCDDisplay::textPlaceOk(int px, int py, TLCDFont* font) const
{
    // Tests the first cell only, which must lie wholly between header and key bar. Text running
    // past the right edge is cut later by drawChars.
    return !canvas.empty() && font->loaded && px >= 0 && px <= width - font->charWidth && py >= TRHeight &&
           py <= height - BRHeight - font->charHeight;
}

// Draws one cell per byte from (px, py) while the cell fits the width; with
// a positive maxWidth also stops before the character at 1-based i where
// i x the normal font's cell width reaches maxWidth.
void TLCDDisplay::drawChars(int px, int py, XString const& text, TLCDFont* font, int maxWidth)
{
    int n = text.Length();
    for (int i = 1; i <= n && px <= width - font->charWidth; ++i, px += font->charWidth) {
        if (maxWidth >= 0 && i * normalFont->charWidth >= maxWidth)
            break;
        font->drawChar(canvas, px, py, static_cast<unsigned char>(text[i]), false);
    }
}

void TLCDDisplay::printText(int column, int row, XString text, TLCDFont* font)
{
    if (!font)
        font = normalFont.get();
    // Column and row count in cells of the font in use, so row 1 of the small font lies at another
    // height than row 1 of a taller one.
    int px = column * font->charWidth;
    int py = (height - BRHeight) - font->charHeight * (row + 1);
    if (row < 0 || !textPlaceOk(px, py, font))
        return;
    drawChars(px, py, text, font, -1);
}

void TLCDDisplay::drawText(int px, int py, XString text, TLCDFont* font)
{
    if (!font)
        font = normalFont.get();
    if (!textPlaceOk(px, py, font))
        return;
    drawChars(px, py, text, font, -1);
}

void TLCDDisplay::textOut(int px, int py, int maxWidth, XString text, TLCDFont* font)
{
    if (!font)
        font = normalFont.get();
    if (!textPlaceOk(px, py, font))
        return;
    // A negative limit becomes 0, which draws nothing, because drawChars takes a negative value as
    // no limit.
    drawChars(px, py, text, font, maxWidth < 0 ? 0 : maxWidth);
}

// ---- TLCDDisplay: lines and rectangles

void TLCDDisplay::drawLine(int x1, int y1, int x2, int y2, bool background)
{
    canvas.line(x1, y1, x2, y2, (background ? backColor : fontColor) & rgbBits);
}

void TLCDDisplay::drawRect(int x1, int y1, int x2, int y2, bool background)
{
    TColor c = (background ? backColor : fontColor) & rgbBits;
    canvas.line(x1, y1, x2, y1, c);
    canvas.line(x2, y1, x2, y2, c);
    canvas.line(x2, y2, x1, y2, c);
    canvas.line(x1, y2, x1, y1, c);
}

void TLCDDisplay::fillRect(TRect const& r, bool ink)
{
    canvas.fillRect(r, (ink ? fontColor : backColor) & rgbBits);
}

void TLCDDisplay::fillRect(int left, int top, int right, int bottom, bool ink)
{
    TRect r = {left, top, right, bottom};
    fillRect(r, ink);
}

void TLCDDisplay::clearRect(TRect const& r, TColor colour)
{
    // Edges inclusive, clipped to the LCD.
    int left = std::max<int>(r.left, 0), top = std::max<int>(r.top, 0);
    int right = std::min<int>(r.right, width - 1), bottom = std::min<int>(r.bottom, height - 1);
    // The test for -1 comes before the masking, which would turn that value into plain white,
    // 0xFFFFFF.
    TColor c = colour == TColor(-1) ? backColor : colour;
    if (right >= left && bottom >= top)
        canvas.fill(left, top, right - left + 1, bottom - top + 1, c & rgbBits);
}

// Swaps ink and background and leaves other colours alone, so a second call on the same area
// restores it. Edges are inclusive, as in clearRect.
void TLCDDisplay::invertRect(TRect const& r)
{
    int left = std::max<int>(r.left, 0), top = std::max<int>(r.top, 0);
    int right = std::min<int>(r.right, width - 1), bottom = std::min<int>(r.bottom, height - 1);
    TColor ink = fontColor & rgbBits, back = backColor & rgbBits;
    if (right >= left && bottom >= top)
        canvas.map(left, top, right - left + 1, bottom - top + 1,
                   [ink, back](TColor p) { return p == back ? ink : p == ink ? back : p; });
}

void TLCDDisplay::invertRow(int row)
{
    int ch = normalFont->charHeight;
    if (row < 0 || row >= TextRows())
        return;
    int py = height - BRHeight - ch * (row + 1);
    // Covers ch lines, shifted up by one pixel: with py 182 and ch 8 it is 181 to 188, and the row
    // above ends at 180, so neighbouring rows never overlap.
    TRect r = {0, py - 1, width, py + ch - 2};
    invertRect(r);
}

// ---- TLCDDisplay: whole pictures

// The colours stay as the skin gives them: on a screen of 24 or 32 bits the
// picture holds exactly those.
void TLCDDisplay::clear()
{
    if (canvas.empty())
        return;
    // The background goes first, since it wipes the whole picture; the separator, keys and headers
    // are drawn over it. Text rows and the input line are left for the callers to draw.
    fillRect(0, 0, width, height, false);
    if (TRHeight >= 1 && TRHeight <= height)
        drawLine(0, TRHeight - 1, width, TRHeight - 1, false);
    drawFuncKeys();
    drawHeaders();
}

void TLCDDisplay::drawFuncKeys()
{
    if (canvas.empty())
        return;
    // The division drops the remainder: width 131 gives keys 21 pixels apart and leaves the last 5
    // columns without a key.
    int b = width / 6;
    int cw = smallFont->charWidth;
    for (int i = 0; i < 6; ++i) {
        TRect r = {b * i + 1, height - BRHeight + 1, b * i + b - 1, height};
        fillRect(r, true);
        if (!smallFont->loaded || cw <= 0)
            continue;
        // Cut to the whole characters that fit, then centred: with b 21 and cw 4 at most 4 remain,
        // and a label of 3 starts (19 - 12) / 2 = 3 pixels into the key.
        XString label = funcLabels[i].SubString(1, (b - 2) / cw);
        int px = r.left + (b - 2 - label.Length() * cw) / 2;
        for (int k = 1; k <= label.Length(); ++k, px += cw)
            smallFont->drawChar(canvas, px, r.top + 1, static_cast<unsigned char>(label[k]), true);
    }
}

void TLCDDisplay::drawHeaders()
{
    for (auto const& section : headers)
        section->Draw(GetCanvas());
}

void TLCDDisplay::drawLogo()
{
    if (canvas.empty())
        return;
    int ch = smallFont->charHeight, cw = smallFont->charWidth;
    int left = 5, right = width - 7;
    // Room for four text lines ch + 2 apart: ch 6 gives a box 40 high with lines starting 4, 12,
    // 20 and 28 below its top.
    int a = 5 * ch + 10;
    int top = (height - a) / 2, bottom = top + a;
    fillRect(left, top, right, bottom, false);

    // The frame and two shadow lines, each a polyline: its lines one after the other.
    int const lines[][4] = {
        {left, top, right, top},
        {right, top, right, bottom},
        {right, bottom, left, bottom},
        {left, bottom, left, top},
        {left + 1, bottom + 1, right + 1, bottom + 1},
        {right + 1, bottom + 1, right + 1, top},
        {left + 2, bottom + 2, right + 2, bottom + 2},
        {right + 2, bottom + 2, right + 2, top + 1},
    };
    for (auto const& l : lines)
        canvas.line(l[0], l[1], l[2], l[3], fontColor & rgbBits);

    char const* const texts[4] = {"VI Zodidaviva (MX)", "Scientific calculator", "RPN and algebraic", "Version 2"};
    for (int k = 0; k < 4; ++k) {
        XString line(texts[k]);
        // The small font is passed explicitly, since null means the normal one. A line wider than
        // width - 10 can get a negative start, and drawText then leaves it out whole.
        drawText(((width - 10) - line.Length() * cw) / 2, top + (ch + 2) / 2 + k * (ch + 2), line, smallFont.get());
    }
}

// Only stores the label; it shows at the next drawFuncKeys or clear.
void TLCDDisplay::setFuncKey(int index, XString label)
{
    if (index >= 1 && index <= 6)
        funcLabels[index - 1] = label;
}

XString TLCDDisplay::getFuncKey(int index) const
{
    return index >= 1 && index <= 6 ? funcLabels[index - 1] : XString("");
}

// Before CreateHeaderSections the count is 0 and the text is dropped. Making the sections anew
// discards their texts, so they must be set again afterwards.
void TLCDDisplay::setHeaderText(int index, XString text)
{
    if (index >= 1 && index <= headerCount)
        headers[index - 1]->text = text;
    drawHeaders();
}

// ---- TLCDDisplay: the picture anew

void TLCDDisplay::repaint()
{
    // Draws nothing: canvas, fonts and headers stay as they are, and a successful Create sets the
    // flag again.
    created = false;
}

