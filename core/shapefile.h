// The saved window shape's file (kqcalc.rgn) read from its bytes, on any
// system: the region's system data, the picture's stamp and the shape's
// check, each part whole and the region inside the picture it was made for.
// Layout, little-endian: N (4 bytes) and N bytes of region data (a 32-byte
// header: size, kind, count, bytes, bounds; then count rectangles of four
// 32-bit edges); the stamp: the path's length (at most 4096), the path, the
// picture's size and time (8 bytes each); the check: "KQSC", the picture's
// width and height, the rectangle count and the data's FNV-1a checksum.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TShapeFile {
    std::vector<unsigned char> region;  // the N bytes of region data
    std::string path;                   // the stamp
    unsigned long long size = 0, time = 0;
    std::int32_t width = 0, height = 0;  // the check
    std::uint32_t count = 0, sum = 0;
};

// The largest region data a file may hold (64 MB).
constexpr std::uint32_t maxShapeRegionBytes = 1u << 26;

// False unless every part is there and whole, the data's header is a region
// header of exactly its rectangles, the check's count and checksum are the
// data's, and every rectangle is not empty and lies inside width x height.
bool ReadShapeFile(unsigned char const* bytes, std::size_t size, TShapeFile& shape);

// The file's bytes for a shape (the region data as the system gives it).
std::string ShapeFileBytes(TShapeFile const& shape);

// FNV-1a over the bytes: the check's checksum of the region data.
std::uint32_t ShapeChecksum(std::vector<unsigned char> const& bytes);
