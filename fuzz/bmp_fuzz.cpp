// Covers: lcd/BmpFile.cpp lcd/TPixels.cpp
// BMP reader (a skin's font pictures): any bytes give a picture within the
// limits or a refusal with an empty one; the same bytes give the same
// picture; bytes read whole pass the whole-file check.
// The picture then goes through the LCD's drawing operations, with places
// taken from the input; a line is checked against GDI's whole walk.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "lcd/BmpFile.h"
#include "lcd/TPixels.h"
#include "tests/lcd/support/linewalk.h"

namespace {

int number(uint8_t const* data, size_t size, size_t& at)
{
    int v = 0;
    for (int i = 0; i < 2; ++i, ++at)
        v = (v << 8) | (at < size ? data[at] : 0);
    return int(int16_t(uint16_t(v)));
}

bool samePixels(TPixels const& a, TPixels const& b)
{
    if (a.width() != b.width() || a.height() != b.height())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    TPixels picture;
    TBmpResult r = readBmp(data, size, picture);
    if ((r == bmpOk) == picture.empty()) fuzz::fail("result and picture disagree");
    if (r == bmpOk && (picture.width() > TPixels::kMaxSide || picture.height() > TPixels::kMaxSide ||
                       (long long)picture.width() * picture.height() > TPixels::kMaxPixels))
        fuzz::fail("picture beyond the limits");
    TPixels again;
    if (readBmp(data, size, again) != r || !samePixels(picture, again)) fuzz::fail("second read differs");
    if (r == bmpOk && !BmpBytesWhole(data, size < kBmpHeadBytes ? size : kBmpHeadBytes, (long long)size))
        fuzz::fail("a picture read whole fails the whole-file check");

    // The drawing operations on a small LCD, places from the input's first bytes.
    TPixels lcd;
    if (!lcd.resize(61, 43, 0x123456)) fuzz::fail("no LCD picture");
    size_t at = 0;
    int v[8];
    for (int& n : v) n = number(data, size, at);
    if (!picture.empty()) {
        lcd.blit(v[0] % 80, v[1] % 80, v[2], v[3], picture, v[4], v[5]);
        lcd.map(v[1], v[2], v[3], v[4], [](TColor c) { return c ^ 0xFFFFFFu; });
    }
    lcd.fill(v[2] % 100, v[3] % 100, v[4] % 100, v[5] % 100, 0x00FF00);
    lcd.fillRect(TRect{v[4], v[5], v[6], v[7]}, 0x0000FF);
    // A line of up to a few hundred steps against the whole walk; then one from anywhere.
    int x1 = v[0] % 300, y1 = v[1] % 300, x2 = v[6] % 300, y2 = v[7] % 300;
    TPixels cut, whole;
    cut.assign(lcd);
    whole.assign(lcd);
    cut.line(x1, y1, x2, y2, 0xFF00FF);
    lcdtest::walkedLine(whole, x1, y1, x2, y2, 0xFF00FF);
    if (!samePixels(cut, whole)) fuzz::fail("cut line differs from the whole walk");
    lcd.line(v[0] * 8192, v[1] * 8192, v[6] * 8192, v[7] * 8192, 0xFFFFFF);
    return 0;
}
