// The portable build's stand-ins for the operating-system services.
#include "core/platform.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace platform {

// Without a desktop the box goes to standard error and is answered as cancelled.
int systemMessageBox(char const* text, char const* caption, unsigned, void*)
{
    // %s needs a real string, so a null caption or text prints as empty.
    std::fprintf(stderr, "[%s] %s\n", caption ? caption : "", text ? text : "");
    return idCancel;
}

void systemBeep(unsigned, unsigned) {}

// Without a desktop the clipboard lives in the process.
static std::string g_clipboard;
// Tells a clipboard never written, where reading fails, from one holding an empty string, where it
// succeeds.
static bool g_clipboardHeld = false;

bool systemSetClipboardText(char const* text, void*)
{
    g_clipboard = text;
    g_clipboardHeld = true;
    return true;
}

// Bytes come back just as stored, so no character is refused and the second argument stays as
// clipboardText set it, at 0.
bool systemClipboardText(std::string& text, unsigned&)
{
    text = g_clipboard;
    return g_clipboardHeld;
}

void systemSleep(unsigned ms)
{
    // nanosleep wants nanoseconds below one billion, hence the split: 1500 ms becomes 1 s and
    // 500000000 ns.
    struct timespec t = {time_t(ms / 1000), long(ms % 1000) * 1000000L};
    nanosleep(&t, nullptr);
}

// Windows-1250 case mapping: ASCII letters plus the code page's letters above 127.
static unsigned char upper1250(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - 32);
    // These pairs are not 32 apart: 0x9A to 0x8A is 16, 0xB9 to 0xA5 is 20, 0xBE to 0xBC is 2.
    switch (c) {
    case 0x9A: return 0x8A; case 0x9C: return 0x8C; case 0x9D: return 0x8D;
    case 0x9E: return 0x8E; case 0x9F: return 0x8F; case 0xB3: return 0xA3;
    case 0xB9: return 0xA5; case 0xBA: return 0xAA; case 0xBE: return 0xBC;
    case 0xBF: return 0xAF;
    default: break;
    }
    // From 0xE0 up the distance is 32 again, as 0xE1 to 0xC1. 0xF7 and 0xFF are signs, not
    // letters, and stay.
    if (c >= 0xE0 && c != 0xF7 && c != 0xFF)
        return static_cast<unsigned char>(c - 32);
    return c;
}

static unsigned char lower1250(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c + 32);
    switch (c) {
    case 0x8A: return 0x9A; case 0x8C: return 0x9C; case 0x8D: return 0x9D;
    case 0x8E: return 0x9E; case 0x8F: return 0x9F; case 0xA3: return 0xB3;
    case 0xA5: return 0xB9; case 0xAA: return 0xBA; case 0xBC: return 0xBE;
    case 0xAF: return 0xBF;
    default: break;
    }
    // Mirrors upper1250: 0xD7 is a sign, and 0xDF has no partner here, so the range ends at 0xDE.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<unsigned char>(c + 32);
    return c;
}

void upperCase(char* s, unsigned n)
{
    // The count alone ends the loop, not a NUL; a null s changes nothing.
    for (unsigned i = 0; s && i < n; ++i)
        s[i] = static_cast<char>(upper1250(static_cast<unsigned char>(s[i])));
}

void lowerCase(char* s, unsigned n)
{
    for (unsigned i = 0; s && i < n; ++i)
        s[i] = static_cast<char>(lower1250(static_cast<unsigned char>(s[i])));
}

bool fileExists(char const* path)
{
    struct stat st;
    // A directory counts as existing too.
    return path && stat(path, &st) == 0;
}

long long fileSize(char const* path)
{
    struct stat st;
    if (!path || stat(path, &st) != 0)
        return -1;
    return static_cast<long long>(st.st_size);
}

bool syncFile(std::FILE* f)
{
    // fsync sees only what has reached the descriptor, so the caller must fflush the stream first.
    return f && fsync(fileno(f)) == 0;
}

bool replaceFile(char const* from, char const* to)
{
    if (!from || !to || std::rename(from, to) != 0)
        return false;
    // The new name made lasting too: its folder flushed (best effort).
    std::string dir = to;
    std::size_t slash = dir.rfind('/');
    // The slash is kept so that "/a" gives "/" and not an empty name; "a.xml" gives ".".
    dir = slash == std::string::npos ? std::string(".") : dir.substr(0, slash + 1);
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    // The rename has already happened, so a failure here does not change the result.
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
    return true;
}

std::string systemErrorText()
{
    // Successful library calls do not zero errno, so clearSystemError must run before the call
    // being checked.
    return errno ? std::strerror(errno) : "";
}

void clearSystemError()
{
    errno = 0;
}

}  // namespace platform
