// Whole files as bytes, and a text with one place replaced, for the tests of
// saved files.
#pragma once

#include <string>

namespace testsupport {

// The bytes of the file; empty when it is missing.
std::string readAll(std::string const& path);
// Replaces the file with the bytes.
void writeAll(std::string const& path, std::string const& bytes);
// The text with the first from replaced by to; a test failure when from is
// not in it.
std::string replaced(std::string text, std::string const& from, std::string const& to);

}  // namespace testsupport
