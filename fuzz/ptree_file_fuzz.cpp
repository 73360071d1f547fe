// Covers: core/ptree.cpp core/filesave.cpp
// Generic tree's file reader and writer through a real file: a file reads as
// its bytes read from a stream, and a tree saved to a file loads back whole
// and saves the same bytes.
#include <cstdio>
#include <string>

#include "core/ptree.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/ptree_support.h"

using fuzz::saved;

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    static std::string const path = fuzz::scratchPath("ptree_file");
    if (!fuzz::writeFile(path, data, size)) return 0;
    fuzz::Tree fromFile;
    int r = fromFile.loadfromfile(path.c_str());
    std::FILE* f = fuzz::openBytes(data, size);
    if (!f) return 0;
    fuzz::Tree fromStream;
    int s = fromStream.loadfromfile(f);
    std::fclose(f);
    if (r != s) fuzz::fail("file and stream readers differ");
    if (fromFile.countall() != fromStream.countall()) fuzz::fail("file and stream trees differ");
    if (r < 0 || !fromFile.getfirst()) {
        std::remove(path.c_str());
        return 0;
    }

    std::string once = saved(fromFile);
    if (fromFile.savetofile(path.c_str()) <= 0) fuzz::fail("save to a file failed");
    if (fuzz::readFile(path) != once) fuzz::fail("file save differs from the stream save");
    fuzz::Tree again;
    if (again.loadfromfile(path.c_str()) != static_cast<int>(once.size())) fuzz::fail("saved file does not load whole");
    if (saved(again) != once) fuzz::fail("tree changed when saved and loaded again");
    std::remove(path.c_str());
    return 0;
}
