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
