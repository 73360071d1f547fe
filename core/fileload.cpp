// The whole file read in chunks, its size bounded before and while it is read.
#include "core/fileload.h"

#include <cstdio>
#include <new>

#include "core/platform.h"

namespace fileload {

namespace {

// The bytes of the open file f of size (-1: not told), at most most of them.
TResult readAll(std::FILE* f, long long size, long long most, std::string& bytes)
{
    if (size > 0)
        bytes.reserve(static_cast<std::size_t>(size));
    char chunk[4096];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        // A device or a growing file tells no size: count what comes.
        if (bytes.size() + n > static_cast<unsigned long long>(most))
            return flTooLarge;
        bytes.append(chunk, n);
    }
    return flRead;
}

}  // namespace

TResult load(char const* path, long long most, std::string& bytes)
{
    bytes.clear();
    if (!path || !platform::fileExists(path))
        return flMissing;
    long long const size = platform::fileSize(path);
    if (size > most)
        return flTooLarge;
    std::FILE* f = std::fopen(path, "rb");
    if (!f)
        return flUnreadable;
    TResult result = flRead;
    try {
        result = readAll(f, size, most, bytes);
    } catch (std::bad_alloc const&) {
        result = flTooLarge;  // more than the memory takes
    }
    if (result == flRead && std::ferror(f) != 0)
        result = flUnreadable;
    std::fclose(f);
    if (result != flRead)
        std::string().swap(bytes);
    return result;
}

}  // namespace fileload
