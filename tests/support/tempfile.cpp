// Scratch files named by process and count in the working folder.
#include "tests/support/tempfile.h"

#include <atomic>
#include <string>

#ifdef _WIN32
#include <process.h>
#define KQ_GETPID _getpid
#else
#include <unistd.h>
#define KQ_GETPID getpid
#endif

namespace testsupport {

unsigned processId()
{
    return unsigned(KQ_GETPID());
}

std::FILE* tempFile()
{
    static std::atomic<unsigned> count{0};
    std::string const name = "scratch_" + std::to_string(processId()) + "_" + std::to_string(count++) + ".tmp";
#ifdef _WIN32
    // "D": the file is deleted when it is closed.
    return std::fopen(name.c_str(), "w+bD");
#else
    std::FILE* f = std::fopen(name.c_str(), "w+b");
    if (f)
        std::remove(name.c_str());
    return f;
#endif
}

}  // namespace testsupport
