// UTF-16 and UTF-8 into windows-1250, the code page the state file declares.
#include "core/utf16.h"

#include <cctype>
#include <cstring>

namespace utf16 {

namespace {

// The characters of the bytes 0x80 to 0xFF; the five bytes windows-1250
// leaves free stand for the characters of the same codes.
unsigned short const upperHalf[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

}  // namespace

bool codePageByte(unsigned code, char& byte)
{
    if (code < 0x80) {
        byte = static_cast<char>(code);
        return true;
    }
    for (unsigned i = 0; i < 128; ++i) {
        if (upperHalf[i] == code) {
            byte = static_cast<char>(0x80 + i);
            return true;
        }
    }
    return false;
}

unsigned codePageChar(char byte)
{
    unsigned const b = static_cast<unsigned char>(byte);
    return b < 0x80 ? b : upperHalf[b - 0x80];
}

bool hasMark(char const* bytes, std::size_t n)
{
    if (!bytes || n < 2)
        return false;
    unsigned char const b0 = static_cast<unsigned char>(bytes[0]), b1 = static_cast<unsigned char>(bytes[1]);
    return (b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF);
}

namespace {

enum TForm { formNone, formLittle, formBig, formUtf8 };

// Whether the declaration the text starts with names UTF-8 (any case).
bool declaresUtf8(std::string const& bytes)
{
    if (bytes.compare(0, 5, "<?xml") != 0)
        return false;
    std::size_t const end = bytes.find("?>");
    std::string decl = bytes.substr(0, end == std::string::npos ? bytes.size() : end);
    for (char& c : decl)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::size_t const at = decl.find("encoding");
    if (at == std::string::npos)
        return false;
    std::size_t v = decl.find_first_not_of(" =", at + 8);
    if (v == std::string::npos || (decl[v] != '"' && decl[v] != '\''))
        return false;
    std::string const name = decl.substr(v + 1, decl.find(decl[v], v + 1) - v - 1);
    return name == "utf-8" || name == "utf8";
}

TForm formOf(std::string const& bytes, std::size_t& skip)
{
    std::size_t const n = bytes.size();
    unsigned char const b0 = n > 0 ? static_cast<unsigned char>(bytes[0]) : 0;
    unsigned char const b1 = n > 1 ? static_cast<unsigned char>(bytes[1]) : 0;
    skip = 2;
    if (hasMark(bytes.data(), n))
        return b0 == 0xFF ? formLittle : formBig;
    skip = 0;
    if (n >= 2 && b0 == '<' && b1 == 0)
        return formLittle;
    if (n >= 2 && b0 == 0 && b1 == '<')
        return formBig;
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        skip = 3;
        return formUtf8;
    }
    return declaresUtf8(bytes) ? formUtf8 : formNone;
}

// The code of the UTF-8 character at bytes[i], its length in n; false for a
// broken one (a stray or missing continuation byte, an overlong form, a
// surrogate or a code beyond U+10FFFF).
bool utf8Char(std::string const& bytes, std::size_t i, unsigned& code, std::size_t& n)
{
    unsigned char const b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
        code = b;
        n = 1;
        return true;
    }
    if (b < 0xC2 || b > 0xF4)
        return false;
    n = b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    if (i + n > bytes.size())
        return false;
    code = b & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        unsigned char const c = static_cast<unsigned char>(bytes[i + k]);
        if ((c & 0xC0) != 0x80)
            return false;
        code = code << 6 | (c & 0x3F);
    }
    unsigned const least[5] = {0, 0, 0x80, 0x800, 0x10000};
    return code >= least[n] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

// Notes a character left out at line (code 0: a broken one).
void leave(TLeftOut& left, int line, unsigned code)
{
    if (left.count++ == 0) {
        left.line = line;
        left.code = code;
    }
}

// The character's byte after out, counting lines; one the code page lacks
// is left out.
void put(unsigned c, std::string& out, int& line, TLeftOut& left)
{
    char byte;
    if (!codePageByte(c, byte))
        return leave(left, line, c);
    if (c == '\n')
        ++line;
    out += byte;
}

void fromUtf8(std::string& bytes, std::size_t skip, TLeftOut& left)
{
    std::string out;
    out.reserve(bytes.size());
    int line = 1;
    for (std::size_t i = skip, n = 0; i < bytes.size(); i += n) {
        unsigned c = 0;
        if (utf8Char(bytes, i, c, n)) {
            put(c, out, line, left);
            continue;
        }
        // A broken character: its lead byte and the continuation bytes after it go.
        leave(left, line, 0);
        n = 1;
        while (i + n < bytes.size() && (static_cast<unsigned char>(bytes[i + n]) & 0xC0) == 0x80)
            ++n;
    }
    bytes.swap(out);
}

// The UTF-16 unit at i.
unsigned unitAt(std::string const& bytes, std::size_t i, bool little)
{
    unsigned const lo = static_cast<unsigned char>(bytes[little ? i : i + 1]);
    unsigned const hi = static_cast<unsigned char>(bytes[little ? i + 1 : i]);
    return hi << 8 | lo;
}

void fromUtf16(std::string& bytes, std::size_t skip, bool little, TLeftOut& left)
{
    std::size_t const n = bytes.size();
    std::string out;
    out.reserve(n / 2);
    int line = 1;
    for (std::size_t i = skip; i < n; i += 2) {
        if (i + 1 >= n) {
            leave(left, line, 0);
            break;
        }
        unsigned const c = unitAt(bytes, i, little);
        if (c < 0xD800 || c > 0xDFFF) {
            put(c, out, line, left);
            continue;
        }
        // A pair makes a character beyond the first 65536, none of the code page's.
        unsigned const c2 = c < 0xDC00 && i + 3 < n ? unitAt(bytes, i + 2, little) : 0;
        if (c2 < 0xDC00 || c2 > 0xDFFF) {
            leave(left, line, 0);
            continue;
        }
        leave(left, line, 0x10000 + ((c - 0xD800) << 10) + (c2 - 0xDC00));
        i += 2;
    }
    bytes.swap(out);
}

}  // namespace

TResult toCodePage(std::string& bytes, TLeftOut& leftOut)
{
    leftOut = TLeftOut();
    std::size_t skip = 0;
    TForm const form = formOf(bytes, skip);
    if (form == formNone)
        return u16None;
    if (form == formUtf8)
        fromUtf8(bytes, skip, leftOut);
    else
        fromUtf16(bytes, skip, form == formLittle, leftOut);
    return u16Read;
}

}  // namespace utf16
