// Outside text read into the program's 8-bit code page with no look-alike
// letters: the characters typed and pasted come as UTF-16, as the system
// gives them, and each becomes its own byte of the code page or is refused
// (a character the code page lacks has no glyph on the LCD either).
#pragma once

#include <cstddef>
#include <string>

namespace codepage {

// The byte of the character `code` (a Unicode code point) in the code page;
// false when the code page has no byte of its own for it (a look-alike,
// such as p for U+03C0, does not count). On Windows the code page is the
// system's ANSI one; the portable build's stand-in is windows-1250.
bool byteOf(unsigned code, char& byte);

// The text of the code page in UTF-16 (for the system's Unicode forms).
std::u16string toUtf16(char const* text);

// The characters of n UTF-16 units, each as its byte (a pair of surrogates
// is one character). False at the first character without a byte: its code
// in `refused` (a half of a pair without its other half is refused as
// itself) and `text` empty.
bool fromUtf16(char16_t const* units, std::size_t n, std::string& text, unsigned& refused);

// The characters of UTF-16 units that come one at a time, as typed
// characters do (each half of a pair comes alone).
class TUnitJoiner {
public:
    // The characters the unit completes, in `codes`: none for the first half
    // of a pair, one for most units, two when a first half waited in vain.
    int take(char16_t unit, unsigned codes[2]);

private:
    unsigned high = 0;  // the first half of a pair that waits for its second
};

// The name of a character's code: "U+03C0", "U+1F600".
std::string codeName(unsigned code);

}  // namespace codepage
