// The operating-system services on Windows.
#include "core/platform.h"

#include <windows.h>

#include <errno.h>
#include <io.h>
#include <string.h>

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

bool systemSetClipboardText(char const* text, void* owner)
{
    SIZE_T const size = strlen(text) + 1;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!memory)
        return false;
    void* p = GlobalLock(memory);
    if (p) {
        memcpy(p, text, size);
        GlobalUnlock(memory);
    }
    // The clipboard owns the memory once SetClipboardData took it.
    bool done = false;
    if (p && OpenClipboard(static_cast<HWND>(owner))) {
        done = EmptyClipboard() && SetClipboardData(CF_TEXT, memory) != nullptr;
        CloseClipboard();
    }
    if (!done)
        GlobalFree(memory);
    return done;
}

bool systemClipboardText(std::string& text)
{
    if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(nullptr))
        return false;
    bool found = false;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (char const* p = static_cast<char const*>(GlobalLock(data))) {
            // The text ends at its NUL or at the end of its memory.
            SIZE_T const size = GlobalSize(data);
            SIZE_T n = 0;
            while (n < size && p[n])
                ++n;
            text.assign(p, n);
            found = true;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return found;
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

std::string systemErrorText()
{
    // The system's own words for its error code; the C library's for its own.
    DWORD const code = GetLastError();
    char* text = nullptr;
    DWORD const n = code ? FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                              FORMAT_MESSAGE_IGNORE_INSERTS,
                                          nullptr, code, 0, reinterpret_cast<LPSTR>(&text), 0, nullptr)
                         : 0;
    std::string message = n && text ? std::string(text, n) : std::string();
    if (text)
        LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
        message.pop_back();
    if (message.empty() && errno)
        message = strerror(errno);
    return message;
}

void clearSystemError()
{
    SetLastError(0);
    errno = 0;
}

}  // namespace platform
