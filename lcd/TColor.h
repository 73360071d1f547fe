// A colour of the LCD: 0x00BBGGRR, the byte order of a Windows COLORREF, so
// the application passes its colours through unchanged.
#pragma once

#include <cstdint>

typedef std::uint32_t TColor;

constexpr TColor lcdRgb(int r, int g, int b)
{
    return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}
constexpr int lcdRed(TColor c) { return int(c & 0xFF); }
constexpr int lcdGreen(TColor c) { return int((c >> 8) & 0xFF); }
constexpr int lcdBlue(TColor c) { return int((c >> 16) & 0xFF); }
