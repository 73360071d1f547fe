// XString: positions, edits, case, and the number/text conversions.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "core/astring.h"

namespace {

// Text of an XString for assertions; a missing buffer shows as "<null>".
std::string text(XString const& s)
{
    // std::string cannot be built from a null pointer, and the marker keeps a missing buffer from
    // comparing equal to an empty text.
    return s.c_str() ? std::string(s.c_str()) : std::string("<null>");
}

}  // namespace

// ---- construction and the two empty states

TEST(XString, EmptyStates)
{
    // An XString is empty in two ways: with no buffer, where c_str() is null, or with a buffer
    // that holds only the terminator. A null pointer and a NUL character both give the first, ""
    // gives the second, and copies and case changes keep whichever they had.
    EXPECT_EQ(nullptr, XString().c_str());
    EXPECT_EQ(nullptr, XString(static_cast<char const*>(nullptr)).c_str());
    EXPECT_EQ(nullptr, XString('\0').c_str());
    XString empty("");
    ASSERT_NE(nullptr, empty.c_str());
    EXPECT_EQ('\0', empty.c_str()[0]);
    // The member number tests accept the empty text but refuse a missing buffer, so the two states
    // are not interchangeable for a caller.
    EXPECT_TRUE(empty.IsDouble());
    EXPECT_TRUE(empty.IsInteger());
    EXPECT_FALSE(XString().IsDouble());
    EXPECT_FALSE(XString().IsInteger());
    EXPECT_EQ(nullptr, XString(XString()).c_str());
    EXPECT_NE(nullptr, XString(empty).c_str());
    EXPECT_EQ(nullptr, XString().UpperCase().c_str());
    EXPECT_NE(nullptr, empty.LowerCase().c_str());
    XString s("abc");
    EXPECT_EQ(nullptr, s.EmptyBuffer().c_str());
    EXPECT_EQ(0, s.Length());
}

TEST(XString, Constructors)
{
    EXPECT_EQ("x", text(XString('x')));
    // The length cuts the text, and a length of 0 still makes a buffer. Only a null source leaves
    // the string without one, whatever length comes with it.
    EXPECT_EQ("ab", text(XString("abcdef", 2u)));
    EXPECT_EQ("", text(XString("abc", 0u)));
    EXPECT_EQ(nullptr, XString(nullptr, 3u).c_str());
    XString a("abc");
    XString b(a);
    // A copy owns a buffer of its own, so a change to one string cannot show in the other.
    EXPECT_NE(a.c_str(), b.c_str());
    EXPECT_EQ("abc", text(b));
}

TEST(XString, IndexOutsideGivesNul)
{
    // Positions count from 1 up to the length. Position 0, the one past the end and any position
    // in a missing buffer read as NUL instead of touching memory outside.
    XString s("abc");
    EXPECT_EQ('a', s[1]);
    EXPECT_EQ('c', s[3]);
    EXPECT_EQ('\0', s[0]);
    EXPECT_EQ('\0', s[4]);
    EXPECT_EQ('\0', XString()[1]);
}

// ---- searching and cutting

TEST(XString, Pos)
{
    // Pos takes the 1-based position to start from and returns a 1-based position, with 0 for not
    // found. Starting from 2, "abc" is found at 4, as the match at 1 begins too early. An empty
    // text matches right where the search starts, but a missing one matches nowhere.
    XString s("abcabc");
    EXPECT_EQ(3, s.Pos("c", 1));
    EXPECT_EQ(6, s.Pos("c", 4));
    EXPECT_EQ(0, s.Pos("c", 7));
    EXPECT_EQ(0, s.Pos("c", 0));
    EXPECT_EQ(2, s.Pos("", 2));
    EXPECT_EQ(0, s.Pos(XString(), 2));
    EXPECT_EQ(0, XString().Pos("a", 1));
    EXPECT_EQ(4, s.Pos("abc", 2));
    EXPECT_EQ(0, s.Pos("abcd", 1));
}

TEST(XString, SubString)
{
    // A start inside the text with a count of 0 gives an empty buffer, while a start outside or a
    // negative count gives a missing one. A caller can thus tell an empty piece from a bad
    // request.
    XString s("abc");
    XString none = s.SubString(3, 0);
    ASSERT_NE(nullptr, none.c_str());
    EXPECT_EQ("", text(none));
    EXPECT_EQ(nullptr, s.SubString(4, 1).c_str());
    EXPECT_EQ(nullptr, s.SubString(0, 2).c_str());
    EXPECT_EQ(nullptr, s.SubString(1, -1).c_str());
    EXPECT_EQ("bc", text(s.SubString(2, 99)));
    EXPECT_EQ("b", text(s.SubString(2, 1)));
    // The count has to be limited to what is left without computing start plus count, since 2 +
    // INT_MAX overflows an int.
    EXPECT_EQ("bc", text(s.SubString(2, INT_MAX)));
}

