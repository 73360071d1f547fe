// The operating-system services on Windows.
#include "core/platform.h"

#include <windows.h>

#include <errno.h>
#include <io.h>
#include <string.h>

#include <string>

#include "core/codepage.h"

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

namespace {

// Movable memory holding `size` bytes from `bytes`; null when none is left.
HGLOBAL globalCopy(void const* bytes, SIZE_T size)
{
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    void* p = memory ? GlobalLock(memory) : nullptr;
    if (!p) {
        if (memory)
            GlobalFree(memory);
        return nullptr;
    }
    memcpy(p, bytes, size);
    GlobalUnlock(memory);
    return memory;
}

// Hands the memory to the clipboard, which owns it once it took it.
bool putOnClipboard(UINT format, HGLOBAL memory)
{
    if (!memory)
        return false;
    if (SetClipboardData(format, memory))
        return true;
    GlobalFree(memory);
    return false;
}

}  // namespace

bool systemSetClipboardText(char const* text, void* owner)
{
    // Unicode is the standard form: read from the code page here, it does
    // not depend on the keyboard's language, which the system would take
    // for the 8-bit text alone.
    std::u16string const wide = codepage::toUtf16(text);
    HGLOBAL unicode = globalCopy(wide.c_str(), (wide.size() + 1) * sizeof(char16_t));
    HGLOBAL ansi = globalCopy(text, strlen(text) + 1);
    bool done = false;
    if (unicode && ansi && OpenClipboard(static_cast<HWND>(owner))) {
        if (EmptyClipboard()) {
            done = putOnClipboard(CF_UNICODETEXT, unicode);
            done = putOnClipboard(CF_TEXT, ansi) && done;
            unicode = ansi = nullptr;
        }
        CloseClipboard();
    }
    for (HGLOBAL left : {unicode, ansi})
        if (left)
            GlobalFree(left);
    return done;
}

bool systemClipboardText(std::string& text, unsigned& refused)
{
    // The Unicode form, which the system makes of any text form held: each
    // character is then its own byte of the code page or refused, never a
    // look-alike's byte as the 8-bit form would give.
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(nullptr))
        return false;
    bool found = false;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (char16_t const* p = static_cast<char16_t const*>(GlobalLock(data))) {
            // The text ends at its NUL or at the end of its memory.
            SIZE_T const size = GlobalSize(data) / sizeof(char16_t);
            SIZE_T n = 0;
            while (n < size && p[n])
                ++n;
            found = codepage::fromUtf16(p, n, text, refused);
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
