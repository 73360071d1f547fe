// UTF-16 read into the 8-bit code page with no look-alike: each character
// its own byte or the text refused at the first one without (on Windows the
// system's ANSI code page, elsewhere windows-1250; the cases hold in both,
// as in windows-1252), the units of typed characters joined into
// characters, and the names of codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/codepage.h"

namespace {

TEST(CodePage, EachCharacterIsItsOwnByteOrTheTextIsRefused)
{
    struct Case {
        std::u16string units;
        char const* text;  // null when refused
        unsigned refused;
    } const cases[] = {
        {u"", "", 0},
        {u"2*(3-1)/4^5 _km \"A\"", "2*(3-1)/4^5 _km \"A\"", 0},
        {u"20_\u00B0C", "20_\xB0" "C", 0},
        {u"4\u00D7" "3\u00F7" "2\u00A0\u20AC\u00E4\u2014", "4\xD7" "3\xF7" "2\xA0\x80\xE4\x97", 0},
        // Best-fit mappings would give p, v, - and o: each is refused instead.
        {u"2*\u03C0", nullptr, 0x3C0},
        {u"\u221A" "4", nullptr, 0x221A},
        {u"1\u2212" "2", nullptr, 0x2212},
        {u"\u0416", nullptr, 0x416},
        // The first of several; a pair of halves is one character.
        {u"\u03C0\u221A", nullptr, 0x3C0},
        {u"a\U0001F600b", nullptr, 0x1F600},
        // A half without its other half is refused as itself.
        {u"a\xD83D", nullptr, 0xD83D},
        {u"a\xDE00z", nullptr, 0xDE00},
        {u"\xD83D" "a", nullptr, 0xD83D},
    };
    for (Case const& c : cases) {
        std::string text = "old";
        unsigned refused = 7;
        bool const read = codepage::fromUtf16(c.units.data(), c.units.size(), text, refused);
        SCOPED_TRACE(codepage::codeName(c.refused));
        EXPECT_EQ(c.text != nullptr, read);
        EXPECT_EQ(c.text ? c.text : "", text);
        EXPECT_EQ(c.refused, refused);
    }
}

TEST(CodePage, ByteOfTheDegreeSignAndNoneForALookAlike)
{
    char byte = 0;
    ASSERT_TRUE(codepage::byteOf(0xB0, byte));
    EXPECT_EQ('\xB0', byte);
    ASSERT_TRUE(codepage::byteOf('p', byte));
    EXPECT_EQ('p', byte);
    byte = 'x';
    for (unsigned code : {0x3C0u, 0x221Au, 0xFFFDu, 0xD800u, 0x10000u, 0x110000u})
        EXPECT_FALSE(codepage::byteOf(code, byte)) << codepage::codeName(code);
    EXPECT_EQ('x', byte);
}

// Units one at a time, as the keyboard's messages bring them.
TEST(CodePage, TypedUnitsJoinIntoCharacters)
{
    struct Case {
        std::u16string units;
        std::vector<unsigned> codes;
    } const cases[] = {
        {u"a\u03C0", {'a', 0x3C0}},
        {u"\U0001F600", {0x1F600}},
        {u"\xD83D", {}},                       // the first half waits
        {u"\xD83D" "a", {0xD83D, 'a'}},        // in vain: both told
        {u"\xD83D\xD83D\xDE00", {0xD83D, 0x1F600}},
        {u"\xDE00" "b", {0xDE00, 'b'}},        // a second half alone
    };
    for (Case const& c : cases) {
        codepage::TUnitJoiner joiner;
        std::vector<unsigned> got;
        unsigned codes[2];
        for (char16_t unit : c.units)
            for (int i = 0, n = joiner.take(unit, codes); i < n; ++i)
                got.push_back(codes[i]);
        EXPECT_EQ(c.codes, got);
    }
}

// The Unicode form of the program's texts, as the clipboard is given it.
TEST(CodePage, TextsOfTheCodePageInUtf16)
{
    EXPECT_EQ(u"", codepage::toUtf16(""));
    EXPECT_EQ(u"20_\u00B0C 4\u00D7" "3 \u20AC\u00A0\u00E4", codepage::toUtf16("20_\xB0" "C 4\xD7" "3 \x80\xA0\xE4"));
    // Back again: the same bytes.
    std::string const text = "-1.25E-7_km/h \xB0" "F \x97\xF7";
    std::u16string const wide = codepage::toUtf16(text.c_str());
    std::string back;
    unsigned refused = 0;
    ASSERT_TRUE(codepage::fromUtf16(wide.data(), wide.size(), back, refused));
    EXPECT_EQ(text, back);
}

TEST(CodePage, CodeNames)
{
    EXPECT_EQ("U+03C0", codepage::codeName(0x3C0));
    EXPECT_EQ("U+00B0", codepage::codeName(0xB0));
    EXPECT_EQ("U+221A", codepage::codeName(0x221A));
    EXPECT_EQ("U+1F600", codepage::codeName(0x1F600));
}

}  // namespace
