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

HRGN LoadSavedRegion(char const* file, TPictureStamp const& stamp)
{
    std::FILE* f = file ? std::fopen(file, "rb") : nullptr;
    if (!f)
        return nullptr;
    TRegionRead result;
    HRGN region = ReadRegionData(f, result);
    TPictureStamp saved;
    bool const same = region && readStamp(f, saved) && saved == stamp;
    std::fclose(f);
    if (!same && region) {
        DeleteObject(region);
        region = nullptr;
    }
    return region;
}

bool SaveRegionFile(char const* file, HRGN region, TPictureStamp const& stamp)
{
    return file && region && filesave::save(file, "wb", [&](std::FILE* f) {
        return WriteRegionData(f, region) && writeStamp(f, stamp);
    });
}

std::string SavedRegionPath()
{
    XString const base = TCalc::AppDataFolder();
    if (base.Length() == 0)
        return std::string();
    return std::string(base.chars()) + "\\" + appTitle + "\\" + regionFileName;
}
