// Texts saved as Unicode read into the 8-bit code page of the program's
// files, windows-1250: UTF-16 with a byte-order mark (as Notepad saves it) or
// without one (a text that starts with '<' in two bytes), and UTF-8 with its
// mark or declared so in the XML declaration it starts with.
#pragma once

#include <cstddef>
#include <string>

namespace utf16 {

enum TResult {
    u16None,     // none of those: the bytes are left as they are
    u16Read,     // read into the code page
    u16Outside,  // a character the code page lacks, at the place given
    u16Broken,   // an odd byte at the end or a half of a surrogate pair
};

// Whether the n bytes start with a byte-order mark of UTF-16.
bool hasMark(char const* bytes, std::size_t n);

// When bytes is such a text (UTF-16: the mark FF FE little-endian or FE FF
// big-endian, or '<' as 3C 00 or 00 3C; UTF-8: the mark EF BB BF, or a first
// "<?xml ...?>" naming encoding="utf-8"), replaces them with their
// characters in the code page (a mark goes). A failure leaves bytes as they
// were and puts the 1-based line and the character's code in line and code
// (for u16Outside).
TResult toCodePage(std::string& bytes, int& line, unsigned& code);

// The byte of a character in the code page; false when it has none.
bool codePageByte(unsigned code, char& byte);
// The character of a byte of the code page.
unsigned codePageChar(char byte);

}  // namespace utf16
