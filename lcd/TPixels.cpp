// The LCD's pixel pictures: size, copies, and the GDI-exact fills, block
// copies and lines.
#include "lcd/TPixels.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Floor division for a positive divisor.
long long floorDiv(long long a, long long b)
{
    long long q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// GDI's octants of a line direction, 1 to 8 counter-clockwise from +x on a
// screen whose y grows downwards.
int octant(long long dx, long long dy)
{
    if (dy > 0) {
        if (dx > 0)
            return dx > dy ? 1 : 2;
        return -dx > dy ? 4 : 3;
    }
    if (dx < 0)
        return -dx > -dy ? 5 : 6;
    return dx > -dy ? 8 : 7;
}

}  // namespace

bool TPixels::resize(int w, int h, TColor colour)
{
    release();
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || (long long)w * h > kMaxPixels)
        return false;
    try {
        pixels_.assign(std::size_t(w) * std::size_t(h), colour);
    } catch (std::bad_alloc const&) {
        release();
        return false;
    }
    w_ = w;
    h_ = h;
    return true;
}

bool TPixels::assign(TPixels const& other)
{
    if (this == &other)
        return true;
    if (other.empty()) {
        release();
        return true;
    }
    if (!resize(other.w_, other.h_))
        return false;
    std::copy(other.pixels_.begin(), other.pixels_.end(), pixels_.begin());
    return true;
}

void TPixels::release()
{
    std::vector<TColor>().swap(pixels_);
    w_ = h_ = 0;
}

bool TPixels::clip(long long& left, long long& top, long long& right, long long& bottom) const
{
    left = std::max(left, 0LL);
    top = std::max(top, 0LL);
    right = std::min(right, (long long)w_);
    bottom = std::min(bottom, (long long)h_);
    return left < right && top < bottom;
}

void TPixels::fill(int x, int y, int w, int h, TColor c)
{
    // A negative side covers the pixels before x (or y) and x itself.
    long long l = x, t = y, r = l + w, b = t + h;
    if (l > r) {
        long long first = r + 1;
        r = l + 1;
        l = first;
    }
    if (t > b) {
        long long first = b + 1;
        b = t + 1;
        t = first;
    }
    if (!clip(l, t, r, b))
        return;
    // The first row pixel by pixel, the others copies of it.
    TColor* first = &pixels_[index(int(l), int(t))];
    std::size_t const n = std::size_t(r - l);
    std::fill_n(first, n, c);
    for (long long py = t + 1; py < b; ++py)
        std::memcpy(&pixels_[index(int(l), int(py))], first, n * sizeof(TColor));
}

void TPixels::fillRect(TRect const& r, TColor c)
{
    fill(r.left, r.top, r.right - r.left, r.bottom - r.top, c);
}

void TPixels::blit(int x, int y, int w, int h, TPixels const& source, int sourceX, int sourceY)
{
    if (w <= 0 || h <= 0)
        return;
    // Cut to the source, then to this picture, moving both corners alike.
    long long sl = sourceX, st = sourceY, sr = sl + w, sb = st + h;
    if (!source.clip(sl, st, sr, sb))
        return;
    long long l = x + (sl - sourceX), t = y + (st - sourceY), r = l + (sr - sl), b = t + (sb - st);
    long long const cl = l, ct = t;
    if (!clip(l, t, r, b))
        return;
    sl += l - cl;
    st += t - ct;
    for (long long py = t; py < b; ++py)
        std::memmove(&pixels_[index(int(l), int(py))], &source.pixels_[source.index(int(sl), int(st + (py - t)))],
                     std::size_t(r - l) * sizeof(TColor));
}

// Bresenham's walk as GDI takes it: a step along the major axis each pixel,
// a step along the minor one when err + bias > 0, where err starts at
// 2 minor - major and grows by 2 minor, less 2 major on a minor step, and
// the octants 3, 5, 6 and 8 take bias 1. Lines at 45 degrees count as
// y-major. Only the steps that fall inside the picture are walked: the
// minor position at step k is given by the count of minor steps before it,
// floor((2 k minor - major - (1 - bias)) / (2 major)) + 1.
void TPixels::line(int x1, int y1, int x2, int y2, TColor c)
{
    if (empty() || (x1 == x2 && y1 == y2))
        return;
    for (int v : {x1, y1, x2, y2})
        if (std::llabs(v) > kMaxCoordinate)
            return;
    long long const dx = (long long)x2 - x1, dy = (long long)y2 - y1;
    long long const adx = std::llabs(dx), ady = std::llabs(dy);
    int const o = octant(dx, dy);
    int const bias = (o == 3 || o == 5 || o == 6 || o == 8) ? 1 : 0;
    bool const xMajor = o == 1 || o == 4 || o == 5 || o == 8;
    long long const major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
    int const majorInc = (xMajor ? dx : dy) > 0 ? 1 : -1, minorInc = (xMajor ? dy : dx) > 0 ? 1 : -1;
    long long const majorStart = xMajor ? x1 : y1, minorStart = xMajor ? y1 : x1;
    long long const majorSize = xMajor ? w_ : h_;
    // The steps k in [0, major) whose major position lies inside.
    long long first, last;
    if (majorInc > 0) {
        first = std::max(0LL, -majorStart);
        last = std::min(major, majorSize - majorStart);
    } else {
        first = std::max(0LL, majorStart - majorSize + 1);
        last = std::min(major, majorStart + 1);
    }
    if (first >= last)
        return;
    long long const steps = floorDiv(2 * first * minor - major - (1 - bias), 2 * major) + 1;
    long long err = 2 * minor - major + 2 * first * minor - 2 * major * steps;
    long long mj = majorStart + first * majorInc, mn = minorStart + steps * minorInc;
    for (long long k = first; k < last; ++k) {
        long long px = xMajor ? mj : mn, py = xMajor ? mn : mj;
        if (px >= 0 && py >= 0 && px < w_ && py < h_)
            pixels_[index(int(px), int(py))] = c;
        if (err + bias > 0) {
            mn += minorInc;
            err += 2 * minor - 2 * major;
        } else {
            err += 2 * minor;
        }
        mj += majorInc;
    }
}
