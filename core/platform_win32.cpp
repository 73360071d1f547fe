#include "core/platform.h"

#include <windows.h>

namespace platform {

int systemMessageBox(char const* text, char const* caption, unsigned flags)
{
    return MessageBoxA(nullptr, text, caption, flags);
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

}  // namespace platform
