// BMP files of bitmaps: headers, colour table by depth, rows, and the file
// written whole or not at all.
#include "app/TScreenShot.h"

#include <cstring>
#include <vector>

namespace {

int const fileHeaderSize = 14;
int const infoHeaderSize = 40;
// Ascending order matters: BitmapFileDepth takes the first entry that is large enough.
int const depths[] = {1, 4, 8, 16, 24, 32};

TFileWriter fileWriter = nullptr;

// Low byte first, as BMP fields are stored: 0x1234 goes out as 34 12. put32 builds on this, low
// half first.
void put16(std::string& out, unsigned v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& out, unsigned long v)
{
    put16(out, static_cast<unsigned>(v & 0xFFFF));
    put16(out, static_cast<unsigned>((v >> 16) & 0xFFFF));
}

// Header and colours lie back to back, so one append can copy both. 256 entries hold the largest
// table GetDIBits fills, that of 8 bits.
struct BitmapInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
};

}  // namespace

int BitmapFileDepth(int planes, int bitsPerPixel)
{
    // Planes count as colour bits: 4 planes of 1 bit give 4, and 15 bits round up to 16. Anything
    // above 32 falls through to 32.
    int const bits = planes * bitsPerPixel;
    for (int d : depths)
        if (bits <= d)
            return d;
    return 32;
}

int BitmapTableEntries(int depth)
{
    // From 16 bits on the pixels hold their colours (5-5-5 at 16 bits).
    return depth < 16 ? 1 << depth : 0;
}

bool BitmapFileBytes(HDC dc, HBITMAP bitmap, std::string& bytes)
{
    BITMAP bm;
    if (!GetObjectA(bitmap, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return false;
    int const depth = BitmapFileDepth(bm.bmPlanes, bm.bmBitsPixel);
    int const entries = BitmapTableEntries(depth);
    // Rows are padded to whole 32-bit words: 131 pixels at 1 bit give (131 + 31) / 32 = 5 words,
    // so 20 bytes.
    unsigned long const rowBytes = ((static_cast<unsigned long>(depth) * bm.bmWidth + 31) / 32) * 4;
    unsigned long const imageSize = rowBytes * static_cast<unsigned long>(bm.bmHeight);

    BitmapInfo info;
    std::memset(&info, 0, sizeof info);
    BITMAPINFOHEADER& h = info.header;
    h.biSize = infoHeaderSize;
    h.biWidth = bm.bmWidth;
    h.biHeight = bm.bmHeight;  // positive: rows bottom-up
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(depth);
    h.biCompression = BI_RGB;
    h.biSizeImage = imageSize;
    std::vector<char> pixels(imageSize);
    // GetDIBits returns the number of rows copied, so a short count is a failure too. `bytes` is
    // still untouched at this point.
    if (GetDIBits(dc, bitmap, 0, static_cast<UINT>(bm.bmHeight), pixels.data(),
                  reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS) != bm.bmHeight)
        return false;
    // The call may rewrite these; the file says what it holds.
    h.biSizeImage = imageSize;
    h.biClrUsed = static_cast<DWORD>(entries);
    h.biClrImportant = 0;
    h.biXPelsPerMeter = h.biYPelsPerMeter = 0;

    // 14 + 40 + 4 * 2 = 62 at 1 bit, and 54 from 16 bits on, where there is no table.
    unsigned long const offset = fileHeaderSize + infoHeaderSize + 4UL * static_cast<unsigned long>(entries);
    bytes.clear();
    bytes.reserve(offset + imageSize);
    bytes += "BM";
    put32(bytes, offset + imageSize);
    put16(bytes, 0);
    put16(bytes, 0);
    put32(bytes, offset);
    bytes.append(reinterpret_cast<char const*>(&info), infoHeaderSize + 4 * static_cast<std::size_t>(entries));
    bytes.append(pixels.data(), pixels.size());
    return true;
}

TFileWriter setBitmapFileWriter(TFileWriter writer)
{
    TFileWriter const previous = fileWriter;
    fileWriter = writer;
    return previous;
}

bool WriteBitmapFile(char const* fileName, std::string const& bytes)
{
    // The minimum of 54 bytes also keeps the read of the offset at bytes 10 to 13 inside the
    // string.
    if (!fileName || bytes.size() < fileHeaderSize + infoHeaderSize)
        return false;
    HANDLE f = CreateFileA(fileName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return false;
    TFileWriter const write = fileWriter ? fileWriter : WriteFile;
    unsigned long offset = 0;
    std::memcpy(&offset, bytes.data() + 10, 4);  // the pixels' offset, little-endian
    // These subtractions may wrap on a bad offset, but `ok` is then false and the loop stops
    // before using them.
    std::size_t const parts[] = {fileHeaderSize, offset - fileHeaderSize, bytes.size() - offset};
    std::size_t at = 0;
    bool ok = offset >= fileHeaderSize + infoHeaderSize && offset <= bytes.size();
    for (std::size_t part : parts) {
        if (!ok)
            break;
        DWORD written = 0;
        // A write can succeed and still be short, so the count is compared as well.
        ok = write(f, bytes.data() + at, static_cast<DWORD>(part), &written, nullptr) && written == part;
        at += part;
    }
    // CloseHandle stands first so that it runs even after a failed write; the file was opened
    // without sharing and must be closed before it can be deleted.
    ok = CloseHandle(f) && ok;
    if (!ok)
        DeleteFileA(fileName);
    return ok;
}
