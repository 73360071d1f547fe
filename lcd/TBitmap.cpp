// Loading bitmap files and the memory device contexts that draw them.
#include "lcd/TBitmap.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/platform.h"

namespace {

// The long long base gives the header arithmetic below 64 bits, as the file sizes have.
enum : long long {
    fileHeaderSize = 14,
    coreHeaderSize = 12,  // the old header: 16-bit width and height
    infoHeaderSize = 40,
    compressionRgb = 0,
    compressionBitfields = 3,
};

// Starts at the last byte and shifts, so the first byte lands lowest: 36 02 gives 0x02 * 256 +
// 0x36 = 566. The caller must have checked that the bytes are there.
long long little(unsigned char const* p, int bytes)
{
    long long v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

// Two's complement by hand: for 4 bytes sign is 2^31, so FF FF FF FF, read as 4294967295, becomes
// 4294967295 - 2^32 = -1.
long long signedLittle(unsigned char const* p, int bytes)
{
    long long v = little(p, bytes);
    long long const sign = 1LL << (8 * bytes - 1);
    return v >= sign ? v - 2 * sign : v;
}

// The file size the headers ask for; 0 when the file is no BMP or the
// headers give no size, more than any file when they are cut short.
long long pixelDataEnd(unsigned char const* h, std::size_t n)
{
    if (n < 2 || h[0] != 'B' || h[1] != 'M')
        return 0;
    if (n < fileHeaderSize + coreHeaderSize)
        return LLONG_MAX;
    long long const offset = little(h + 10, 4);
    unsigned char const* info = h + fileHeaderSize;
    long long const size = little(info, 4);
    long long width, height, bits, compression = compressionRgb, imageSize = 0;
    if (size == coreHeaderSize) {
        width = little(info + 4, 2);
        height = little(info + 6, 2);
        bits = little(info + 10, 2);
    } else if (size >= infoHeaderSize) {
        if (n < fileHeaderSize + infoHeaderSize)
            return LLONG_MAX;
        width = signedLittle(info + 4, 4);
        // A negative height marks rows stored top-down; the size needs only its magnitude.
        height = std::llabs(signedLittle(info + 8, 4));
        bits = little(info + 14, 2);
        compression = little(info + 16, 4);
        imageSize = little(info + 20, 4);
    } else {
        return 0;
    }
    // Such rows have no length that width and depth could give. An image size of 0 leaves just the
    // offset to ask for.
    if (compression != compressionRgb && compression != compressionBitfields)
        return offset + imageSize;  // compressed rows: the header's own size
    // These limits keep width * bits at or below 2^37, so the row arithmetic cannot overflow.
    if (width <= 0 || height <= 0 || width > (1LL << 31) || bits > 64)
        return 0;
    // Rows are padded to 4 bytes: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 = 8 units, 32
    // bytes.
    long long const rowBytes = (width * bits + 31) / 32 * 4;
    // Divides first, because the product itself could overflow; a depth of 0 makes rowBytes 0 and
    // must not reach the division.
    if (rowBytes > 0 && height > (LLONG_MAX - offset) / rowBytes)
        return LLONG_MAX;
    return offset + rowBytes * height;
}

}  // namespace

// False means a BMP proven too short. A null name, a file that does not open and other formats
// give true, which leaves the verdict to the loader.
bool BitmapFileWhole(char const* fileName)
{
    std::FILE* f = fileName ? std::fopen(fileName, "rb") : nullptr;
    if (!f)
        return true;
    unsigned char header[fileHeaderSize + infoHeaderSize] = {};
    std::size_t const n = std::fread(header, 1, sizeof header, f);
    std::fclose(f);
    long long const end = pixelDataEnd(header, n);
    return end == 0 || platform::fileSize(fileName) >= end;
}

Canvas::Canvas(HDC compatible, HGDIOBJ object)
{
    dc = CreateCompatibleDC(compatible);
    if (dc && object)
        old = SelectObject(dc, object);
}

Canvas::~Canvas()
{
    if (!dc)
        return;
    // The former object goes back before the context is deleted, so the caller's object is no
    // longer selected anywhere here; it stays the caller's to delete.
    if (old)
        SelectObject(dc, old);
    DeleteDC(dc);
}

HBITMAP TBitmap::Load(HINSTANCE instance, char const* fileName)
{
    handle = fileName && BitmapFileWhole(fileName)
                 ? static_cast<HBITMAP>(LoadImageA(instance, fileName, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE))
                 : nullptr;
    if (!handle) {
        std::string text = std::string("Cannot load bitmap from file ") + (fileName ? fileName : "");
        platform::messageBox(text.c_str(), "Error", platform::mbOk);
        return nullptr;
    }
    GetSize();
    return handle;
}

// GetObjectA returns the number of bytes it filled in, so anything but a full BITMAP counts as
// failure and both sizes come out 0.
bool TBitmap::GetSize(int& w, int& h) const
{
    BITMAP bm = {};
    if (!handle || GetObjectA(handle, sizeof bm, &bm) != sizeof bm) {
        w = h = 0;
        return false;
    }
    w = bm.bmWidth;
    h = bm.bmHeight;
    return true;
}

// On failure the width and height members keep their former values.
bool TBitmap::GetSize()
{
    int w, h;
    if (!GetSize(w, h))
        return false;
    width = w;
    height = h;
    return true;
}
