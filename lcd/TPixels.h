// A picture of TColor pixels held in memory, and the drawing operations of
// the LCD on it. Each operation sets the pixels GDI sets for the same call on
// a 32-bit bitmap, clipped to the picture:
//   fill      PatBlt with a solid brush (a negative side reaches back from x or y)
//   fillRect  FillRect: right column and bottom line left out
//   blit      BitBlt SRCCOPY from another picture
//   line      MoveTo (x1, y1), LineTo (x2, y2) with a one-pixel solid pen: the
//             end point left out (a polyline is its lines one after the other)
//   map       every pixel of a rectangle replaced by fn(pixel)
#pragma once

#include <cstddef>
#include <vector>

#include "lcd/TColor.h"
#include "lcd/TRect.h"

class TPixels {
public:
    // The largest picture: kMaxSide pixels a side, kMaxPixels in all.
    static int const kMaxSide = 16384;
    static long long const kMaxPixels = 1LL << 22;
    // Line ends further out than this from the origin draw nothing.
    static int const kMaxCoordinate = 1 << 28;

    // Makes a w x h picture of one colour; false, and an empty picture, when a
    // side is not positive or the size is beyond the limits or the memory.
    bool resize(int w, int h, TColor colour = 0);
    // The same size and pixels as another; false, and an empty picture, when memory runs out.
    bool assign(TPixels const& other);
    void release();

    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return w_ == 0; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    // The pixel at (x, y); 0 outside the picture.
    TColor pixel(int x, int y) const { return inside(x, y) ? pixels_[index(x, y)] : 0; }
    // Sets one pixel; nothing outside the picture.
    void setPixel(int x, int y, TColor c)
    {
        if (inside(x, y))
            pixels_[index(x, y)] = c;
    }
    // The pixels row by row from the top, width() to a row.
    TColor const* data() const { return pixels_.data(); }

    void fill(int x, int y, int w, int h, TColor c);
    void fillRect(TRect const& r, TColor c);
    void blit(int x, int y, int w, int h, TPixels const& source, int sourceX, int sourceY);
    void line(int x1, int y1, int x2, int y2, TColor c);
    template <class Fn>
    void map(int x, int y, int w, int h, Fn fn)
    {
        long long l = x, t = y, r = l + w, b = t + h;
        if (!clip(l, t, r, b))
            return;
        for (long long py = t; py < b; ++py) {
            TColor* p = &pixels_[index(int(l), int(py))];
            for (long long px = l; px < r; ++px, ++p)
                *p = fn(*p);
        }
    }

private:
    std::size_t index(int x, int y) const { return std::size_t(y) * std::size_t(w_) + std::size_t(x); }
    // Cuts [left, right) x [top, bottom) to the picture; false when nothing is left.
    bool clip(long long& left, long long& top, long long& right, long long& bottom) const;

    int w_ = 0;
    int h_ = 0;
    std::vector<TColor> pixels_;
};
