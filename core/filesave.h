// Saving a file without ever losing the old one: the bytes go to a temporary
// file beside it ("<path>.tmp", reused when an earlier save left one), which is
// flushed to disk and then replaces the old file in one step.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace filesave {

// Opens the temporary file in mode ("wb" or "wt"), lets write fill it (false:
// a write failed), checks the stream, flushes it to disk and puts it in
// path's place. False when any step failed: the old file is then as it was
// and the temporary file is gone. A directory in path's place is never
// replaced. When cause is given, a failure puts the system's message for the
// step that failed there (empty when the system names none).
bool save(char const* path, char const* mode, std::function<bool(std::FILE*)> const& write,
          std::string* cause = nullptr);

// The temporary file's name for path.
inline char const* tempSuffix() { return ".tmp"; }

}  // namespace filesave