TEST(XString, InsertDoesNotAppend)
{
    // Insert returns the result and leaves s as it was, which is why each line starts again from
    // "abc". The position names the character to insert before, so 4, one past the end, gives a
    // missing buffer.
    XString s("abc");
    EXPECT_EQ("Xabc", text(s.Insert("X", 1)));
    EXPECT_EQ("abXc", text(s.Insert("X", 3)));
    EXPECT_EQ(nullptr, s.Insert("X", 4).c_str());
    EXPECT_EQ(nullptr, s.Insert("X", 0).c_str());
    EXPECT_EQ("abc", text(s.Insert(XString(), 2)));
}

TEST(XString, Delete)
{
    // Delete works on a copy too. Removing everything leaves an empty buffer, whereas a start
    // outside 1 to 3 gives a missing one, and a count that runs past the end stops there.
    XString s("abc");
    EXPECT_EQ("ac", text(s.Delete(2, 1)));
    EXPECT_EQ("a", text(s.Delete(2, 5)));
    EXPECT_EQ("a", text(s.Delete(2, INT_MAX)));
    EXPECT_EQ(nullptr, s.Delete(4, 1).c_str());
    EXPECT_EQ(nullptr, s.Delete(0, 1).c_str());
    EXPECT_EQ("", text(s.Delete(1, 3)));
    EXPECT_EQ("bc", text(s.Delete(1, 1)));
}

TEST(XString, DeleteOfNothingLeavesTheText)
{
    // A count of 0 or less removes nothing but is no error, unlike a start outside the text.
    // INT_MIN is the count that cannot be negated within an int.
    XString s("abc");
    EXPECT_EQ("abc", text(s.Delete(2, 0)));
    EXPECT_EQ("abc", text(s.Delete(2, -1)));
    EXPECT_EQ("abc", text(s.Delete(1, INT_MIN)));
}

TEST(XString, Trim)
{
    // Only blanks are trimmed, so a tab stays, and so do the blanks behind it. The result has a
    // buffer even when the source had none.
    EXPECT_EQ("a b", text(XString("  a b  ").Trim()));
    EXPECT_EQ("\tx", text(XString("\tx ").Trim()));
    XString blanks = XString("   ").Trim();
    ASSERT_NE(nullptr, blanks.c_str());
    EXPECT_EQ("", text(blanks));
    EXPECT_NE(nullptr, XString().Trim().c_str());
}

TEST(XString, CaseMapping)
{
    // The mapping reaches past ASCII: the bytes E8 and C8 count as the two cases of one letter,
    // 0x20 apart like 'a' and 'A'.
    EXPECT_EQ("ABC1\xC8", text(XString("aBc1\xE8").UpperCase()));
    EXPECT_EQ("abc1\xE8", text(XString("aBc1\xC8").LowerCase()));
}

// ---- member number tests and conversions

TEST(XString, IsInteger)
{
    // The rule is an optional minus and then nothing but digits. No digit is required, so "" and
    // "-" pass, and a plus is refused although IsDouble takes it.
    struct Case { char const* s; bool ok; };
    Case const cases[] = {
        {"-12", true}, {"+12", false}, {"1-2", false}, {"", true}, {"-", true},
        {"007", true}, {"1.0", false}, {" 1", false}, {"--1", false},
    };
    for (Case const& c : cases)
        EXPECT_EQ(c.ok, XString(c.s).IsInteger()) << c.s;
}

TEST(XString, IsDouble)
{
    // One sign, digits and at most one point are allowed, in that order, and no digit is required.
    // Passing the test therefore does not mean that there is a number: "-." passes.
    struct Case { char const* s; bool ok; };
    Case const cases[] = {
        {"", true}, {"+", true}, {"-", true}, {".", true}, {"-.", true}, {"12.5", true},
        {"+5", true}, {"5.", true}, {"1e5", false}, {"1.2.3", false}, {"1-", false},
        {"+-1", false}, {".5.", false}, {"1 ", false},
    };
    for (Case const& c : cases)
        EXPECT_EQ(c.ok, XString(c.s).IsDouble()) << c.s;
}

