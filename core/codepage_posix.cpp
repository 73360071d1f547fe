// The code page of the portable build: windows-1250, as the state file declares.
#include "core/codepage.h"

#include "core/utf16.h"

namespace codepage {

bool byteOf(unsigned code, char& byte)
{
    return utf16::codePageByte(code, byte);
}

std::u16string toUtf16(char const* text)
{
    std::u16string wide;
    for (char const* p = text; *p; ++p)
        wide += static_cast<char16_t>(utf16::codePageChar(*p));
    return wide;
}

}  // namespace codepage
