// The saved window shape: region file, picture stamp, and where it is kept.
#include "app/TSkinRegion.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "app/TCalc.h"
#include "app/TCalcShape.h"
#include "core/filesave.h"

namespace {

char const* const regionFileName = "kqcalc.rgn";
std::uint32_t const maxPathBytes = 4096;
std::uint32_t const checkMark = 0x4353514B;  // "KQSC"

// What the shape must agree with: the picture's size, the number of the
// region's rectangles and the checksum of its system data.
struct TShapeCheck {
    std::uint32_t mark = checkMark;
    std::int32_t width = 0, height = 0;
    std::uint32_t count = 0, sum = 0;
};

// FNV-1a over the bytes.
std::uint32_t checksum(std::vector<unsigned char> const& bytes)
{
    std::uint32_t h = 2166136261u;
    for (unsigned char b : bytes)
        h = (h ^ b) * 16777619u;
    return h;
}

bool regionBytes(HRGN region, std::vector<unsigned char>& bytes)
{
    DWORD const n = region ? GetRegionData(region, 0, nullptr) : 0;
    bytes.assign(n, 0);
    return n >= sizeof(RGNDATAHEADER) && GetRegionData(region, n, reinterpret_cast<RGNDATA*>(bytes.data())) == n;
}

// The check of a region for a picture of width x height; false without data.
bool shapeCheck(HRGN region, int width, int height, TShapeCheck& c)
{
    std::vector<unsigned char> bytes;
    if (!regionBytes(region, bytes))
        return false;
    c.width = width;
    c.height = height;
    c.count = reinterpret_cast<RGNDATAHEADER const*>(bytes.data())->nCount;
    c.sum = checksum(bytes);
    return true;
}

// Every rectangle of the region is not empty and lies inside the picture.
bool insidePicture(HRGN region, int width, int height)
{
    std::vector<unsigned char> bytes;
    if (!regionBytes(region, bytes))
        return false;
    auto const* hdr = reinterpret_cast<RGNDATAHEADER const*>(bytes.data());
    if (hdr->nCount == 0 || bytes.size() < sizeof(RGNDATAHEADER) + std::size_t(hdr->nCount) * sizeof(RECT))
        return false;
    auto const* rects = reinterpret_cast<RECT const*>(bytes.data() + sizeof(RGNDATAHEADER));
    for (DWORD i = 0; i < hdr->nCount; ++i) {
        RECT const& r = rects[i];
        if (r.left < 0 || r.top < 0 || r.right > width || r.bottom > height || r.left >= r.right || r.top >= r.bottom)
            return false;
    }
    return true;
}

bool writeCheck(std::FILE* f, TShapeCheck const& c)
{
    return std::fwrite(&c.mark, sizeof c.mark, 1, f) == 1 && std::fwrite(&c.width, sizeof c.width, 1, f) == 1 &&
           std::fwrite(&c.height, sizeof c.height, 1, f) == 1 && std::fwrite(&c.count, sizeof c.count, 1, f) == 1 &&
           std::fwrite(&c.sum, sizeof c.sum, 1, f) == 1;
}

bool readCheck(std::FILE* f, TShapeCheck& c)
{
    return std::fread(&c.mark, sizeof c.mark, 1, f) == 1 && c.mark == checkMark &&
           std::fread(&c.width, sizeof c.width, 1, f) == 1 && std::fread(&c.height, sizeof c.height, 1, f) == 1 &&
           std::fread(&c.count, sizeof c.count, 1, f) == 1 && std::fread(&c.sum, sizeof c.sum, 1, f) == 1;
}

// The shape fits the picture: the saved check is the one of this region for
// this picture, and the region lies inside it.
bool fits(HRGN region, TShapeCheck const& saved, int width, int height)
{
    TShapeCheck now;
    return saved.width == width && saved.height == height && shapeCheck(region, width, height, now) &&
           now.count == saved.count && now.sum == saved.sum && insidePicture(region, width, height);
}

bool writeStamp(std::FILE* f, TPictureStamp const& s)
{
    std::uint32_t n = static_cast<std::uint32_t>(s.path.size());
    return std::fwrite(&n, sizeof n, 1, f) == 1 && std::fwrite(s.path.data(), 1, n, f) == n &&
           std::fwrite(&s.size, sizeof s.size, 1, f) == 1 && std::fwrite(&s.time, sizeof s.time, 1, f) == 1;
}

bool readStamp(std::FILE* f, TPictureStamp& s)
{
    std::uint32_t n = 0;
    if (std::fread(&n, sizeof n, 1, f) != 1 || n > maxPathBytes)
        return false;
    std::vector<char> path(n);
    if (std::fread(path.data(), 1, n, f) != n)
        return false;
    s.path.assign(path.begin(), path.end());
    return std::fread(&s.size, sizeof s.size, 1, f) == 1 && std::fread(&s.time, sizeof s.time, 1, f) == 1;
}

}  // namespace

bool ReadPictureStamp(char const* path, TPictureStamp& stamp)
{
    WIN32_FILE_ATTRIBUTE_DATA a;
    if (!path || !GetFileAttributesExA(path, GetFileExInfoStandard, &a))
        return false;
    stamp.path = path;
    stamp.size = (static_cast<unsigned long long>(a.nFileSizeHigh) << 32) | a.nFileSizeLow;
    stamp.time = (static_cast<unsigned long long>(a.ftLastWriteTime.dwHighDateTime) << 32) |
                 a.ftLastWriteTime.dwLowDateTime;
    return true;
}

HRGN LoadSavedRegion(char const* file, TPictureStamp const& stamp, int width, int height)
{
    std::FILE* f = file ? std::fopen(file, "rb") : nullptr;
    if (!f)
        return nullptr;
    TRegionRead result;
    HRGN region = ReadRegionData(f, result);
    TPictureStamp saved;
    TShapeCheck check;
    bool const same = region && readStamp(f, saved) && saved == stamp && readCheck(f, check) &&
                      fits(region, check, width, height);
    std::fclose(f);
    if (!same && region) {
        DeleteObject(region);
        region = nullptr;
    }
    return region;
}

bool SaveRegionFile(char const* file, HRGN region, TPictureStamp const& stamp, int width, int height)
{
    TShapeCheck check;
    if (!file || !region || !shapeCheck(region, width, height, check))
        return false;
    return filesave::save(file, "wb", [&](std::FILE* f) {
        return WriteRegionData(f, region) && writeStamp(f, stamp) && writeCheck(f, check);
    });
}

std::string SavedRegionPath()
{
    XString const base = TCalc::AppDataFolder();
    if (base.Length() == 0)
        return std::string();
    return std::string(base.chars()) + "\\" + appTitle + "\\" + regionFileName;
}
