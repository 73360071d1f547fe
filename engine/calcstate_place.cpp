// Where a saved window position puts the window, and the kept copy of a
// damaged state file.
#include "engine/calcstate.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/filesave.h"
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

// Whether the two files hold the same bytes.
bool sameBytes(char const* a, char const* b)
{
    std::FILE* fa = std::fopen(a, "rb");
    std::FILE* fb = fa ? std::fopen(b, "rb") : nullptr;
    bool same = fa && fb;
    while (same) {
        char ca[4096], cb[4096];
        std::size_t const na = std::fread(ca, 1, sizeof ca, fa);
        std::size_t const nb = std::fread(cb, 1, sizeof cb, fb);
        same = na == nb && std::equal(ca, ca + na, cb);
        if (na == 0 || na < sizeof ca)
            break;
    }
    same = same && !std::ferror(fa) && !std::ferror(fb);
    if (fb)
        std::fclose(fb);
    if (fa)
        std::fclose(fa);
    return same;
}

// The bytes of the file at from, written to f.
bool copyBytes(char const* from, std::FILE* f)
{
    std::FILE* in = std::fopen(from, "rb");
    if (!in)
        return false;
    char chunk[4096];
    std::size_t n;
    bool ok = true;
    while (ok && (n = std::fread(chunk, 1, sizeof chunk, in)) > 0)
        ok = std::fwrite(chunk, 1, n, f) == n;
    ok = ok && !std::ferror(in);
    std::fclose(in);
    return ok;
}

// The copy of keepDamagedCopy; why holds the reason when there is none.
XString keepCopy(XString const& path, std::string& why)
{
    if (path.Length() == 0)
        return XString();
    std::string const base = path.c_str();
    for (int n = 1; n <= maxDamagedCopies; ++n) {
        std::string const copy = n == 1 ? base + damagedSuffix : base + "." + std::to_string(n) + damagedSuffix;
        // A start that found the same file before made its copy already.
        if (platform::fileExists(copy.c_str())) {
            if (sameBytes(path.c_str(), copy.c_str()))
                return XString(copy.c_str());
            continue;
        }
        // The file stays where it is until a save replaces it.
        auto write = [&base](std::FILE* f) { return copyBytes(base.c_str(), f); };
        if (!filesave::save(copy.c_str(), "wb", write, &why)) {
            if (why.empty())
                why = "the copy [" + copy + "] could not be written";
            return XString();
        }
        return XString(copy.c_str());
    }
    why = std::to_string(maxDamagedCopies) + " copies are kept already";
    return XString();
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

XString keepDamagedCopy(XString path, std::string* cause)
{
    std::string why;
    XString const copy = keepCopy(path, why);
    if (cause)
        *cause = copy.Length() ? std::string() : why;
    return copy;
}
