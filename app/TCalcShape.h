// The window's outline from the skin picture: every pixel of the key colour
// (the top-left pixel's, widened upwards by a tolerance) is cut away.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <vector>

// Tolerance the skin loader uses: 16 per channel.
enum : unsigned long { skinShapeTolerance = 0x101010 };

// Runs of opaque pixels, one rectangle (start, y, end, y + 1) per run, from
// 32-bit pixels (0x00RRGGBB) given top row first, `stride` pixels per row.
std::vector<RECT> OpaqueRuns(std::uint32_t const* pixels, int width, int height, int stride,
                             unsigned long tolerance);

// The region of the bitmap's opaque pixels; null for a null bitmap or when
// the drawing surfaces cannot be made. The log and colour are not used.
HRGN BitmapToRegion(HBITMAP bitmap, FILE* log, unsigned long colour, unsigned long tolerance);

// The region file: N as 4 bytes, then the region's N bytes of system data.
// Writes it at the stream's position; false when the region gives no data
// or the writing fails.
bool WriteRegionData(std::FILE* f, HRGN region);
// How reading a region file went.
enum TRegionRead {
    rgnRead,   // the region was made
    rgnNull,   // N missing or 0
    rgnShort,  // fewer bytes than N, or data the system refuses
};
// Reads a region file at the stream's position; null unless rgnRead.
HRGN ReadRegionData(std::FILE* f, TRegionRead& result);
