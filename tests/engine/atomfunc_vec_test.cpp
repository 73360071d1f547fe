// Vector, gamma and finance functions on values.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/atomfunc.h"
#include "tests/engine/support/atomfunc_samples.h"

using afsample::kinds;
using afsample::kindsFirst;
using afsample::kindsSecond;
using afsample::make;

namespace {

// Calls the vector, gamma and finance functions directly on atoms, without a stack, and checks
// both the value and the kind that comes back. The kind tables feed each sample of the support
// header into one argument place and compare a string with one letter per sample, where - marks a
// refusal. The other tests build atoms, many with vec, and read results through num, which
// converts to double; that conversion hides the kind, so type is checked separately where the kind
// matters.
double num(atom const& a) { return static_cast<double>(a); }

// The cells are copied into a fixed array of three, so a list may have no more than three entries;
// n keeps the real count.
atom vec(std::initializer_list<double> cells)
{
    double c[3];
    int n = 0;
    for (double v : cells)
        c[n++] = v;
    return atom(CVector(c, n));
}

// Each round starts from a full set of arguments that fv accepts and swaps sample i into one
// place, so a refusal can only come from that place. The result has one letter per sample.
std::string kindsFinanceAt(int place)
{
    std::string s;
    for (int i = 0; i < afsample::count; ++i) {
        atom a[5] = {atom(10, aifDec), atom(5.0), atom(-1000.0), atom(0.0), atom(0, aifDec)};
        a[place] = make(i);
        s += afsample::kindCode(fv(a[0], a[1], a[2], a[3], a[4]));
    }
    return s;
}

TEST(AtomFuncVec, KindsTaken)
{
    atom v12 = vec({1, 2}), two(2, aifDec);
    // Samples: integer 1, real 0.5, complex, boolean, vector [3 4], measured
    // value, string, expression, symbol, empty value.
    EXPECT_EQ(kindsFirst(cross, v12), "----v-----");
    EXPECT_EQ(kindsSecond(cross, v12), "----v-----");
    EXPECT_EQ(kindsFirst(dot, v12), "----r-----");
    EXPECT_EQ(kinds(length), "----r-r---");
    EXPECT_EQ(kindsFirst(real2vector2, two), "vv--------");
    EXPECT_EQ(kindsSecond(real2vector2, two), "vv--------");
    EXPECT_EQ(kinds(gamma), "rrc-------");
    EXPECT_EQ(kinds(psi), "rrc-------");
    // The first three places are required: the empty value, last of the samples, is refused there,
    // while in the last two places it counts as omitted and gives a real.
    for (int place = 0; place < 3; ++place)
        EXPECT_EQ(kindsFinanceAt(place), "rrrr------") << place;
    for (int place = 3; place < 5; ++place)
        EXPECT_EQ(kindsFinanceAt(place), "rrrr-----r") << place;
}

TEST(AtomFuncVec, Products)
{
    atom x = vec({1, 0, 0}), y = vec({0, 1, 0});
    atom c = cross(x, y);
    ASSERT_EQ(c.type(), aVector);
    ASSERT_EQ(c.asvector()->GetSize(), 3);
    EXPECT_EQ(c.asvector()->GetValue(2), CComplex(1, 0));
    EXPECT_EQ(c.asvector()->GetValue(0), CComplex(0, 0));

    atom p = vec({1, 2}), q = vec({1, 2, 3}), one(1, aifDec);
    atom e = cross(p, q);  // no cross product: no result, not an empty vector
    EXPECT_EQ(e.type(), aUnknown);
    EXPECT_TRUE(e.isnull());
    EXPECT_EQ(cross(x, one).type(), aUnknown);

    atom a = vec({1, 2, 3}), b = vec({4, 5, 6});
    // 1*4 + 2*5 + 3*6 = 32.
    atom d = dot(a, b);
    EXPECT_EQ(d.type(), aDouble);
    EXPECT_EQ(num(d), 32.0);
    atom d0 = dot(p, q);  // unfit sizes fail like the cross product
    EXPECT_EQ(d0.type(), aUnknown);
    EXPECT_TRUE(d0.isnull());
}

TEST(AtomFuncVec, LengthAndBuilding)
{
    atom v = vec({3, 4}), s("\"abc\""), e("\"\""), n(5.0);
    EXPECT_EQ(num(length(v)), 5.0);
    EXPECT_EQ(num(length(s)), 3.0);
    EXPECT_EQ(num(length(e)), 0.0);
    EXPECT_EQ(length(n).type(), aUnknown);

    atom one(1, aifDec), two(2.0), three(3, aifDec), half(2.5), str("\"x\"");
    atom v2 = real2vector2(one, two);
    ASSERT_EQ(v2.type(), aVector);
    ASSERT_EQ(v2.asvector()->GetSize(), 2);
    EXPECT_EQ(v2.asvector()->GetValue(0), CComplex(1, 0));
    EXPECT_EQ(v2.asvector()->GetValue(1), CComplex(2, 0));
    EXPECT_EQ(real2vector2(half, str).type(), aUnknown);
    atom v3 = real2vector3(one, two, three);
    ASSERT_EQ(v3.type(), aVector);
    ASSERT_EQ(v3.asvector()->GetSize(), 3);
    EXPECT_EQ(v3.asvector()->GetValue(2), CComplex(3, 0));
    EXPECT_EQ(real2vector3(one, str, three).type(), aUnknown);
    atom c(CComplex(1, 1), aifDec);
    EXPECT_EQ(real2vector3(one, two, c).type(), aUnknown);
}

TEST(AtomFuncVec, GammaAndDigamma)
{
    atom five(5, aifDec), zero(0, aifDec), m3(-3.0), big(172.0);
    EXPECT_EQ(num(gamma(five)), 24.0);
    // At the poles 0 and -3 gamma returns 1e308 in place of an infinity, and gamma(172) = 171! is
    // too large for a double and gives the same value.
    EXPECT_EQ(num(gamma(zero)), 1e308);
    EXPECT_EQ(num(gamma(m3)), 1e308);
    EXPECT_EQ(num(gamma(big)), 1e308);
    EXPECT_EQ(num(psi(zero)), 1e308);
    atom c(CComplex(1, 1), aifDec);
    EXPECT_EQ(gamma(c).type(), aComplex);
    EXPECT_EQ(psi(c).type(), aComplex);
}

TEST(AtomFuncVec, FinanceOmittedArgumentsAndMode)
{
    atom n(10, aifDec), rate(5.0), pv0(-1000.0), pmt0(0.0), m1(1, aifDec), omitted = NULLA;
    // Paying in 1000 is written as -1000; after ten periods at 5 percent it has grown to 1000 *
    // 1.05^10, about 1628.89.
    double expect = 1000 * std::pow(1.05, 10);
    EXPECT_NEAR(num(fv(n, rate, pv0, pmt0, omitted)), expect, 1e-9);
    EXPECT_NEAR(num(fv(n, rate, pv0, pmt0, m1)), expect, 1e-9);
    atom nomore = NULLA;
    EXPECT_NEAR(num(fv(n, rate, pv0, nomore, omitted)), expect, 1e-9);

    atom s("\"x\""), fv0(0.0), pv1(1000.0);
    EXPECT_EQ(pmt(n, rate, pv1, s, omitted).type(), aUnknown);
    EXPECT_EQ(num(pmt(n, rate, pv1, nomore, omitted)), num(pmt(n, rate, pv1, fv0, omitted)));

    // A NaN mode pays at the beginning; a complex rate counts by its real part.
    atom pay(-100.0), nanmode(NAN), crate(CComplex(5, 3), aifDec), yes(true);
    EXPECT_EQ(num(fv(n, rate, pv0, pay, nanmode)), num(fv(n, rate, pv0, pay, m1)));
    EXPECT_EQ(num(fv(n, crate, pv0, pay, m1)), num(fv(n, rate, pv0, pay, m1)));
    EXPECT_EQ(num(fv(n, rate, pv0, pay, yes)), num(fv(n, rate, pv0, pay, m1)));
    atom v = vec({1, 2});
    EXPECT_EQ(pv(n, rate, pv0, pay, v).type(), aUnknown);
}

TEST(AtomFuncVec, FinanceFunctionsInvertEachOther)
{
    // The amount -2500 goes through fv and must come back from pv, and the payment -75 from pmt,
    // so an error in sign or mode in one formula shows against the others. The rates include 0 and
    // 1e-12, where a division by the rate would fail or lose digits.
    for (double r : {0.0, 1e-12, 0.5, 5.0, -3.0, 150.0}) {
        for (int mode : {0, 1}) {
            atom n(24, aifDec), rate(r), amount(-2500.0), pay(-75.0), m(mode, aifDec);
            atom f = fv(n, rate, amount, pay, m);
            atom back = pv(n, rate, f, pay, m);
            EXPECT_NEAR(num(back), -2500.0, 1e-9 * 2500) << r << " " << mode;
            atom p = pmt(n, rate, amount, f, m);
            EXPECT_NEAR(num(p), -75.0, 1e-9 * 75) << r << " " << mode;
        }
    }
    // At a rate of 0 the formulas take their limits.
    atom n(12, aifDec), zero(0.0), pv1(1000.0), omitted = NULLA, nomore = NULLA;
    // Without interest the payment is the amount spread over the periods: -1000 / 12.
    EXPECT_NEAR(num(pmt(n, zero, pv1, omitted, nomore)), -1000.0 / 12, 1e-12);
}

}  // namespace
