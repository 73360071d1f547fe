// Whole files as bytes, a text with one place replaced, and scratch folders,
// for the tests of saved files.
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
// A folder made (true when made) and removed (when empty).
bool makeDir(char const* path);
void removeDir(char const* path);

}  // namespace testsupport
