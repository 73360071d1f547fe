// Where a saved window position puts the window, and the kept copy of a
// damaged state file.
#include "engine/calcstate.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/platform.h"

namespace {

// Kept copies of damaged state files, at most.
constexpr int maxDamagedCopies = 999;

long long overlap(TScreenRect const& s, int left, int top, int width, int height)
{
    long long const w = std::min<long long>(s.right, 0LL + left + width) - std::max(s.left, left);
    long long const h = std::min<long long>(s.bottom, 0LL + top + height) - std::max(s.top, top);
    return w > 0 && h > 0 ? w * h : 0;
}

// The corner that puts [pos, pos + size) inside [lo, hi), or lo when it is larger.
int clampInto(int pos, int size, int lo, int hi)
{
    long long const last = 0LL + hi - size;
    if (last < lo)
        return lo;
    return static_cast<int>(std::max<long long>(lo, std::min<long long>(pos, last)));
}

}  // namespace

void placeOnScreens(int& left, int& top, int width, int height, TScreenRect const* screens, int count)
{
    if (!screens || count <= 0) {
        left = top = 0;
        return;
    }
    // The screen holding most of the window; the first when it is on none.
    int best = 0;
    long long most = 0;
    for (int i = 0; i < count; ++i) {
        long long const o = overlap(screens[i], left, top, width, height);
        if (o > most) {
            most = o;
            best = i;
        }
    }
    TScreenRect const& s = screens[best];
    left = clampInto(left, width, s.left, s.right);
    top = clampInto(top, height, s.top, s.bottom);
}

XString keepDamagedCopy(XString path)
{
    if (path.Length() == 0)
        return XString();
    std::string const base = path.c_str();
    for (int n = 1; n <= maxDamagedCopies; ++n) {
        std::string const copy = n == 1 ? base + damagedSuffix : base + "." + std::to_string(n) + damagedSuffix;
        if (platform::fileExists(copy.c_str()))
            continue;
        if (std::rename(path.c_str(), copy.c_str()) != 0)
            return XString();
        return XString(copy.c_str());
    }
    return XString();
}
