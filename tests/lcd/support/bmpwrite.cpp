// BMP files of every form the reader takes: headers, palette, rows, RLE runs.
#include "tests/lcd/support/bmpwrite.h"

#include <algorithm>
#include <cstdio>

namespace bmptest {

namespace {

// A colour cut to the top bits of a field and put at the field's place.
unsigned fieldOf(unsigned channel, unsigned mask)
{
    // Without this the search for the lowest set bit would find none.
    if (!mask)
        return 0;
    int shift = 0, length = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    while (shift + length < 32 && ((mask >> (shift + length)) & 1))
        ++length;
    // Red 200 for mask 0x7C00: the field starts at bit 10 and is 5 long, so 200 >> 3 = 25 goes in
    // as 0x6400. Fields longer than 8 bits get zeros below the channel.
    unsigned v = length <= 8 ? channel >> (8 - length) : channel << (length - 8);
    return (v << shift) & mask;
}

unsigned packed(TColor c, unsigned const (&masks)[3])
{
    return fieldOf(unsigned(lcdRed(c)), masks[0]) | fieldOf(unsigned(lcdGreen(c)), masks[1]) |
           fieldOf(unsigned(lcdBlue(c)), masks[2]);
}

void plainRow(std::string& b, int w, int y, BmpForm const& form, unsigned const (&masks)[3], Pixels const& value)
{
    std::string row;
    unsigned acc = 0;
    int used = 0;
    for (int x = 0; x < w; ++x) {
        unsigned v = value(x, y);
        switch (form.bits) {
        case 1:
        case 4:
        case 8:
            // Pixels fill a byte from its high end: 4-bit indexes 3 and 10 give 0x3A. As 1, 4 and
            // 8 divide 8, used meets 8 exactly.
            acc = (acc << form.bits) | (v & ((1u << form.bits) - 1));
            used += form.bits;
            if (used == 8) {
                row += char(acc);
                acc = 0;
                used = 0;
            }
            break;
        case 16: put16(row, packed(v, masks)); break;
        case 24:
            row += char(lcdBlue(v));
            row += char(lcdGreen(v));
            row += char(lcdRed(v));
            break;
        default: put32(row, packed(v, masks));
        }
    }
    // A started byte is moved up so that its pixels sit in the high bits: three 1-bit pixels 101
    // become 0xA0.
    if (used)
        row += char(acc << (8 - used));
    // BMP rows fill whole 4-byte units: five 24-bit pixels take 15 bytes and one of padding.
    while (row.size() % 4)
        row += '\0';
    b += row;
}

// One row of RLE runs: runs of one index, or absolute runs of 3 to 255
// pixels (shorter rests as runs of one pixel).
void rleRow(std::string& b, int w, int y, BmpForm const& form, Pixels const& value)
{
    bool const four = form.compression == 2;
    auto run = [&](unsigned count, unsigned v) {
        b += char(count);
        b += char(four ? (v << 4) | v : v);
    };
    int x = 0;
    while (x < w) {
        // After a zero byte the values 0, 1 and 2 are RLE escapes, so an absolute run can't be
        // shorter than 3.
        if (form.absoluteRuns && w - x >= 3) {
            int n = std::min(255, w - x);
            b += '\0';
            b += char(n);
            std::string bytes;
            for (int i = 0; i < n; ++i) {
                unsigned v = value(x + i, y) & (four ? 15 : 255);
                if (!four)
                    bytes += char(v);
                else if (i % 2 == 0)
                    bytes += char(v << 4);
                else
                    bytes.back() = char(static_cast<unsigned char>(bytes.back()) | v);
            }
            // Absolute runs end on a 16-bit boundary: five 4-bit pixels take 3 bytes and one of
            // padding, while n still counts pixels.
            if (bytes.size() % 2)
                bytes += '\0';
            b += bytes;
            x += n;
            continue;
        }
        unsigned v = value(x, y) & (four ? 15 : 255);
        int n = 1;
        // With absoluteRuns equal neighbours are not gathered: a row of 257 is an absolute run of
        // 255 and two runs of one.
        while (x + n < w && n < 255 && !form.absoluteRuns && (value(x + n, y) & (four ? 15 : 255)) == v)
            ++n;
        run(unsigned(n), v);
        x += n;
    }
}

}  // namespace

void put16(std::string& b, unsigned v)
{
    b += char(v & 0xFF);
    b += char((v >> 8) & 0xFF);
}

void put32(std::string& b, unsigned v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

std::string bmpBytes(int w, int h, BmpForm const& form, Pixels const& value)
{
    bool const core = form.headerSize == 12, fields = form.compression == 3;
    unsigned masks[3] = {form.masks[0], form.masks[1], form.masks[2]};
    if (!fields) {
        bool const five = form.bits == 16;
        masks[0] = five ? 0x7C00 : 0xFF0000;
        masks[1] = five ? 0x03E0 : 0x00FF00;
        masks[2] = five ? 0x001F : 0x0000FF;
    }
    std::string pixels;
    for (int r = 0; r < h; ++r) {
        int y = form.topDown ? r : h - 1 - r;
        if (form.compression == 1 || form.compression == 2) {
            rleRow(pixels, w, y, form, value);
            // The pair 0 0 ends a row and 0 1 the whole bitmap, which takes the place of the last
            // row's mark.
            pixels += '\0';
            pixels += char(r + 1 < h ? 0 : 1);
        } else {
            plainRow(pixels, w, y, form, masks, value);
        }
    }
    std::string info;
    put32(info, unsigned(form.headerSize));
    if (core) {
        put16(info, unsigned(w));
        put16(info, unsigned(h));
        put16(info, 1);
        put16(info, unsigned(form.bits));
    } else {
        put32(info, unsigned(w));
        put32(info, unsigned(form.topDown ? -h : h));
        put16(info, 1);
        put16(info, unsigned(form.bits));
        put32(info, unsigned(form.compression));
        put32(info, unsigned(pixels.size()));
        put32(info, 2835);
        put32(info, 2835);
        // A colours value of 0 or more goes in as given, even if the palette has another size.
        put32(info, unsigned(form.colours >= 0 ? form.colours : (long long)form.palette.size()));
        put32(info, 0);
        // Bit fields follow a 40-byte header; the longer ones hold them.
        if (fields || form.headerSize > 40)
            for (unsigned m : masks)
                put32(info, fields ? m : 0);
        // With a 40-byte header and bit fields info is already 52 bytes long, so nothing is added.
        while ((int)info.size() < form.headerSize)
            info += '\0';
    }
    for (TColor c : form.palette) {
        info += char(lcdBlue(c));
        info += char(lcdGreen(c));
        info += char(lcdRed(c));
        if (!core)
            info += '\0';
    }
    // The file header takes 14 bytes, so a 40-byte header and 256 colours put the pixels at 14 +
    // 40 + 1024 = 1078.
    unsigned const offset = unsigned(14 + info.size());
    std::string b = "BM";
    put32(b, unsigned(offset + pixels.size()));
    put32(b, 0);
    put32(b, form.noOffset ? 0 : offset);
    return b + info + pixels;
}

bool writeFile(std::string const& path, std::string const& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The file is closed even after a short write, and a failed close, where buffered data may be
    // lost, counts as failure too.
    return std::fclose(f) == 0 && ok;
}

}  // namespace bmptest
