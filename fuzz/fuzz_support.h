// Helpers shared by the fuzz targets: inputs as streams, texts and files,
// and a quiet message box.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "core/platform.h"

namespace fuzz {

// Message boxes answer "cancel" without a word, as they would unattended.
inline int quietBox(char const*, char const*, unsigned, void*) { return platform::idCancel; }
struct QuietBoxes {
    QuietBoxes() { platform::setMessageBoxHook(quietBox); }
};
inline QuietBoxes const quietBoxes;

// The input as a read-only binary stream (an empty one for no bytes).
inline std::FILE* openBytes(uint8_t const* data, size_t size)
{
    if (size == 0) return std::fopen("/dev/null", "rb");
    return fmemopen(const_cast<uint8_t*>(data), size, "rb");
}

// A stream whose bytes can be taken out afterwards.
struct Sink {
    char* buf = nullptr;
    size_t len = 0;
    std::FILE* f = open_memstream(&buf, &len);
    ~Sink() {
        if (f) std::fclose(f);
        std::free(buf);
    }
    std::string bytes() {
        std::fflush(f);
        return std::string(buf ? buf : "", len);
    }
};

// The input as a C text: the bytes up to the first NUL, as a reader sees them.
inline std::string text(uint8_t const* data, size_t size)
{
    std::string t(reinterpret_cast<char const*>(data), size);
    return std::string(t.c_str());
}

// A file path of this process, on a memory file system when there is one.
inline std::string scratchPath(char const* stem)
{
    char const* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return std::string(dir) + "/kq_fuzz_" + stem + "_" + std::to_string(getpid());
}

inline bool writeFile(std::string const& path, void const* data, size_t size)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

inline std::string readFile(std::string const& path)
{
    std::string out;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return out;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.append(chunk, n);
    std::fclose(f);
    return out;
}

// A broken property: report it the way libFuzzer keeps the input.
[[noreturn]] inline void fail(char const* what)
{
    std::fprintf(stderr, "fuzz property broken: %s\n", what);
    std::abort();
}

}  // namespace fuzz
