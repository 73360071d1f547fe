// Reading, writing and removing the core tests' scratch files.
#include "tests/core/support/testfiles.h"

#include <cstdio>

#include "tests/support/bytefiles.h"

namespace testfiles {

// An empty file and one that cannot be opened both give "", so a caller cannot tell them apart.
std::string read(char const* path)
{
    std::string s;
    std::FILE* f = std::fopen(path, "rb");
    if (!f)
        return s;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        s.append(buf, n);
    std::fclose(f);
    return s;
}

bool write(char const* path, std::string const& bytes)
{
    std::FILE* f = std::fopen(path, "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first in the && so that the file is closed even after a short write; its
    // result counts because buffered bytes may reach the disk only then.
    return std::fclose(f) == 0 && ok;
}

bool makeDir(char const* path)
{
    return testsupport::makeDir(path);
}

void removeDir(char const* path)
{
    testsupport::removeDir(path);
}

}  // namespace testfiles
