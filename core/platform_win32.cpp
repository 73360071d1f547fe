// The operating-system services on Windows.
#include "core/platform.h"

#include <windows.h>

#include <io.h>

namespace platform {

int systemMessageBox(char const* text, char const* caption, unsigned flags, void* owner)
{
    return MessageBoxA(static_cast<HWND>(owner), text, caption, flags);
}

void systemBeep(unsigned hertz, unsigned ms)
{
    Beep(hertz, ms);
}

void systemSleep(unsigned ms)
{
    Sleep(ms);
}

void upperCase(char* s, unsigned n)
{
    if (s && n)
        CharUpperBuffA(s, n);
}

void lowerCase(char* s, unsigned n)
{
    if (s && n)
        CharLowerBuffA(s, n);
}

bool fileExists(char const* path)
{
    if (!path)
        return false;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(path, &fd);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    FindClose(h);
    return true;
}

long long fileSize(char const* path)
{
    if (!path)
        return -1;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(path, &fd);
    if (h == INVALID_HANDLE_VALUE)
        return -1;
    FindClose(h);
    return (static_cast<long long>(fd.nFileSizeHigh) << 32) | fd.nFileSizeLow;
}

bool syncFile(std::FILE* f)
{
    return f && _commit(_fileno(f)) == 0;
}

bool replaceFile(char const* from, char const* to)
{
    if (!from || !to)
        return false;
    // Onto a directory the move fails, as it should.
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace platform
