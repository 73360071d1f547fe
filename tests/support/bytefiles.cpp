// Whole files as bytes, and one place of a text replaced.
#include "tests/support/bytefiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace testsupport {

std::string readAll(std::string const& path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void writeAll(std::string const& path, std::string const& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string replaced(std::string text, std::string const& from, std::string const& to)
{
    std::size_t const p = text.find(from);
    EXPECT_NE(std::string::npos, p) << from;
    if (p != std::string::npos)
        text.replace(p, from.size(), to);
    return text;
}

}  // namespace testsupport