TEST(XString, IsEDouble)
{
    // This test is stricter than IsDouble: one E in either case, with something before it and
    // digits after it. The exponent may have a minus but no plus, so "1E+5" as printf would write
    // it is refused.
    struct Case { char const* s; bool ok; };
    Case const cases[] = {
        {"1e5", true}, {"-2.5E-3", true}, {"+1E2", true}, {"1E+5", false}, {"E5", false},
        {"5E", false}, {"1E5E3", false}, {"", false}, {"12", false}, {"1.2.3E4", false},
        {"1E-", false}, {"1E+", false},
    };
    for (Case const& c : cases)
        EXPECT_EQ(c.ok, XString(c.s).IsEDouble()) << c.s;
    EXPECT_FALSE(XString().IsEDouble());
}

TEST(XString, ToInt)
{
    // Text that is not an integer as a whole gives 0, not its leading digits: "1.5" is 0, not 1.
    // Large values wrap modulo 2^32 instead of saturating: 4294967297 is 2^32 + 1 and gives 1, and
    // 2147483648 lands on INT_MIN.
    struct Case { char const* s; int v; };
    Case const cases[] = {
        {"0", 0}, {"42", 42}, {"-42", -42}, {"2147483647", INT_MAX},
        {"2147483648", INT_MIN}, {"-2147483648", INT_MIN}, {"4294967297", 1},
        {"+1", 0}, {"", 0}, {"-", 0}, {"1.5", 0}, {"99999999999999999999", 1661992959},
    };
    for (Case const& c : cases)
        EXPECT_EQ(c.v, XString(c.s).ToInt()) << c.s;
    EXPECT_EQ(0, XString().ToInt());
}

TEST(XString, ToDouble)
{
    // What neither number test accepts reads as 0, "1E+5" included. "-" and "." pass IsDouble but
    // hold no digits, so they are 0 as well.
    struct Case { char const* s; double v; };
    Case const cases[] = {
        {"12.5", 12.5}, {"+5", 5}, {"-.5", -0.5}, {"5.", 5}, {"1.5E3", 1500},
        {"-2E-1", -0.2}, {"1E+5", 0}, {"abc", 0}, {"-", 0}, {".", 0}, {"1.2.3", 0},
        {"0.1", 0.1}, {"3e0", 3},
    };
    for (Case const& c : cases)
        EXPECT_DOUBLE_EQ(c.v, XString(c.s).ToDouble()) << c.s;
    EXPECT_EQ(0.0, XString().ToDouble());
    // Minus zero compares equal to 0.0, so only the sign bit shows that the minus was kept.
    EXPECT_TRUE(std::signbit(XString("-0").ToDouble()));
}

// These compare with EXPECT_EQ, because EXPECT_DOUBLE_EQ accepts a difference of up to 4 ulps and
// would let the error in question pass. As for the last case, 4294967297 wrapped at 32 bits would
// be 1, and the text would read as 10.
TEST(XString, ToDoubleIsCorrectlyRounded)
{
    // Not 0.1 + 0.02 + 0.003 summed in doubles, which is one ulp off.
    EXPECT_EQ(0.123, XString("0.123").ToDouble());
    EXPECT_EQ(0.5e-300, XString("0.5E-300").ToDouble());
    EXPECT_EQ(1.25e-5, XString("1.25E-5").ToDouble());
    EXPECT_EQ(3e22, XString("3E22").ToDouble());
    // 1E-320 lies below the smallest normal double, about 2.2E-308, but is still a subnormal and
    // must not be flushed to 0. 1E-400 is below the subnormals too.
    EXPECT_EQ(1e-320, XString("1E-320").ToDouble());
    EXPECT_EQ(0.0, XString("1E-400").ToDouble());
    EXPECT_TRUE(std::isinf(XString("1E400").ToDouble()));
    EXPECT_EQ(0.0, XString("0E400").ToDouble());  // not 0 times infinity
    EXPECT_TRUE(std::signbit(XString("-0.0E999").ToDouble()));
    // The exponent saturates instead of wrapping at 32 bits.
    EXPECT_TRUE(std::isinf(XString("1E4294967297").ToDouble()));
}

TEST(XString, ToDoubleScalesHugeAndTinyMantissas)
{
    // The mantissa alone leaves the double range: infinity times 0 gave NaN,
    // and a mantissa that underflowed gave 0 whatever its exponent.
    std::string zeros(400, '0');
    // Only the whole value may decide the range. A 1 with 400 zeros is 1E400, and E-400 brings it
    // back to 1; 25 with 400 zeros is 2.5E401, hence E-401. In the third text the 4 is the 401st
    // decimal, so 4E-401 times 1E404 is 4E3.
    EXPECT_DOUBLE_EQ(1.0, XString(("1" + zeros + "E-400").c_str()).ToDouble());
    EXPECT_DOUBLE_EQ(-2.5, XString(("-25" + zeros + "E-401").c_str()).ToDouble());
    EXPECT_DOUBLE_EQ(4e3, XString(("0." + zeros + "4E404").c_str()).ToDouble());
    // Here mantissa and exponent together still leave the range, at 1E401 and at 1E-402, so
    // infinity and 0 are the right answers.
    EXPECT_TRUE(std::isinf(XString(("1" + zeros + "E1").c_str()).ToDouble()));
    EXPECT_EQ(0.0, XString(("0." + zeros + "1E-1").c_str()).ToDouble());
}

