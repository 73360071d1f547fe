// The code page on Windows: the system's ANSI code page, converted to with
// no best-fit mapping, so a character without a byte of its own is told
// rather than given a look-alike's.
#include "core/codepage.h"

#include <windows.h>

namespace codepage {

bool byteOf(unsigned code, char& byte)
{
    if (code < 0x80) {
        byte = static_cast<char>(code);
        return true;
    }
    if (code > 0xFFFF || (code >= 0xD800 && code <= 0xDFFF))
        return false;
    WCHAR const unit = static_cast<WCHAR>(code);
    char out[8];
    BOOL usedDefault = FALSE;
    // One byte a character: a code page of two-byte characters keeps none of them.
    int const n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, &unit, 1, out, sizeof out, nullptr, &usedDefault);
    if (n != 1 || usedDefault)
        return false;
    byte = out[0];
    return true;
}

std::u16string toUtf16(char const* text)
{
    int const n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::u16string wide(n > 1 ? static_cast<std::size_t>(n) : 1, u'\0');
    if (n > 1)
        MultiByteToWideChar(CP_ACP, 0, text, -1, reinterpret_cast<WCHAR*>(&wide[0]), n);
    wide.pop_back();
    return wide;
}

}  // namespace codepage
