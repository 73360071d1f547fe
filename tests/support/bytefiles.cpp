// Whole files as bytes, one place of a text replaced, and scratch folders.
#include "tests/support/bytefiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#ifdef _WIN32
#include <direct.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace testsupport {

std::string readAll(std::string const& path)
{
    // Binary mode keeps Windows from translating line ends.
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    // With no bytes to copy this only sets the fail bit of s, and str() is still empty.
    s << f.rdbuf();
    return s.str();
}

void writeAll(std::string const& path, std::string const& bytes)
{
    // The temporary stream is flushed and closed at the end of this statement, so a following
    // readAll sees the bytes.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string replaced(std::string text, std::string const& from, std::string const& to)
{
    std::size_t const p = text.find(from);
    // EXPECT rather than ASSERT, which needs a void function; the text then goes back unchanged.
    EXPECT_NE(std::string::npos, p) << from;
    if (p != std::string::npos)
        text.replace(p, from.size(), to);
    return text;
}

bool makeDir(char const* path)
{
#ifdef _WIN32
    return _mkdir(path) == 0;
#else
    return mkdir(path, 0755) == 0;
#endif
}

void removeDir(char const* path)
{
#ifdef _WIN32
    // A folder that still holds files stays, and the result is ignored.
    _rmdir(path);
#else
    rmdir(path);
#endif
}

}  // namespace testsupport