// ---- assignment, concatenation, comparisons

TEST(XString, Assignment)
{
    XString s("abc");
    XString& self = s;
    // An assignment that freed its old buffer before copying would lose the text here.
    s = self;
    EXPECT_EQ("abc", text(s));
    s = XString();
    EXPECT_EQ(nullptr, s.c_str());
    s = "def";
    EXPECT_EQ("def", text(s));
    s = static_cast<char const*>(nullptr);
    EXPECT_EQ(nullptr, s.c_str());
    s = "hello";
    // The source points into the string's own buffer, so the new text must be copied before that
    // buffer goes.
    s = s.c_str() + 2;
    EXPECT_EQ("llo", text(s));
}

TEST(XString, Appending)
{
    // Appending leaves the string with a buffer, even if both sides had none.
    XString a;
    a += "x";
    EXPECT_EQ("x", text(a));
    XString b;
    b += XString("");
    ASSERT_NE(nullptr, b.c_str());
    XString c;
    c += XString();
    EXPECT_NE(nullptr, c.c_str());
    XString d("ab");
    d += static_cast<char const*>(nullptr);
    EXPECT_EQ("ab", text(d));
    // The source is the buffer being extended. If growing it freed the old one first, or the
    // length were read again while copying, the result would be wrong.
    d += d;
    EXPECT_EQ("abab", text(d));
    // At this point d is "abab", so the appended tail is "bab".
    d += d.c_str() + 1;
    EXPECT_EQ("ababbab", text(d));
}

TEST(XString, Concatenation)
{
    EXPECT_EQ("ab", text(XString("a") + XString("b")));
    EXPECT_EQ("ab", text(XString("a") + "b"));
    EXPECT_EQ("ab", text("a" + XString("b")));
    // A sum has a buffer even when neither side does, and a null C string on either side counts as
    // no text.
    EXPECT_NE(nullptr, (XString() + XString()).c_str());
    EXPECT_EQ("a", text(XString("a") + static_cast<char const*>(nullptr)));
    EXPECT_EQ("b", text(static_cast<char const*>(nullptr) + XString("b")));
}

TEST(XString, Comparisons)
{
    // The order is by byte value, so 'B' (0x42) comes before 'a' (0x61), and a text comes before a
    // longer one that it begins.
    EXPECT_TRUE(XString("B") < XString("a"));
    EXPECT_TRUE(XString("ab") < "abc");
    EXPECT_TRUE("abc" > XString("ab"));
    // Comparison treats a missing buffer and an empty one as equal; only c_str() tells them apart.
    EXPECT_TRUE(XString() == XString(""));
    EXPECT_TRUE(XString() == static_cast<char const*>(nullptr));
    EXPECT_TRUE(XString("a") != "A");
    EXPECT_TRUE(XString("\xE8") > "z");  // bytes compare unsigned
    EXPECT_TRUE(XString("a") <= "a");
    EXPECT_TRUE("a" >= XString("a"));
    EXPECT_FALSE(XString("a") < "a");
    EXPECT_TRUE(XString("b") >= XString("a"));
    EXPECT_TRUE(XString("a") <= XString("b"));
    EXPECT_TRUE("a" < XString("b"));
    EXPECT_TRUE("a" <= XString("b"));
    EXPECT_TRUE("a" != XString("b"));
    EXPECT_TRUE("a" == XString("a"));
    EXPECT_TRUE(XString("b") > "a");
    EXPECT_TRUE(XString("b") >= "a");
    EXPECT_TRUE(XString("b") > XString("a"));
}

// ---- free functions on C strings

TEST(CString, StrTrim)
{
    // The filler makes a missing terminator visible, since without one the old letters would
    // follow the trimmed text. The return value is the length written.
    char dst[16] = "zzzzzzzzzzzzzzz";
    EXPECT_EQ(3, strtrim(dst, "  a b "));
    EXPECT_STREQ("a b", dst);
    EXPECT_EQ(0, strtrim(dst, "   "));
    EXPECT_STREQ("", dst);
    EXPECT_EQ(0, strtrim(dst, ""));
    EXPECT_STREQ("", dst);
    EXPECT_EQ(2, strtrim(dst, "\tx"));
    EXPECT_STREQ("\tx", dst);
    char keep[4] = "abc";
    // A null source returns 0 like a blank one but leaves the target untouched, so 0 alone does
    // not tell that the target is empty now.
    EXPECT_EQ(0, strtrim(keep, nullptr));
    EXPECT_STREQ("abc", keep);
    EXPECT_EQ(0, strtrim(nullptr, "x"));
}

