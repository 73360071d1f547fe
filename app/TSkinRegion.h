// The window shape saved beside the state: the region file of the skin
// picture's shape followed by the picture's stamp (its path, size and time)
// and the shape's check (the picture's width and height, the number of
// rectangles and their checksum), read back at start-up while the stamp is
// unchanged and the shape passes its check. The file's layout and its
// reader, which runs on any system: core/shapefile.h.
#pragma once

#include <windows.h>

#include <string>

// What identifies a picture file: its path, size in bytes and last-write time.
struct TPictureStamp {
    std::string path;
    unsigned long long size = 0;
    unsigned long long time = 0;

    bool operator==(TPictureStamp const& o) const { return path == o.path && size == o.size && time == o.time; }
};

// False when the file cannot be looked at.
bool ReadPictureStamp(char const* path, TPictureStamp& stamp);

// The saved region when the file holds one with this stamp that fits a
// picture of width x height: its rectangles inside the picture, as many
// and with the checksum the file gives; otherwise null.
HRGN LoadSavedRegion(char const* file, TPictureStamp const& stamp, int width, int height);
// Writes the region, the stamp and the check through a file beside the old
// one; false on failure.
bool SaveRegionFile(char const* file, HRGN region, TPictureStamp const& stamp, int width, int height);

// Where the window shape is saved: "kqcalc.rgn" in the state's folder, looked
// up without any message; empty when there is no application-data folder.
std::string SavedRegionPath();
