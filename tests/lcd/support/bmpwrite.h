// Writing BMP files in the forms the reader takes (lcd/BmpFile.h): every
// depth, the three header forms, both row orders, RLE and bit fields. For
// the reader's tests, the LCD's test pictures and the fuzz seeds; portable.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "lcd/TColor.h"

namespace bmptest {

struct BmpForm {
    int bits = 24;                  // 1, 4, 8, 16, 24 or 32
    int compression = 0;            // 0 plain rows, 1 RLE8, 2 RLE4, 3 bit fields
    int headerSize = 40;            // 12 (old header), 40, or a longer one (52 to 124)
    bool topDown = false;           // rows from the top (a negative height)
    bool absoluteRuns = false;      // RLE: rows as absolute runs, not runs of one index
    std::vector<TColor> palette;    // up to 8 bits: written as given
    long long colours = -1;         // the header's count of palette entries; -1: the palette's size
    unsigned masks[3] = {0, 0, 0};  // bit fields: red, green, blue
    bool noOffset = false;          // the file header gives 0 for the pixel data's place
};

// A picture of w x h: value(x, y) is a palette index up to 8 bits, a TColor
// above (cut to the top bits of the fields: 5-5-5 at 16 bits without bit fields).
using Pixels = std::function<unsigned(int x, int y)>;

// The bytes of the file.
std::string bmpBytes(int w, int h, BmpForm const& form, Pixels const& value);
// Writes bytes to a file; false when it cannot.
bool writeFile(std::string const& path, std::string const& bytes);

// Little-endian numbers appended to a byte string.
void put16(std::string& b, unsigned v);
void put32(std::string& b, unsigned v);

}  // namespace bmptest