TEST(CString, StrPos)
{
    // Unlike XString::Pos, this counts from 0 and returns -1 for not found. The signs stand at 1
    // and 3, so a start at 2 finds the second, and a start at 5, the terminator, finds nothing.
    EXPECT_EQ(1, strpos("a=b=c", '=', 0));
    EXPECT_EQ(3, strpos("a=b=c", '=', 2));
    EXPECT_EQ(-1, strpos("a=b=c", '=', 5));
    EXPECT_EQ(-1, strpos("a=b=c", '=', 4));
    EXPECT_EQ(-1, strpos(nullptr, '=', 0));
    EXPECT_EQ(-1, strpos("abc", 'x', 0));
}

// ---- checked double to int

TEST(DoubleToInt, TruncatesAndSaturates)
{
    // Converting a double outside the int range with a plain cast is undefined behaviour, hence
    // the check. The limit applies after truncation: 2147483647.5 and -2147483648.9 still fit,
    // while 2147483648.0 saturates.
    double const inf = std::numeric_limits<double>::infinity();
    struct Case { double x; int v; };
    Case const cases[] = {
        {0.0, 0}, {2.9, 2}, {-2.9, -2}, {2147483647.0, INT_MAX}, {2147483647.5, INT_MAX},
        {2147483648.0, INT_MAX}, {1e300, INT_MAX}, {inf, INT_MAX},
        {-2147483648.0, INT_MIN}, {-2147483648.9, INT_MIN}, {-2147483649.0, INT_MIN},
        {-inf, INT_MIN}, {-1e300, INT_MIN},
    };
    for (Case const& c : cases)
        EXPECT_EQ(c.v, doubleToInt(c.x)) << c.x;
    // NaN fails every ordered comparison, so range tests alone would not catch it; it gives 0.
    EXPECT_EQ(0, doubleToInt(std::numeric_limits<double>::quiet_NaN()));
}

// ---- the "on" text of settings

TEST(TrueText, AnyCaseOfTrueOnly)
{
    for (char const* s : {"TRUE", "true", "True", "tRuE"})
        EXPECT_TRUE(isTrueText(s)) << s;
    // The last literal is split because a hex escape takes all hex digits that follow, and the E
    // would become part of it.
    for (char const* s : {"", "T", "TRU", "TRUEX", " TRUE", "TRUE ", "FALSE", "1", "yes", "TR\xdc" "E"})
        EXPECT_FALSE(isTrueText(s)) << s;
    EXPECT_FALSE(isTrueText(XString()));
}

// ---- number texts

TEST(NumberText, IntToStr)
{
    // The magnitude of INT_MIN does not fit an int, so it cannot be written by negating the value
    // first.
    EXPECT_EQ("-2147483648", text(IntToStr(INT_MIN)));
    EXPECT_EQ("2147483647", text(IntToStr(INT_MAX)));
    EXPECT_EQ("0", text(IntToStr(0)));
    EXPECT_EQ("-7", text(IntToStr(-7)));
}

