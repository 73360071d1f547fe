// Small file helpers for the core tests (paths relative to the tests folder).
#pragma once

#include <string>

namespace testfiles {

std::string read(char const* path);                      // whole file, "" when missing
bool write(char const* path, std::string const& bytes);  // binary, replaces the file
bool makeDir(char const* path);
void removeDir(char const* path);

}  // namespace testfiles
