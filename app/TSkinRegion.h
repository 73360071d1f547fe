// The window shape saved beside the state: the region file of the skin
// picture's shape followed by the picture's stamp (its path, size and time),
// read back at start-up while the stamp is unchanged.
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

// The saved region when the file holds one with this stamp; otherwise null.
HRGN LoadSavedRegion(char const* file, TPictureStamp const& stamp);
// Writes the region and the stamp through a file beside the old one; false on failure.
bool SaveRegionFile(char const* file, HRGN region, TPictureStamp const& stamp);

// Where the window shape is saved: "kqcalc.rgn" in the state's folder, looked
// up without any message; empty when there is no application-data folder.
std::string SavedRegionPath();
