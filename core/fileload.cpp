// The whole file read in chunks, its size bounded before and while it is read.
#include "core/fileload.h"

#include <cstdio>

#include "core/platform.h"

namespace fileload {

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
    if (size > 0)
        bytes.reserve(static_cast<std::size_t>(size));
    char chunk[4096];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        // A device or a growing file tells no size: count what comes.
        if (bytes.size() + n > static_cast<unsigned long long>(most)) {
            std::fclose(f);
            bytes.clear();
            return flTooLarge;
        }
        bytes.append(chunk, n);
    }
    bool const failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        bytes.clear();
        return flUnreadable;
    }
    return flRead;
}

}  // namespace fileload
