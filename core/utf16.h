// Texts saved as Unicode (UTF-16 with a byte-order mark, as Notepad saves
// them) read into the 8-bit code page of the program's files, windows-1250.
#pragma once

#include <cstddef>
#include <string>

namespace utf16 {

enum TResult {
    u16None,     // no byte-order mark: not UTF-16, the bytes are left as they are
    u16Read,     // read into the code page
    u16Outside,  // a character the code page lacks, at the place given
    u16Broken,   // an odd byte at the end or a half of a surrogate pair
};

// Whether the n bytes start with a byte-order mark of UTF-16.
bool hasMark(char const* bytes, std::size_t n);

// When bytes starts with the mark FF FE (little-endian) or FE FF (big-endian),
// replaces them with their characters in the code page. A failure leaves
// bytes as they were and puts the 1-based line and the character's code in
// line and code (for u16Outside).
TResult toCodePage(std::string& bytes, int& line, unsigned& code);

// The byte of a character in the code page; false when it has none.
bool codePageByte(unsigned code, char& byte);

}  // namespace utf16
