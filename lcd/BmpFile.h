// The project's reader of Windows bitmap (BMP) files from their bytes, and
// the check that a file holds all the pixel data its headers describe.
//
// Read: the old 12-byte header and the 40-byte header with its longer
// versions; 1, 4 and 8 bits with a palette (RLE4 and RLE8 too), 16 bits
// (5-5-5 or bit fields), 24 bits, 32 bits (bit fields too); rows bottom-up
// or top-down. Colours come out as GDI gives them on a 32-bit screen: a
// field of fewer than 8 bits is widened by repeating its top bits, a
// palette index beyond the palette is black, and so are the pixels an RLE
// picture skips.
#pragma once

#include <cstddef>
#include <string>

#include "lcd/TPixels.h"

enum TBmpResult {
    bmpOk,
    bmpNotBitmap,    // no BMP signature, or headers that describe no picture
    bmpCutShort,     // headers, palette or pixel data end before the file does
    bmpTooLarge,     // beyond TPixels' limits
    bmpUnsupported,  // a depth or compression not read here (JPEG, PNG, 2 bits, ...)
    bmpNoMemory,
};

// Reads the picture from the bytes of a file (more than kMaxBmpFileBytes are
// bmpTooLarge); on failure the picture is empty.
TBmpResult readBmp(unsigned char const* data, std::size_t size, TPixels& picture);
TBmpResult readBmp(std::string const& bytes, TPixels& picture);
long long const kMaxBmpFileBytes = 1LL << 27;

// False for a BMP file of fileSize bytes shorter than the pixel data its
// headers (its first n bytes, kBmpHeadBytes of them when it has them)
// describe: the system would load it with its missing rows black. True for
// any other file.
bool BmpBytesWhole(unsigned char const* head, std::size_t n, long long fileSize);
std::size_t const kBmpHeadBytes = 54;

// The text that tells a bitmap file cannot be loaded: "Cannot load bitmap
// from file " and the name (the program shows it with no owner, caption
// "Error", OK only).
std::string bitmapLoadErrorText(char const* fileName);
