// Reading BMP files: the headers, the palette, the rows of every depth, RLE.
#include "lcd/BmpFile.h"

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

enum : long long {
    fileHeaderSize = 14,
    coreHeaderSize = 12,  // the old header: 16-bit width and height, 3-byte palette entries
    infoHeaderSize = 40,
    compressionRgb = 0,
    compressionRle8 = 1,
    compressionRle4 = 2,
    compressionBitfields = 3,
};
static_assert(kBmpHeadBytes == fileHeaderSize + infoHeaderSize, "the headers the whole-file check reads");

long long little(unsigned char const* p, int bytes)
{
    long long v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

long long signedLittle(unsigned char const* p, int bytes)
{
    long long v = little(p, bytes);
    long long const sign = 1LL << (8 * bytes - 1);
    return v >= sign ? v - 2 * sign : v;
}

// What the headers describe.
struct Header {
    long long offset = 0;      // of the pixel data from the start of the file; 0 when not given
    long long headerSize = 0;  // of the second header
    long long width = 0, height = 0;
    bool topDown = false;
    long long bits = 0, compression = compressionRgb, imageSize = 0, colours = 0;
};

enum HeaderState { headerOk, headerNone, headerCut };

// The two headers from the first bytes of a file: headerNone when they are
// no BMP headers, headerCut when the bytes end inside them.
HeaderState readHeader(unsigned char const* h, std::size_t n, Header& out)
{
    if (n < 2 || h[0] != 'B' || h[1] != 'M')
        return headerNone;
    if (n < fileHeaderSize + coreHeaderSize)
        return headerCut;
    out.offset = little(h + 10, 4);
    unsigned char const* info = h + fileHeaderSize;
    out.headerSize = little(info, 4);
    if (out.headerSize == coreHeaderSize) {
        out.width = little(info + 4, 2);
        out.height = little(info + 6, 2);
        out.bits = little(info + 10, 2);
        return headerOk;
    }
    if (out.headerSize < infoHeaderSize)
        return headerNone;
    if (n < fileHeaderSize + infoHeaderSize)
        return headerCut;
    out.width = signedLittle(info + 4, 4);
    long long const height = signedLittle(info + 8, 4);
    out.topDown = height < 0;
    out.height = std::llabs(height);
    out.bits = little(info + 14, 2);
    out.compression = little(info + 16, 4);
    out.imageSize = little(info + 20, 4);
    out.colours = little(info + 32, 4);
    return headerOk;
}

long long rowBytes(long long width, long long bits)
{
    return (width * bits + 31) / 32 * 4;
}

// The file size the headers ask for; 0 when the file is no BMP or the
// headers give no size, more than any file when they are cut short.
long long pixelDataEnd(unsigned char const* h, std::size_t n)
{
    Header b;
    HeaderState state = readHeader(h, n, b);
    if (state != headerOk)
        return state == headerCut ? LLONG_MAX : 0;
    if (b.compression != compressionRgb && b.compression != compressionBitfields)
        return b.offset + b.imageSize;  // compressed rows: the header's own size
    if (b.width <= 0 || b.height <= 0 || b.width > (1LL << 31) || b.bits > 64)
        return 0;
    long long const row = rowBytes(b.width, b.bits);
    if (row > 0 && b.height > (LLONG_MAX - b.offset) / row)
        return LLONG_MAX;
    return b.offset + row * b.height;
}

// A colour field of a 16- or 32-bit pixel, widened to 8 bits by repeating its top bits.
struct Field {
    int shift = 0, length = 0;

    explicit Field(unsigned long long mask)
    {
        mask &= 0xFFFFFFFFu;
        if (!mask)
            return;
        while (!(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        while (mask & 1) {
            mask >>= 1;
            ++length;
        }
        if (length > 8) {
            shift += length - 8;
            length = 8;
        }
    }
    int of(unsigned long long pixel) const
    {
        if (!length)
            return 0;
        unsigned v = unsigned(pixel >> shift) & ((1u << length) - 1);
        v <<= 8 - length;
        return int((v | (v >> length)) & 0xFF);
    }
};

// Reads the pixel rows into the picture, which has the header's size already.
class Rows {
public:
    Rows(unsigned char const* data, std::size_t size, Header const& h, TPixels& picture)
        : data_(data), size_(size), h_(h), picture_(picture)
    {
    }
    // The palette, the masks and the place of the rows, and whether the rows
    // fit the file; all before the picture is made.
    TBmpResult prepare();
    // The rows into the picture, which has the header's size.
    TBmpResult read();

private:
    TBmpResult readPalette(long long at, int entryBytes);
    TBmpResult readPlain();
    TBmpResult readRle();
    TColor indexed(unsigned i) const { return i < palette_.size() ? palette_[i] : 0; }
    // Row r of the file (0 the first stored) on the picture.
    int pictureRow(long long r) const { return int(h_.topDown ? r : h_.height - 1 - r); }

    unsigned char const* data_;
    std::size_t size_;
    Header const& h_;
    TPixels& picture_;
    std::vector<TColor> palette_;
    unsigned long long masks_[3] = {0, 0, 0};
    long long at_ = 0;   // where the rows start
    long long end_ = 0;  // and end
};

TBmpResult Rows::prepare()
{
    long long const bits = h_.bits, c = h_.compression;
    bool const core = h_.headerSize == coreHeaderSize;
    bool const known = (c == compressionRgb && (bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32)) ||
                       (c == compressionRle8 && bits == 8 && !h_.topDown) || (c == compressionRle4 && bits == 4 && !h_.topDown) ||
                       (c == compressionBitfields && (bits == 16 || bits == 32));
    if (!known)
        return bmpUnsupported;
    long long at = fileHeaderSize + h_.headerSize;
    if (c == compressionBitfields) {
        // After a 40-byte header the masks follow it; the longer headers hold them.
        long long const masksAt = fileHeaderSize + infoHeaderSize;
        if (masksAt + 12 > (long long)size_)
            return bmpCutShort;
        for (int i = 0; i < 3; ++i)
            masks_[i] = (unsigned long long)little(data_ + masksAt + 4 * i, 4);
        if (h_.headerSize == infoHeaderSize)
            at += 12;
    } else if (bits == 16) {
        masks_[0] = 0x7C00;
        masks_[1] = 0x03E0;
        masks_[2] = 0x001F;
    } else if (bits == 32) {
        masks_[0] = 0xFF0000;
        masks_[1] = 0x00FF00;
        masks_[2] = 0x0000FF;
    }
    if (bits <= 8) {
        TBmpResult r = readPalette(at, core ? 3 : 4);
        if (r != bmpOk)
            return r;
        at += (long long)palette_.size() * (core ? 3 : 4);
    }
    at_ = h_.offset != 0 ? h_.offset : at;
    if (at_ > (long long)size_)
        return bmpCutShort;
    bool const plain = c == compressionRgb || c == compressionBitfields;
    // Runs take the bytes the header gives them, or the rest of the file.
    if (plain)
        end_ = at_ + rowBytes(h_.width, bits) * h_.height;
    else
        end_ = h_.imageSize > 0 ? at_ + h_.imageSize : (long long)size_;
    return end_ > (long long)size_ ? bmpCutShort : bmpOk;
}

TBmpResult Rows::read()
{
    if (h_.compression == compressionRle8 || h_.compression == compressionRle4)
        return readRle();
    return readPlain();
}

TBmpResult Rows::readPalette(long long at, int entryBytes)
{
    long long count = 1LL << h_.bits;
    if (h_.headerSize != coreHeaderSize && h_.colours > 0 && h_.colours < count)
        count = h_.colours;
    if (at < 0 || at + count * entryBytes > (long long)size_)
        return bmpCutShort;
    palette_.resize(std::size_t(count));
    for (long long i = 0; i < count; ++i) {
        unsigned char const* p = data_ + at + i * entryBytes;
        palette_[std::size_t(i)] = lcdRgb(p[2], p[1], p[0]);
    }
    return bmpOk;
}

TBmpResult Rows::readPlain()
{
    long long const w = h_.width, bits = h_.bits, row = rowBytes(w, bits), at = at_;
    Field const red(masks_[0]), green(masks_[1]), blue(masks_[2]);
    for (long long r = 0; r < h_.height; ++r) {
        unsigned char const* p = data_ + at + r * row;
        int const y = pictureRow(r);
        for (long long x = 0; x < w; ++x) {
            TColor c;
            switch (bits) {
            case 1: c = indexed((p[x / 8] >> (7 - x % 8)) & 1); break;
            case 4: c = indexed((p[x / 2] >> (x % 2 ? 0 : 4)) & 15); break;
            case 8: c = indexed(p[x]); break;
            case 24: c = lcdRgb(p[3 * x + 2], p[3 * x + 1], p[3 * x]); break;
            default: {
                unsigned long long v = (unsigned long long)little(p + x * (bits / 8), int(bits / 8));
                c = lcdRgb(red.of(v), green.of(v), blue.of(v));
            }
            }
            picture_.setPixel(int(x), y, c);
        }
    }
    return bmpOk;
}

// Runs of one index (two alternating ones in RLE4), absolute runs padded to
// a 16-bit boundary, and the escapes: 0 0 end of line, 0 1 end of picture,
// 0 2 dx dy a move. Rows count from the bottom. The picture ends at its end
// mark or where its bytes do, whichever comes first, as the system's does.
TBmpResult Rows::readRle()
{
    bool const four = h_.compression == compressionRle4;
    long long const end = end_;
    long long at = at_, x = 0, r = 0;
    auto put = [&](unsigned index) {
        if (x < h_.width && r < h_.height)
            picture_.setPixel(int(x), pictureRow(r), indexed(index));
        ++x;
    };
    while (at + 2 <= end) {
        unsigned const count = data_[at], value = data_[at + 1];
        at += 2;
        if (count > 0) {
            for (unsigned i = 0; i < count; ++i)
                put(four ? (i % 2 ? value & 15 : value >> 4) : value);
            continue;
        }
        if (value == 0) {
            x = 0;
            ++r;
        } else if (value == 1) {
            return bmpOk;
        } else if (value == 2) {
            if (at + 2 > end)
                break;
            x += data_[at];
            r += data_[at + 1];
            at += 2;
        } else {
            long long const bytes = four ? (value + 1) / 2 : value;
            if (at + bytes > end)
                break;
            for (unsigned i = 0; i < value; ++i)
                put(four ? (i % 2 ? data_[at + i / 2] & 15 : data_[at + i / 2] >> 4) : data_[at + i]);
            at += (bytes + 1) / 2 * 2;
        }
    }
    return bmpOk;
}

}  // namespace

TBmpResult readBmp(unsigned char const* data, std::size_t size, TPixels& picture)
{
    picture.release();
    if (static_cast<unsigned long long>(size) > static_cast<unsigned long long>(kMaxBmpFileBytes))
        return bmpTooLarge;
    Header h;
    HeaderState state = data ? readHeader(data, size, h) : headerNone;
    if (state != headerOk)
        return state == headerCut ? bmpCutShort : bmpNotBitmap;
    if (h.width <= 0 || h.height <= 0)
        return bmpNotBitmap;
    if (h.width > TPixels::kMaxSide || h.height > TPixels::kMaxSide || h.width * h.height > TPixels::kMaxPixels)
        return bmpTooLarge;
    Rows rows(data, size, h, picture);
    TBmpResult r = rows.prepare();
    if (r != bmpOk)
        return r;
    if (!picture.resize(int(h.width), int(h.height)))
        return bmpNoMemory;
    r = rows.read();
    if (r != bmpOk)
        picture.release();
    return r;
}

TBmpResult readBmp(std::string const& bytes, TPixels& picture)
{
    return readBmp(reinterpret_cast<unsigned char const*>(bytes.data()), bytes.size(), picture);
}

bool BmpBytesWhole(unsigned char const* head, std::size_t n, long long fileSize)
{
    long long const end = pixelDataEnd(head, n);
    return end == 0 || fileSize >= end;
}

std::string bitmapLoadErrorText(char const* fileName)
{
    return std::string("Cannot load bitmap from file ") + (fileName ? fileName : "");
}
