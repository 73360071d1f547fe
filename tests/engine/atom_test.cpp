// The calculator value: construction from text, copying, naming, formats,
// conversions to plain numbers, negation, compatibility and the globals.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "engine/atom.h"
#include "tests/engine/support/atom_show.h"

namespace {

// Copies made by a static initialiser of this file, which may run before
// the engine's own files are initialised.
atom const earlyNull(nullatom);
atom const earlyZero(ZeroAtom);
atom const earlyInvalid(invalidatom);
// Only the pointer is kept, so the test also needs the text it points to to stay in place after
// static initialisation.
char const* const earlyText = invalidatom.typestr();

// Inside this namespace the constant hides the library function of the same name, where <cmath>
// declares that one globally.
double const nan = std::numeric_limits<double>::quiet_NaN();

// C++ leaves the order of initialisation between source files open. A global copied before its
// constructor has run is just zero-filled memory, so checks for something other than zero, such as
// the valid flag of ZeroAtom, show that the engine's globals were ready.
TEST(Atom, GlobalsAreReadyBeforeAnyStaticInitialiser)
{
    EXPECT_EQ(earlyNull.type(), aUnknown);
    EXPECT_TRUE(earlyNull.isnull());
    EXPECT_EQ(earlyZero.type(), aDouble);
    EXPECT_EQ(static_cast<double>(earlyZero), 0.0);
    EXPECT_EQ(earlyZero.valid(), 1);
    EXPECT_EQ(earlyInvalid.type(), aBoolean);
    EXPECT_EQ(earlyInvalid.valid(), 0);
    EXPECT_STREQ(earlyText, "BOOL");
}

TEST(Atom, Globals)
{
    for (atom const* a : {&nullatom, &NULLA}) {
        EXPECT_EQ(a->type(), aUnknown);
        EXPECT_EQ(a->format(), aifUnknown);
        EXPECT_EQ(a->valid(), 0);
        EXPECT_TRUE(a->isnull());
        EXPECT_EQ(a->name(), nullptr);
    }
    // The two empty globals have equal contents but are separate objects, so a comparison of
    // addresses can tell them apart.
    EXPECT_NE(&nullatom, &NULLA);
    EXPECT_EQ(ZeroAtom.format(), aifDec);
    EXPECT_STREQ(ZeroAtom.getstring(6), "0.");
    EXPECT_EQ(invalidatom.format(), aifDec);
    // The invalid value is a boolean that does have storage, holding false. Only its valid flag of
    // 0 marks it, so isnull is not the test for it.
    EXPECT_EQ(*static_cast<unsigned char const*>(invalidatom.value()), 0);
    EXPECT_STREQ(nullatom.getstring(6), "NULL");
}

TEST(Atom, Constructors)
{
    atom const e;
    EXPECT_EQ(e.type(), aUnknown);
    EXPECT_EQ(e.format(), aifUnknown);
    EXPECT_EQ(e.valid(), 0);
    EXPECT_TRUE(e.isnull());

    // The rows are built in place and read by reference below. A copy of the row with CComplex(3,
    // 0) would already be a real and fail the check of its kind.
    struct {
        atom a;
        int type;
        unsigned char format;
    } const rows[] = {
        {atom(7, aifHex), aInteger, aifHex},
        {atom(true), aBoolean, aifDec},
        {atom(2.5, aifExp), aDouble, aifExp},
        {atom(1.0, 2.0, aifDec), aComplex, aifDec},
        {atom(CComplex(3, 0), aifExp), aComplex, aifExp},
        {atom(CVector()), aVector, aifDec},
        {atom(CMatrix()), aMatrix, aifDec},
        {atom(CMeasure(2, XString("m")), aifExp), aMeasure, aifExp},
    };
    for (auto const& r : rows) {
        EXPECT_EQ(r.a.type(), r.type) << atomtest::describe(r.a);
        EXPECT_EQ(r.a.format(), r.format);
        EXPECT_EQ(r.a.valid(), 1);
        EXPECT_FALSE(r.a.isnull());
        EXPECT_EQ(r.a.name(), nullptr);
    }
}

TEST(Atom, TextClassification)
{
    // Double quotes make a string, single quotes an expression, and bare letters or no text at all
    // a symbol. A digit, an underscore, a blank or a byte outside ASCII in bare text gives an
    // empty, invalid value; a null in the last column marks those rows.
    struct {
        char const* text;
        int type;
        char const* stored;
    } const rows[] = {
        {"\"abc\"", aString, "abc"},
        {"'x+1'", aExpression, "x+1"},
        {"Pi", aSymbol, "Pi"},
        {"", aSymbol, ""},
        {"\"\"", aString, ""},
        {"\"a\"b\"", aString, "a\"b"},  // only the outer marks go
        {"'", aExpression, ""},         // a lone mark: empty text
        {"\"", aString, ""},
        {"x1", aUnknown, nullptr},
        {"x_1", aUnknown, nullptr},
        {"3", aUnknown, nullptr},
        {"a b", aUnknown, nullptr},
        {"\xB0", aUnknown, nullptr},
    };
    for (auto const& r : rows) {
        atom const a(r.text);
        EXPECT_EQ(a.type(), r.type) << r.text;
        EXPECT_EQ(a.format(), aifDec) << r.text;
        EXPECT_EQ(a.valid(), r.stored ? 1 : 0) << r.text;
        if (r.stored)
            EXPECT_STREQ(static_cast<char const*>(a.value()), r.stored) << r.text;
        else
            EXPECT_TRUE(a.isnull()) << r.text;
    }
    // The cast selects the text constructor. A null text gives an empty value like the default
    // constructor does, but with the decimal format instead of aifUnknown.
    atom const n(static_cast<char const*>(nullptr));
    EXPECT_EQ(n.type(), aUnknown);
    EXPECT_EQ(n.format(), aifDec);
    EXPECT_EQ(n.valid(), 0);
}

TEST(Atom, CopyTurnsComplexWithZeroImaginaryPartIntoReal)
{
    // Construction from a complex number keeps the kind; it is the copy below that makes it a
    // real, and the format goes along unchanged. Code that needs the complex kind must therefore
    // hold the original or a reference to it.
    atom const z(CComplex(2, 0), aifExp);
    EXPECT_EQ(z.type(), aComplex);
    atom const c(z);
    EXPECT_EQ(c.type(), aDouble);
    EXPECT_EQ(c.format(), aifExp);
    EXPECT_EQ(static_cast<double>(c), 2.0);

    atom d;
    // Assignment follows the same rule. Negative zero compares equal to zero, so this part counts
    // as zero as well.
    d = atom(CComplex(2, -0.0), aifDec);
    EXPECT_EQ(d.type(), aDouble);

    // NaN is not equal to zero, so the imaginary part is not dropped and the copy stays complex.
    atom const n(atom(CComplex(2, nan), aifDec));
    EXPECT_EQ(atom(n).type(), aComplex);

    // The helper applies the rule directly, without a copy in between: (5, 0) gives a real, (5, 1)
    // a complex.
    EXPECT_EQ(complex2atom(CComplex(5, 0)).type(), aDouble);
    EXPECT_EQ(complex2atom(CComplex(5, 1)).type(), aComplex);
}

TEST(Atom, CopiesAreDeepAndCarryTheName)
{
    atom v(atom(CVector()), "V");
    {
        // The source is destroyed at the end of this block, before v is looked at. A copy that
        // shared its cells or its name would then point to freed memory.
        double cells[] = {1, 2};
        atom const src(atom(CVector(cells, 2)), "X");
        v = src;
    }
    EXPECT_STREQ(v.name(), "X");
    ASSERT_NE(v.asvector(), nullptr);
    EXPECT_EQ(v.asvector()->GetSize(), 2);

    atom named(atom(5), "A");
    // Assignment takes over the name of the source even when there is none, so the former "A"
    // disappears.
    named = atom(6);
    EXPECT_EQ(named.name(), nullptr);
    EXPECT_EQ(static_cast<int>(named), 6);

    atom s("\"text\"");
    atom t(s);
    // Equal text at different addresses shows that each value owns its own storage.
    EXPECT_NE(s.value(), t.value());
    EXPECT_STREQ(static_cast<char const*>(t.value()), "text");
}

// A move gives what a copy gives, into a fresh value and over a value of
// every kind.
TEST(Atom, MovesGiveWhatCopiesGive)
{
    double cells[] = {1, 2};
    atom const values[] = {
        atom(),
        atom(7, aifHex),
        atom(true),
        atom(2.5, aifExp),
        atom(CComplex(2, 0), aifExp),
        atom(CComplex(2, nan), aifDec),
        atom(CComplex(1, -3), aifDec),
        atom(CVector(cells, 2)),
        atom("\"text\""),
        atom("'X+1'"),
        atom(atom(4.0, aifDec), "N"),
        atom(invalidatom),
    };
    for (atom const& value : values) {
        // The copy is the measure for both moves, because copying may itself change the kind: the
        // complex (2, 0) is expected as a real.
        atom const copy(value);
        // Every value in turn is overwritten by every other, 12 times 12 pairs, so move assignment
        // has to release each kind of former content correctly. The moves consume fresh copies,
        // which keeps the list intact for later rounds.
        for (atom const& before : values) {
            atom from(value);
            atom moved(std::move(from));
            atom over(before);
            atom source(value);
            over = std::move(source);
            for (atom const* m : {&moved, &over}) {
                EXPECT_EQ(m->type(), copy.type()) << copy.getstring();
                EXPECT_EQ(m->format(), copy.format()) << copy.getstring();
                EXPECT_EQ(m->valid(), copy.valid()) << copy.getstring();
                EXPECT_STREQ(m->getstring(6), atom(copy).getstring(6));
                // A value without a name gives a null pointer, which is compared as an empty text.
                EXPECT_STREQ(m->name() ? m->name() : "", copy.name() ? copy.name() : "");
            }
        }
    }
}

TEST(Atom, SelfAssignmentAndSelfNaming)
{
    atom a(atom("\"hello\""), "N");
    atom& same = a;
    // An assignment that released the old text or name before copying from the source would read
    // freed memory here, since both sides are the same object.
    a = same;
    EXPECT_EQ(a.type(), aString);
    EXPECT_STREQ(a.text(), "hello");
    EXPECT_STREQ(a.name(), "N");

    // The argument points into the name that is about to be replaced, so setname has to copy it
    // before letting the old storage go.
    a.setname(a.name());
    EXPECT_STREQ(a.name(), "N");
    // An empty name means no name: name() then gives null, not an empty text. Passing null below
    // has the same effect.
    a.setname("");
    EXPECT_EQ(a.name(), nullptr);
    a.setname("Longer name");
    // The pointer starts 7 characters into "Longer name", at "name". Checking only whether the
    // argument equals the start of the stored name would miss this overlap.
    a.setname(a.name() + 7);
    EXPECT_STREQ(a.name(), "name");
    a.setname(nullptr);
    EXPECT_EQ(a.name(), nullptr);
}

TEST(Atom, CopyConstructorsWithFlagFormatAndName)
{
    atom const r(2.5, aifDec);
    // The copy takes its valid flag from the argument, in either direction, so an invalid value
    // can be made valid again this way.
    EXPECT_EQ(atom(r, false).valid(), 0);
    EXPECT_EQ(atom(atom(r, false), true).valid(), 1);
    EXPECT_EQ(atom(r, aifHex).format(), aifHex);  // any kind
    EXPECT_STREQ(atom(r, "R").name(), "R");

    atom x(2.5, aifDec);
    // Unlike the constructor with a format, setformat looks at the kind: hexadecimal is ignored
    // for a real and accepted for an integer.
    x.setformat(aifHex);
    EXPECT_EQ(x.format(), aifDec);
    atom i(5);
    i.setformat(aifHex);
    EXPECT_EQ(i.format(), aifHex);
}

TEST(Atom, ClearKeepsFormatAndValidFlag)
{
    atom a(atom(5, aifOct), "N");
    // Clearing drops the value and its name but leaves the format and the valid flag. The flag can
    // therefore still be 1 on an empty value, and isnull is what tells whether something is
    // stored.
    a.clear();
    EXPECT_EQ(a.type(), aUnknown);
    EXPECT_TRUE(a.isnull());
    EXPECT_EQ(a.name(), nullptr);
    EXPECT_EQ(a.format(), aifOct);
    EXPECT_EQ(a.valid(), 1);
    a.release();
    EXPECT_EQ(a.format(), aifOct);
}

TEST(Atom, Conversions)
{
    // Conversion to int cuts towards zero, so -2.7 gives -2, and stops at the limits of int, so
    // 1e10 gives INT_MAX. A complex gives its real part as int or double, but is true when either
    // part is nonzero: (0, 1) is 0 and yet true. Texts, measured values and empty values give zero
    // and false without an error.
    struct {
        atom a;
        int i;
        bool b;
        double d;
        double re, im;
    } const rows[] = {
        {atom(-7), -7, true, -7, -7, 0},
        {atom(0), 0, false, 0, 0, 0},
        {atom(true), 1, true, 1, 1, 0},
        {atom(false), 0, false, 0, 0, 0},
        {atom(-2.7), -2, true, -2.7, -2.7, 0},
        {atom(2.7), 2, true, 2.7, 2.7, 0},
        {atom(1e10), INT_MAX, true, 1e10, 1e10, 0},
        {atom(-1e10), INT_MIN, true, -1e10, -1e10, 0},
        {atom(3.9, 5.0), 3, true, 3.9, 3.9, 5},
        {atom(0.0, 0.0), 0, false, 0, 0, 0},
        {atom(0.0, 1.0), 0, true, 0, 0, 1},
        {atom("\"12\""), 0, false, 0, 0, 0},
        {atom(CMeasure(3, XString("m"))), 0, false, 0, 0, 0},
        {atom(), 0, false, 0, 0, 0},
    };
    for (auto const& r : rows) {
        EXPECT_EQ(static_cast<int>(r.a), r.i) << atomtest::describe(r.a);
        EXPECT_EQ(static_cast<bool>(r.a), r.b) << atomtest::describe(r.a);
        EXPECT_EQ(static_cast<double>(r.a), r.d) << atomtest::describe(r.a);
        CComplex const z = r.a;
        EXPECT_EQ(z.real(), r.re);
        EXPECT_EQ(z.imag(), r.im);
    }
    // NaN has no integer value and gives 0, yet it is true, because it differs from zero. Infinity
    // stops at the limit like any number that is too large.
    atom const n(nan);
    EXPECT_EQ(static_cast<int>(n), 0);
    EXPECT_TRUE(static_cast<bool>(n));
    EXPECT_EQ(static_cast<int>(atom(std::numeric_limits<double>::infinity())), INT_MAX);
}

TEST(Atom, Negation)
{
    // The result is a valid boolean whatever numeric kind went in, and the opposite of the
    // conversion to bool. A complex counts as zero only when both parts are, so !(0, 1) is false.
    struct {
        atom a;
        bool expected;
    } const rows[] = {
        {atom(true), false},   {atom(false), true},    {atom(0), true},
        {atom(3), false},      {atom(2.5), false},     {atom(0.0), true},
        {atom(0.0, 1.0), false}, {atom(0.0, 0.0), true},
    };
    for (auto const& r : rows) {
        atom const n = !r.a;
        EXPECT_EQ(n.type(), aBoolean);
        EXPECT_EQ(n.valid(), 1);
        EXPECT_EQ(static_cast<bool>(n), r.expected) << atomtest::describe(r.a);
    }
}

// Numeric kinds go together, and vectors do whatever their lengths, here 1 and 0. A string and an
// expression do not, although both hold text.
TEST(Atom, Compatibility)
{
    double cells[] = {1};
    EXPECT_TRUE(atom(1).iscompatible(atom(true)));
    EXPECT_TRUE(atom(1.5).iscompatible(atom(1.0, 2.0)));
    EXPECT_FALSE(atom("\"s\"").iscompatible(atom("'e'")));
    EXPECT_TRUE(atom(CVector(cells, 1)).iscompatible(atom(CVector())));
    EXPECT_TRUE(atom().iscompatible(atom()));
    EXPECT_FALSE(atom(1).iscompatible(atom(CVector())));
}

TEST(Atom, StorageViews)
{
    atom const i(42);
    EXPECT_EQ(*static_cast<int const*>(i.value()), 42);
    // The typed views give null for a value of another kind, so a caller can test the pointer
    // instead of the kind. For a text, text() and value() are the same address, not a copy.
    EXPECT_EQ(i.asvector(), nullptr);
    EXPECT_EQ(i.text(), nullptr);
    atom const s("'x'");
    EXPECT_STREQ(s.text(), "x");
    EXPECT_EQ(s.text(), s.value());
    atom const z(1.0, 2.0);
    ASSERT_NE(z.ascomplex(), nullptr);
    EXPECT_EQ(z.ascomplex()->imag(), 2.0);
    EXPECT_TRUE(i.isint() && i.isnumeric() && !i.isdouble());
    EXPECT_TRUE(atom(true).isnumeric());
    // A measured value does not count as numeric, even though it holds a number; the conversions
    // above likewise give 0 for it.
    EXPECT_FALSE(atom(CMeasure()).isnumeric());
}

TEST(Atom, RealFunctions)
{
    double const pi = 3.141592653589793;
    // The pole at zero must give positive infinity, which needs an exact comparison. The finite
    // results below use EXPECT_DOUBLE_EQ, which allows a few units in the last place.
    EXPECT_EQ(cot(0.0), std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(acot(0.0), pi / 2);
    EXPECT_DOUBLE_EQ(cot(pi / 4), 1.0);
    EXPECT_DOUBLE_EQ(sec(0.0), 1.0);
    EXPECT_DOUBLE_EQ(csc(pi / 2), 1.0);
    EXPECT_DOUBLE_EQ(asec(1.0), 0.0);
    EXPECT_DOUBLE_EQ(acsc(1.0), pi / 2);
    EXPECT_DOUBLE_EQ(sech(0.0), 1.0);
    EXPECT_DOUBLE_EQ(coth(1.0), std::cosh(1.0) / std::sinh(1.0));
    EXPECT_DOUBLE_EQ(csch(1.0), 1 / std::sinh(1.0));
    // The arc secant has no real value between -1 and 1: for 0.5 it would need the arc cosine of
    // 2, so the result is NaN.
    EXPECT_TRUE(std::isnan(asec(0.5)));
}

}  // namespace
