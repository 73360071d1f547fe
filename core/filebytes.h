// A file's contents as the shell read them for a reader that takes bytes:
// the name the reader's messages give the file, and its bytes.
#pragma once

#include <string>

#include "core/astring.h"

struct TFileBytes {
    XString name;       // as the messages show it (the path the shell read)
    std::string bytes;  // the file's contents; empty for one not read
    bool read = false;  // false when the file could not be opened or read
};