TEST(NumberText, DoubleToStrExamples)
{
    // The second number is the most decimals to write, and a negative one means ten. Trailing
    // zeros go only behind the point, so 100 stays "100". Either zero is written "0.", while a
    // value that merely rounds to zero becomes "0" or "-0". Ties go to the even digit: 2.5 gives
    // "2" and 3.5 gives "4".
    struct Case { double x; int n; char const* s; };
    Case const cases[] = {
        {1.5, -1, "1.5"}, {2.0, -1, "2"}, {100.0, 3, "100"}, {50.0, 0, "50"}, {0.0, -1, "0."},
        {-0.0, 4, "0."}, {1e-12, -1, "0"}, {-1e-12, -1, "-0"}, {3.14159, 2, "3.14"},
        {10.0, 0, "10"}, {2.5, 0, "2"}, {3.5, 0, "4"}, {0.1, -1, "0.1"}, {-123.456, 1, "-123.5"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(c.s, text(DoubleToStr(c.x, c.n))) << c.x << " n=" << c.n;
}

TEST(NumberText, DoubleToStrEExamples)
{
    // Here the number counts the decimals of the mantissa. 9.99999999999 rounds to 10.0000000000
    // at ten decimals, so the mantissa has to be brought back to 1 and the exponent raised. The
    // exponent gets no plus, which the readers would refuse.
    struct Case { double x; int n; char const* s; };
    Case const cases[] = {
        {25.0, -1, "2.5E1"}, {0.0015, -1, "1.5E-3"}, {-2.0, -1, "-2E0"}, {5.0, -1, "5E0"},
        {0.0, -1, "0."}, {1e50, -1, "1E50"}, {25.0, 2, "2.5E1"}, {-0.00025, 2, "-2.5E-4"},
        {1e-12, -1, "1E-12"}, {9.99999999999, -1, "1E1"}, {123456.0, -5, "1.23456E5"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(c.s, text(DoubleToStrE(c.x, c.n))) << c.x << " n=" << c.n;
}

TEST(NumberText, DoubleToStrFixedAndF)
{
    // The fixed form keeps its trailing zeros and writes minus zero without the sign. A negative
    // count means ten decimals here too.
    EXPECT_EQ("1.50", text(DoubleToStrFixed(1.5, 2)));
    EXPECT_EQ("0.000", text(DoubleToStrFixed(0.0, 3)));
    EXPECT_EQ("0", text(DoubleToStrFixed(-0.0, 0)));
    EXPECT_EQ("0.00", text(DoubleToStrFixed(-0.0, 2)));
    EXPECT_EQ("2.0000000000", text(DoubleToStrFixed(2.0, -1)));
    EXPECT_EQ("-3", text(DoubleToStrFixed(-3.0, 0)));
    // DoubleToStrF takes a negative count as six decimals and drops trailing zeros, while
    // FloatToStr writes six and keeps them.
    EXPECT_EQ("1", text(DoubleToStrF(1.0, -1)));
    EXPECT_EQ("0.333333", text(DoubleToStrF(1.0 / 3, -1)));
    EXPECT_EQ("0.33", text(DoubleToStrF(1.0 / 3, 2)));
    EXPECT_EQ("1.000000", text(FloatToStr(1.0)));
    EXPECT_EQ("-0.500000", text(FloatToStr(-0.5)));
}

TEST(NumberText, BasedLiterals)
{
    // The prefix must match the base, in either case, and one wrong digit or none at all makes the
    // whole literal 0. Digits beyond 32 bits push the highest ones out: #H123456789 keeps
    // 0x23456789. A set top bit makes the result negative, so 32 ones are -1.
    EXPECT_EQ(31, HexStrToInt("#h1f"));
    EXPECT_EQ(0, HexStrToInt("#H"));
    EXPECT_EQ(0, HexStrToInt("#H1G"));
    EXPECT_EQ(0, HexStrToInt("1F"));
    EXPECT_EQ(-1, HexStrToInt("#HFFFFFFFF"));
    EXPECT_EQ(0x23456789, HexStrToInt("#H123456789"));
    EXPECT_EQ(INT_MIN, HexStrToInt("#H80000000"));
    EXPECT_EQ(15, OctStrToInt("#o17"));
    EXPECT_EQ(0, OctStrToInt("#O8"));
    EXPECT_EQ(0, OctStrToInt("#H17"));
    EXPECT_EQ(-1, OctStrToInt("#O37777777777"));
    EXPECT_EQ(5, BinStrToInt("#b101"));
    EXPECT_EQ(0, BinStrToInt("#B102"));
    EXPECT_EQ(0, BinStrToInt("#B"));
    EXPECT_EQ(0, BinStrToInt(XString()));
    EXPECT_EQ(INT_MIN, BinStrToInt("#B110000000000000000000000000000000"));
}

TEST(NumberText, FreeTests)
{
    // The free tests differ from the members on empty input: IsDouble refuses "" here, and
    // IsInteger accepts a missing buffer. Swapping one kind for the other changes what an empty
    // field means.
    EXPECT_FALSE(IsDouble(XString()));
    EXPECT_FALSE(IsDouble(""));
    EXPECT_TRUE(IsDouble("-1.5"));
    EXPECT_TRUE(IsDouble("+2"));
    EXPECT_TRUE(IsDouble("."));
    EXPECT_FALSE(IsDouble("1e5"));
    EXPECT_TRUE(IsEDouble("-1.5E-3"));
    EXPECT_TRUE(IsEDouble("1e5"));
    EXPECT_FALSE(IsEDouble("1E+5"));
    EXPECT_FALSE(IsEDouble("E5"));
    EXPECT_FALSE(IsEDouble("5E"));
    EXPECT_FALSE(IsEDouble(""));
    EXPECT_TRUE(IsInteger(XString()));
    EXPECT_TRUE(IsInteger(""));
    EXPECT_TRUE(IsInteger("-"));
    EXPECT_FALSE(IsInteger("+1"));
    EXPECT_EQ(1.5, StrToDouble("1.5"));
}

TEST(NumberText, LongTextsAreWhole)
{
    // Exact decimal expansion of the double nearest 1e300: nothing is cut.
    std::string const e300 =
        "1000000000000000052504760255204420248704468581108159154915854115511802457988908195"
        "7863713750804478640437044438328838781769425232353604305756447921847867069828483872"
        "0092657580373783023379478809005936895323497079994508111903896764088007465274278014"
        "2494579258788820056842838115669472196386865459400540160";
    EXPECT_EQ(e300, text(DoubleToStr(1e300, 10)));
    EXPECT_EQ("-" + e300 + ".0000000000", text(DoubleToStrFixed(-1e300, 10)));
    EXPECT_EQ(e300 + ".000000", text(FloatToStr(1e300)));
    EXPECT_EQ("1E300", text(DoubleToStrE(1e300, 0)));
    // 5e-324 is 2^-1074 and has exactly 1074 decimals. With "0." in front that makes 1076
    // characters, and the other 26 decimals asked for are zeros and dropped.
    std::string tiny = text(DoubleToStr(5e-324, 1100));
    EXPECT_EQ(1076u, tiny.size());
    EXPECT_EQ("0.000", tiny.substr(0, 5));
    // The first digit that is not zero is decimal 324, which stands at index 325 behind "0.".
    EXPECT_EQ("4940656458412465441765687928682213723650", tiny.substr(325, 40));
    EXPECT_EQ("0." + std::string(200, '0'), text(DoubleToStrFixed(0.0, 200)));
}

// Fixed texts of up to 9 decimals are written from the exact binary value;
// they must be the C library's texts: ties to even, values that round up
// to a new digit, negative values that round to zero, the largest scaled
// values and ones just outside what that writer takes.
TEST(NumberText, FixedTextsAgreeWithTheCLibrary)
{
    // 9.2e18 and 9.3e18 lie on either side of 2^63, about 9.22e18, where a signed 64-bit integer
    // ends.
    std::vector<double> values = {0.5, 1.5, 2.5, -2.5, 0.125, 0.375, 9.9999999995, 0.0000000005,
                                  -0.0000000004, 1.0 / 3, 2.0 / 3, 1e-3, 4.35, 1e18, 9.2e18,
                                  9.3e18, 1.2e19, 3e-19, 1e-20, 123456789.123456789,
                                  std::ldexp(1.0, 62), std::ldexp(1.0, 63), std::ldexp(1.0, -63),
                                  std::ldexp(1.0, -64)};
    // Ties k / 2^j, short decimals and wide-ranging values from a fixed sequence.
    unsigned long long r = 88172645463325252ull;
    // A xorshift generator: the state must not be 0, or it would stay 0. It is captured by
    // reference so that each call moves it on, and the fixed start lets a failure be repeated.
    auto next = [&r] {
        r ^= r << 13;
        r ^= r >> 7;
        r ^= r << 17;
        return r;
    };
    for (int i = 0; i < 4000; ++i) {
        // A fraction over a power of two is exact in binary, so it can be a true tie: 5 / 2^3 is
        // 0.625, which at two decimals must give 0.62.
        values.push_back(std::ldexp(static_cast<double>(next() % 100000), -static_cast<int>(next() % 12)));
        // The cast to a signed type has to come before the subtraction, or small remainders would
        // wrap to huge unsigned values.
        values.push_back(static_cast<double>(static_cast<long long>(next() % 2000001) - 1000000) /
                         std::pow(10.0, static_cast<int>(next() % 8)));
        // The shift by 11 leaves 53 bits, as many as a double holds exactly; the scaling then
        // spreads the values down by up to 2^129.
        double const wide = std::ldexp(static_cast<double>(next() >> 11), -static_cast<int>(next() % 130));
        values.push_back(next() % 2 ? wide : -wide);
    }
    char want[512];
    // About 120,000 texts are compared, so the ASSERT stops at the first difference instead of
    // reporting thousands.
    for (double x : values)
        for (int n = 0; n <= 9; ++n) {
            std::snprintf(want, sizeof want, "%.*f", n, x);
            ASSERT_EQ(want, text(DoubleToStrFixed(x, n))) << x << " n=" << n;
        }
}

// The same texts on every C runtime: ties, long expansions, mantissas that
// round up to ten, values beyond the int range.
TEST(NumberText, RenderersAgreeOnEveryRuntime)
{
    // Each row holds the texts of DoubleToStr, DoubleToStrE and DoubleToStrFixed for one value and
    // count. Rounding follows the stored binary value, not the decimal in the source: 2.675 is
    // stored slightly below, so it gives 2.67. The exponent form rounds its own mantissa, which is
    // why 65535 with no decimals is "7E4".
    struct Case { double x; int n; char const* plain; char const* exp; char const* fixed; };
    Case const cases[] = {
        {0.125, 2, "0.12", "1.25E-1", "0.12"},
        {0.375, 2, "0.38", "3.75E-1", "0.38"},
        {-2.5, 0, "-2", "-2E0", "-2"},
        {1.005, 2, "1", "1E0", "1.00"},
        {2.675, 2, "2.67", "2.67E0", "2.67"},
        {0.1, 20, "0.10000000000000000555", "1.00000000000000005551E-1", "0.10000000000000000555"},
        {2.0 / 3, -1, "0.6666666667", "6.6666666667E-1", "0.6666666667"},
        {-1.0 / 7, 15, "-0.142857142857143", "-1.428571428571428E-1", "-0.142857142857143"},
        {6.02214076e23, -1, "602214075999999987023872", "6.02214076E23", "602214075999999987023872.0000000000"},
        {1.602176634e-19, -1, "0", "1.602176634E-19", "0.0000000000"},
        {1.602176634e-19, 25, "0.0000000000000000001602177", "1.60217663399999989375623E-19", "0.0000000000000000001602177"},
        {4.9e-324, 3, "0", "4.941E-324", "0.000"},
        {1e23, 0, "99999999999999991611392", "1E23", "99999999999999991611392"},
        {9.99999999995, -1, "10", "1E1", "10.0000000000"},
        {99.95, 1, "100", "1E2", "100.0"},
        {0.95, 1, "0.9", "9.5E-1", "0.9"},
        {1e-100, 15, "0", "1E-100", "0.000000000000000"},
        {123456789.123456789, -1, "123456789.123456791", "1.2345678912E8", "123456789.1234567910"},
        {-0.00015, 3, "-0", "-1.5E-4", "-0.000"},
        {65535.0, 0, "65535", "7E4", "65535"},
        {4294967296.0, 5, "4294967296", "4.29497E9", "4294967296.00000"},
        {3.141592653589793, 17, "3.14159265358979312", "3.14159265358979312E0", "3.14159265358979312"},
        {5e-11, -1, "0.0000000001", "5E-11", "0.0000000001"},
        {4.9999999999e-11, -1, "0", "4.9999999999E-11", "0.0000000000"},
        {999999.9999999, 6, "1000000", "1E6", "1000000.000000"},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(c.plain, text(DoubleToStr(c.x, c.n))) << c.x << " n=" << c.n;
        EXPECT_EQ(c.exp, text(DoubleToStrE(c.x, c.n))) << c.x << " n=" << c.n;
        EXPECT_EQ(c.fixed, text(DoubleToStrFixed(c.x, c.n))) << c.x << " n=" << c.n;
    }
}

TEST(NumberText, NonFiniteValuesHaveNoExponent)
{
    double const inf = std::numeric_limits<double>::infinity();
    double const nan = std::numeric_limits<double>::quiet_NaN();
    // The count has no effect on these texts. Infinity keeps its sign but NaN loses it, as C
    // libraries differ on whether they print "-nan".
    for (int n : {-5, -1, 0, 3}) {
        EXPECT_EQ("inf", text(DoubleToStr(inf, n)));
        EXPECT_EQ("-inf", text(DoubleToStrE(-inf, n)));
        EXPECT_EQ("nan", text(DoubleToStrE(nan, n)));
        EXPECT_EQ("nan", text(DoubleToStrE(-nan, n)));
        EXPECT_EQ("-inf", text(DoubleToStrFixed(-inf, n)));
        EXPECT_EQ("nan", text(DoubleToStrFixed(-nan, n)));
    }
    EXPECT_EQ("inf", text(FloatToStr(inf)));
    EXPECT_EQ("nan", text(FloatToStr(nan)));
}

TEST(NumberText, ExponentTextsReadBack)
{
    // What DoubleToStrE writes with enough decimals, ToDouble reads back.
    for (double x : {1.5e-7, 6.02214076e23, 2.2250738585072014e-308, 1e300, -0.1}) {
        // Sixteen decimals and the digit before the point make 17 significant digits, enough to
        // identify any double. The tolerance still leaves room for a few ulps.
        XString t = DoubleToStrE(x, 16);
        EXPECT_NEAR(x, t.ToDouble(), std::fabs(x) * 1e-15) << text(t);
    }
}
