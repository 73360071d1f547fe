// A scratch file for the tests that round-trip records through a FILE*.
#pragma once

#include <cstdio>

namespace testsupport {

// An empty file opened for reading and writing, gone once closed. Unlike
// tmpfile(), the name is this process's own (MinGW's tmpfile names can clash
// between test processes run in parallel, and then it returns null).
std::FILE* tempFile();

// This process's id, for file names of its own.
unsigned processId();

}  // namespace testsupport
