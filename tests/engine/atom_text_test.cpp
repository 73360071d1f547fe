// Text forms of values: one form per kind and format, the named form, the
// type names and double2str.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/atom.h"
#include "tests/engine/support/atom_show.h"

namespace {

// Each table pairs a value with the text it must print as, and a loop compares the two. The later
// tests turn to the buffer inside each value: a returned pointer shows only the most recent text,
// so a test that needs an earlier one copies it into a std::string first. Type codes that
// constructors do not produce are fed in through a small binary file, and double2str is checked
// against a text rebuilt with snprintf.
CVector realVector(std::initializer_list<double> cells)
{
    std::vector<double> v(cells);
    return CVector(v.data(), static_cast<int>(v.size()));
}

TEST(AtomText, FormsByKindAndFormat)
{
    CComplex cells[] = {CComplex(1, 0), CComplex(1, 2), CComplex(-3, 0)};
    CComplex grid[] = {CComplex(1, 0), CComplex(2, 0), CComplex(0, 1), CComplex(4, 0)};
    // Hex, octal and binary show the 32-bit pattern, so -5 is 2^32 - 5 = 4294967291, in octal
    // 37777777773. A format that does not suit the kind is ignored: -42 with aifExp stays "-42",
    // and 2.0 with aifHex prints "2".
    struct {
        atom a;
        char const* text;
    } const rows[] = {
        {atom(255, aifHex), "#hFF"},
        {atom(-1, aifHex), "#hFFFFFFFF"},
        {atom(8, aifOct), "#o10"},
        {atom(5, aifBin), "#b101"},
        {atom(-5, aifOct), "#o37777777773"},
        {atom(-5, aifBin), "#b11111111111111111111111111111011"},
        {atom(0, aifBin), "#b0"},
        {atom(42), "42"},
        {atom(-42, aifExp), "-42"},
        {atom(INT_MIN), "-2147483648"},
        {atom(true), "True"},
        {atom(false), "False"},
        {atom(2.5), "2.5"},
        {atom(0.0), "0."},
        {atom(1500.0, aifExp), "1.5E3"},
        {atom(1.5, aifFixed), "1.500000"},
        {atom(2.0, aifHex), "2"},
        {atom(CMeasure(12.5, XString("km/h"))), "12.5_km/h"},
        {atom(CMeasure(1500, XString("m")), aifExp), "1.5E3_m"},
        {atom(CMeasure(5, XString(""))), "5_"},
        {atom(1.0, 2.0), "(1,2i)"},
        {atom(1500.0, 0.002, aifExp), "(1.5E3,2E-3i)"},
        {atom(3.0, 0.0), "3"},  // a constructed complex, not yet copied
        {atom(CComplex(1500, 0), aifExp), "1.5E3"},
        {atom(CComplex(1.5, 0), aifFixed), "1.5"},
        {atom(CVector(cells, 3)), "[1 (1,2i) -3]"},
        {atom(CMatrix(2, 2, grid)), "[[1,2],[(0.,1i),4]]"},
        {atom("\"abc\""), "\"abc\""},
        {atom("'x+1'"), "x+1"},
        {atom("Pi"), "Pi"},
        {atom(), "NULL"},
    };
    for (auto const& r : rows)
        EXPECT_STREQ(r.a.getstring(6), r.text) << r.text;
}

TEST(AtomText, Precision)
{
    atom const x(3.14159);
    EXPECT_STREQ(x.getstring(2), "3.14");
    // An unusable precision of -5 must give the same text as 6. The copy is needed because the
    // next getstring call rewrites the buffer.
    std::string const fallback = x.getstring(-5);
    EXPECT_EQ(fallback, x.getstring(6));
    EXPECT_STREQ(atom(1.5, aifFixed).getstring(2), "1.50");
    EXPECT_STREQ(atom(realVector({1.0 / 3, 2})).getstring(2), "[0.33 2]");
}

TEST(AtomText, LongTextsAreWrittenWhole)
{
    std::string big(5000, 'a');
    atom const s(("\"" + big + "\"").c_str());
    EXPECT_EQ(std::string(s.getstring(6)), "\"" + big + "\"");
    std::vector<double> cells(300, 1.25);
    atom const v(CVector(cells.data(), 300));
    // Each cell prints as "1.25": 300 * 4 characters, 299 blanks between them and two brackets
    // make 1501, which is 300 * 5 + 1.
    EXPECT_EQ(std::string(v.getstring(6)).size(), 300 * 5 + 1);
}

TEST(AtomText, Named)
{
    atom const x(atom(5.0), "X");
    EXPECT_STREQ(x.getnamed(6), "X: 5");
    EXPECT_STREQ(atom(5.0).getnamed(6), "5");
}

TEST(AtomText, BufferHoldsTheLastText)
{
    atom const x(1.0 / 3);
    std::string const first = x.getstring(2);
    char const* second = x.getstring(6);
    EXPECT_EQ(first, "0.33");
    EXPECT_STREQ(second, "0.333333");
    // Foreign text in the buffer must not survive: the next getstring formats the number afresh.
    x.makestrbuf("other");
    EXPECT_STREQ(x.getstring(1), "0.3");
}

TEST(AtomText, BufferMayBeFilledFromItself)
{
    atom const x(atom(2.5), "Name");
    char const* t = x.getnamed(6);
    // Source and destination are the same buffer here, and two lines on the source starts one
    // character inside it. The text has to be read before the buffer is released or overwritten.
    x.makestrbuf(t);
    EXPECT_STREQ(x.getnamed(6), "Name: 2.5");
    x.makestrbuf(x.getstring(6) + 1);
    EXPECT_STREQ(x.getstring(6), "2.5");
    x.makestrbuf(nullptr);
    EXPECT_STREQ(x.getstring(6), "2.5");

    atom y(atom("\"some text\""), "Y");
    // The right side is parsed from y's own buffer while y is being replaced. The printed quotes
    // make it parse back as a string.
    y = str2atom(y.getstring(6));
    EXPECT_STREQ(y.text(), "some text");
    atom z(y.getstring(6));  // built from another value's buffer
    EXPECT_EQ(z.type(), aString);
}

TEST(AtomText, TypeNames)
{
    EXPECT_STREQ(atom(1.5).typestr(), "DOUBLE");
    EXPECT_STREQ(atom("'e'").typestr(), "EXPRSS");
    EXPECT_STREQ(atom().typestr(), "UNKNOWN");
    EXPECT_STREQ(atom(CMatrix()).typestr(), "MATRIX");
    EXPECT_STREQ(__AtomTypes[9], "");
    EXPECT_STREQ(__AtomTypes[17], "EXPRSS");
    EXPECT_STREQ(__AtomTypes[32], "SYMBOL");
    EXPECT_STREQ(__AtomTypes[34], "?");
}

TEST(AtomText, TypeNameOfEveryCode)
{
    // Codes that no constructor makes arrive through binary records.
    for (int code : {aList, 33, 34, 9, -1, 1000, INT_MIN, INT_MAX}) {
        std::FILE* f = std::fopen("atom_text_test.bin", "w+b");
        ASSERT_NE(f, nullptr);
        unsigned char rec[13] = {13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        // The code goes into bytes 8 to 11, low byte first: 1000 becomes E8 03 00 00. The cast to
        // unsigned keeps the shift well defined for negative codes.
        for (int i = 0; i < 4; ++i)
            rec[8 + i] = static_cast<unsigned char>(static_cast<unsigned>(code) >> (8 * i));
        std::fwrite(rec, 1, 13, f);
        // C streams need a reposition between writing and reading.
        std::rewind(f);
        atom a;
        bool const ok = a.load(f);
        std::fclose(f);
        char const* expected = code == 9 ? "" : code == 33 ? "" : "?";
        // A refused record must leave the value empty, hence "UNKNOWN".
        if (ok)
            EXPECT_STREQ(a.typestr(), expected) << code;
        else
            EXPECT_STREQ(a.typestr(), "UNKNOWN") << code;
    }
    std::remove("atom_text_test.bin");
}

TEST(AtomText, Double2Str)
{
    struct {
        double x;
        int precision;
        char const* right;
    } const rows[] = {
        {100.0, 3, "100"}, {0.0, 6, "0"},   {100.0, 0, "100"},
        {2.5, -1, "2.5"},  {-0.125, 6, "-0.125"}, {std::ldexp(1.0, 180), 2, "1532495540865888858358347027150309183618739122183602176"},
    };
    for (auto const& r : rows) {
        XString s;
        double2str(r.x, &s, r.precision);
        std::string const t = s.c_str();
        std::string const right = r.right;
        // Guards the unsigned subtraction below, which would wrap if t were shorter.
        ASSERT_GE(t.size(), right.size());
        EXPECT_EQ(t.substr(t.size() - right.size()), right) << t;
        // The blanks of the 50-character field stay; the cut zeros are gone.
        char full[400];
        std::snprintf(full, sizeof full, "%.*f", r.precision < 0 ? 6 : r.precision, r.x);
        // 100.0 at precision 3 is "100.000", 7 characters, so 43 blanks precede "100". 2^180 has
        // 55 digits, overflows the field and gets none.
        size_t const blanks = std::strlen(full) < 50 ? 50 - std::strlen(full) : 0;
        EXPECT_EQ(t, std::string(blanks, ' ') + right);
    }
    XString rounded;
    // 2.5 is a tie at zero decimals, so only the absence of a point is checked.
    double2str(2.5, &rounded, 0);
    EXPECT_EQ(std::string(rounded.c_str()).find('.'), std::string::npos);
    double2str(1.0, nullptr, 6);  // nothing happens
}

}  // namespace
