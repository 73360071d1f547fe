// Texts saved as Unicode read into the 8-bit code page of the program's
// files, windows-1250: UTF-16 with a byte-order mark (as Notepad saves it) or
// without one (a text that starts with '<' in two bytes), and UTF-8 with its
// mark or declared so in the XML declaration it starts with.
#pragma once

#include <cstddef>
#include <string>

namespace utf16 {

enum TResult {
    u16None,  // none of those: the bytes are left as they are
    u16Read,  // read into the code page
};

// The characters a reading left out: a character the code page lacks, or a
// broken one (a byte that starts no UTF-8 character or ends none, an odd
// byte at the end of UTF-16, a half of a surrogate pair).
struct TLeftOut {
    int count = 0;      // characters left out
    int line = 0;       // the first one's line, from 1
    unsigned code = 0;  // its code; 0: it was broken
};

// Whether the n bytes start with a byte-order mark of UTF-16.
bool hasMark(char const* bytes, std::size_t n);

// When bytes is such a text (UTF-16: the mark FF FE little-endian or FE FF
// big-endian, or '<' as 3C 00 or 00 3C; UTF-8: the mark EF BB BF, or a first
// "<?xml ...?>" naming encoding="utf-8"), replaces them with their
// characters in the code page (a mark goes). A character the code page lacks
// and a broken one are left out, and counted in leftOut with the first one's
// place; the rest reads.
TResult toCodePage(std::string& bytes, TLeftOut& leftOut);

// The byte of a character in the code page; false when it has none.
bool codePageByte(unsigned code, char& byte);
// The character of a byte of the code page.
unsigned codePageChar(char byte);

}  // namespace utf16
