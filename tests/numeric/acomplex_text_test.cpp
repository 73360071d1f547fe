// Text forms of complex numbers: the three writers and the reader.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "numeric/acomplex.h"

namespace {

// Checks the three text writers, the reader, and that texts survive a trip through both. The
// writers are compared with literal strings, the reader by parts, and the round trip by writing,
// reading and writing again. All string checks go through s, which turns a null c_str() into an
// empty text, since a std::string must not be built from null.
std::string s(XString const& x) { return x.c_str() ? x.c_str() : ""; }

}  // namespace

TEST(ComplexText, Writers)
{
    EXPECT_EQ(s(ComplexToStr(CComplex(1.5, 2))), "(1.5,2i)");
    EXPECT_EQ(s(CComplex(1.5, 2).ToString()), "(1.5,2i)");
    // A zero imaginary part, -0.0 included, leaves just the real number without parentheses; in a
    // pair, a zero real part is written as "0.".
    EXPECT_EQ(s(ComplexToStr(CComplex(3, 0))), "3");
    EXPECT_EQ(s(ComplexToStr(CComplex(0, 1))), "(0.,1i)");
    EXPECT_EQ(s(ComplexToStr(CComplex(-0.25, -1))), "(-0.25,-1i)");
    EXPECT_EQ(s(ComplexToStrF(CComplex(1.0 / 3, 2.0 / 3), 2)), "(0.33,0.67i)");
    // A precision of -1 gives six decimals.
    EXPECT_EQ(s(ComplexToStrF(CComplex(1.0 / 3, 0), -1)), "0.333333");
    EXPECT_EQ(s(ComplexToStrE(CComplex(1500, 0.002), 6)), "(1.5E3,2E-3i)");
    EXPECT_EQ(s(ComplexToStr(CComplex(2, -0.0))), "2");
    // NaN is not equal to zero, so the pair form has to be used.
    EXPECT_EQ(s(ComplexToStr(CComplex(2, NAN))).front(), '(');
}

TEST(ComplexText, Reader)
{
    // A part that is no number reads as 0 while the other is kept: "(1,2,3)" gives 1 and 0. A
    // comma splits before a semicolon does, so "(1;2,3)" gives 0 and 3. An empty second part makes
    // the whole result 0, as in "(5,)".
    struct Case {
        char const* text;
        double re, im;
    } const cases[] = {
        {"3.5", 3.5, 0},          {"-5", -5, 0},        {"+5", 0, 0},
        {"  (1.5,2i)  ", 1.5, 2}, {"(1.5;2)", 1.5, 2},  {"(1,2)", 1, 2},
        {"(1,2,3)", 1, 0},        {"(1;2,3)", 0, 3},    {"(1,2I)", 1, 0},
        {"(1,i)", 1, 0},          {"(,52)", 0, 52},     {"(5,)", 0, 0},
        {"1.5E3", 1500, 0},       {"(1.5E3,2E-3i)", 1500, 0.002},
        {"1E5", 0, 0},            {"3E0", 0, 0},        {"", 0, 0},
        {"(a,b)", 0, 0},          {"(1,2i", 0, 0},      {"   ", 0, 0},
        {"(((((", 0, 0},          {"()", 0, 0},         {"(,)", 0, 0},
        {"(,,,,,,)", 0, 0},       {"i)", 0, 0},
    };
    for (Case const& c : cases) {
        CComplex z = StrToComplex(c.text);
        EXPECT_DOUBLE_EQ(z.real(), c.re) << c.text;  // exponent texts go through pow
        EXPECT_DOUBLE_EQ(z.imag(), c.im) << c.text;
    }
    EXPECT_TRUE(StrToComplex(nullptr).iszero());
}

TEST(ComplexText, LongTextsAreReadWhole)
{
    std::string t = "(" + std::string(300, '1') + ".5," + std::string(5000, ' ') + "2i)";
    CComplex z = StrToComplex(t.c_str());
    EXPECT_EQ(z.imag(), 0.0);  // the blanks make the imaginary text no number
    // The real part is about 1e-401, too small for a double; the imaginary part behind it must
    // still be found.
    std::string u = "(0." + std::string(400, '0') + "1,2i)";
    EXPECT_EQ(StrToComplex(u.c_str()).imag(), 2.0);
}

TEST(ComplexText, RoundTrip)
{
    CComplex const zs[] = {CComplex(1.25, -3.5), CComplex(-0.125, 7), CComplex(12345.678, 0.5)};
    for (CComplex const& z : zs) {
        for (int p : {3, 6, 10}) {
            XString f = ComplexToStrF(z, p);
            CComplex r = StrToComplex(f.c_str());
            // The texts are compared and not the numbers, because a short precision drops digits:
            // 12345.678 does not survive three digits in the E form.
            EXPECT_EQ(s(ComplexToStrF(r, p)), s(f));
            XString e = ComplexToStrE(z, p);
            CComplex re = StrToComplex(e.c_str());
            EXPECT_EQ(s(ComplexToStrE(re, p)), s(e));
        }
    }
}
