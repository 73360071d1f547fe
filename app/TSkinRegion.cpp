// The saved window shape: region file, picture stamp, and where it is kept.
#include "app/TSkinRegion.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/TCalc.h"
#include "core/fileload.h"
#include "core/filesave.h"
#include "core/shapefile.h"

namespace {

char const* const regionFileName = "kqcalc.rgn";

// Asks for the size first, then fills the buffer. A null region gives size 0, hence an empty
// buffer and false. On true the bytes hold at least a whole RGNDATAHEADER.
bool regionBytes(HRGN region, std::vector<unsigned char>& bytes)
{
    DWORD const n = region ? GetRegionData(region, 0, nullptr) : 0;
    bytes.assign(n, 0);
    return n >= sizeof(RGNDATAHEADER) && GetRegionData(region, n, reinterpret_cast<RGNDATA*>(bytes.data())) == n;
}

}  // namespace

bool ReadPictureStamp(char const* path, TPictureStamp& stamp)
{
    WIN32_FILE_ATTRIBUTE_DATA a;
    if (!path || !GetFileAttributesExA(path, GetFileExInfoStandard, &a))
        return false;
    stamp.path = path;
    // Joins the two 32-bit halves: high 1 and low 0 make 4294967296. The stamp is written only
    // once the attributes were read, so a failure leaves it as it was.
    stamp.size = (static_cast<unsigned long long>(a.nFileSizeHigh) << 32) | a.nFileSizeLow;
    stamp.time = (static_cast<unsigned long long>(a.ftLastWriteTime.dwHighDateTime) << 32) |
                 a.ftLastWriteTime.dwLowDateTime;
    return true;
}

HRGN LoadSavedRegion(char const* file, TPictureStamp const& stamp, int width, int height)
{
    std::string bytes;
    TShapeFile shape;
    // The size limit leaves 8192 bytes beyond the largest region for the rest of the file. The
    // order counts: the bytes are parsed only after a complete read.
    if (!file || fileload::load(file, maxShapeRegionBytes + 8192, bytes) != fileload::flRead ||
        !ReadShapeFile(reinterpret_cast<unsigned char const*>(bytes.data()), bytes.size(), shape))
        return nullptr;
    // One differing field is enough to reject the saved shape, before any system region is made.
    if (shape.path != stamp.path || shape.size != stamp.size || shape.time != stamp.time || shape.width != width ||
        shape.height != height)
        return nullptr;
    HRGN region = ExtCreateRegion(nullptr, static_cast<DWORD>(shape.region.size()),
                                  reinterpret_cast<RGNDATA const*>(shape.region.data()));
    // The system's region must be the one saved: the same data.
    std::vector<unsigned char> made;
    // A null from ExtCreateRegion skips the comparison and is returned as it is.
    if (region && (!regionBytes(region, made) || made != shape.region)) {
        DeleteObject(region);
        region = nullptr;
    }
    // The region now belongs to the caller, who must delete it or pass it on to an owner.
    return region;
}

bool SaveRegionFile(char const* file, HRGN region, TPictureStamp const& stamp, int width, int height)
{
    TShapeFile shape;
    if (!file || !region || !regionBytes(region, shape.region))
        return false;
    shape.path = stamp.path;
    shape.size = stamp.size;
    shape.time = stamp.time;
    shape.width = width;
    shape.height = height;
    // This cast relies on regionBytes having checked that a full header is there.
    shape.count = reinterpret_cast<RGNDATAHEADER const*>(shape.region.data())->nCount;
    shape.sum = ShapeChecksum(shape.region);
    std::string const bytes = ShapeFileBytes(shape);
    return filesave::save(file, "wb", [&](std::FILE* f) {
        // A short write returns false to the saver.
        return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    });
}

std::string SavedRegionPath()
{
    XString const base = TCalc::AppDataFolder();
    if (base.Length() == 0)
        return std::string();
    return std::string(base.chars()) + "\\" + appTitle + "\\" + regionFileName;
}
