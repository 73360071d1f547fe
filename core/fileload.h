// Reading a whole file into bytes, with a bound on how many: the shell reads
// the files the program keeps and hands their bytes to the layers below.
#pragma once

#include <string>

namespace fileload {

enum TResult {
    flRead,        // bytes hold the whole file
    flMissing,     // no file at the path (or an empty path)
    flUnreadable,  // there, but it does not open or read (a folder, say)
    flTooLarge,    // more than the bound, by its size or while read, or than the memory takes
};

// Reads the file at path into bytes in binary mode: the same bytes on every
// platform. A file larger than most bytes is not read; one that tells no size
// (a device) is counted while read. Anything but flRead leaves bytes empty.
TResult load(char const* path, long long most, std::string& bytes);

}  // namespace fileload
