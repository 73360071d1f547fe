// Gamma, psi, the finance formulas, logn, dround, primes and the digit texts.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "numeric/atomutil.h"

namespace {

// Reference values below were computed once with 50-digit arithmetic at the
// exact double arguments.

bool closeTo(double expected, double actual, double rel)
{
    // A few steps of the smallest subnormal allowed for results near underflow.
    return std::fabs(actual - expected) <= rel * std::fabs(expected) + 1e-322;
}

// An argument and its reference value, used for both gamma and psi.
struct Ref {
    double x, value;
};

// The arguments cover the places where a method is likely to lose digits: close to the poles
// (-3.0000001, -0.9999999, 1e-5), near the top of the range (170.5, 171), and where the result is
// subnormal (-171.5, -175.5).
Ref const gammaRefs[] = {
    {0.5, 1.772453850905516},
    {1.5, 0.88622692545275801},
    {2.5, 1.329340388179137},
    {3.7, 4.170651783796604},
    {10.1, 454760.75144158559},
    {50.5, 4.2904629123519598e+63},
    {100.25, 2.94846628183877e+156},
    {170.5, 5.5620924145599996e+305},
    {171, 7.257415615307999e+306},
    {-0.75, -4.8341465442958777},
    {-0.6, -3.6969325729294803},
    {0.999, 1.0005782056293586},
    {1.001, 0.99942377248459553},
    {1e-5, 99999.422794225559},
    {-1e-5, -100000.57722555554},
    {-0.5, -3.5449077018110321},
    {-1.5, 2.3632718012073547},
    {-2.7, -0.93108278483896397},
    {-10.1, -2.2134165830856186e-6},
    {-50.5, -1.4499543939077479e-65},
    {-100.25, -1.5030877093227509e-158},
    {-170.5, -3.3127395215386073e-308},
    {-170.95, -2.0929044306663346e-308},
    {-170.999, -8.0994750631661616e-307},
    {-3.0000001, 1666666.4600413916},
    {-0.9999999, -10000000.428048035},
    {0.0001, 9999.4228832316237},
    {-171.5, 1.9316265431711996e-310},
    {-175.5, 2.107473070779691e-319},
};

TEST(Gamma, MatchesReference)
{
    // The expected values run from about 1e-319 to 1e306, so the tolerance is relative. For the
    // smallest ones 1e-14 of the value is less than one subnormal step, and the absolute term in
    // closeTo takes over. EXPECT_PRED3 prints the three arguments when a row fails.
    for (Ref const& r : gammaRefs)
        EXPECT_PRED3(closeTo, r.value, gamma(r.x), 1e-14) << "gamma(" << r.x << ")";
}

TEST(Gamma, WholeArgumentsPolesAndOverflow)
{
    // For whole n the result is (n-1)!, so gamma(5) is 4! = 24 and gamma(11) is 10! = 3628800.
    // These are compared exactly, without a tolerance.
    EXPECT_EQ(24.0, gamma(5));
    EXPECT_EQ(1.0, gamma(1));
    EXPECT_EQ(1.0, gamma(2));
    EXPECT_EQ(3628800.0, gamma(11));
    EXPECT_DOUBLE_EQ(std::sqrt(3.141592653589793), gamma(0.5));
    EXPECT_DOUBLE_EQ(-2 * std::sqrt(3.141592653589793), gamma(-0.5));
    // The value 1e308 is the common answer for poles, for overflow and for both infinities, so
    // callers never see an infinity here. 171.625 lies just past the last argument with a finite
    // result, and -1e300 is a pole because doubles of that size are all whole numbers.
    double const poles[] = {0.0, -0.0, -1, -3, -1e9, -1e300, 172, 171.625, 1e300, -HUGE_VAL, HUGE_VAL};
    for (double x : poles)
        EXPECT_EQ(1e308, gamma(x)) << x;
    // Up to the largest double the value itself, not the overflow value.
    EXPECT_NEAR(9.483367566824799e307 / gamma(171.5), 1.0, 1e-14);
    // Dividing by the reference makes 1e-14 a relative tolerance at a magnitude of 1e306.
    EXPECT_NEAR(gamma(171) / 7.257415615307999e306, 1.0, 1e-14);
    // This argument lies just below the overflow limit, and 171.625 in the list of poles lies just
    // above it. Together they pin down where the switch to 1e308 happens.
    EXPECT_TRUE(std::isfinite(gamma(171.6243769563027)));
    // NaN must come through as NaN and not be mistaken for a pole.
    EXPECT_TRUE(std::isnan(gamma(NAN)));
}

// Far below zero the true value is below the smallest double: a signed zero,
// answered at once (no loop over |x| steps).
TEST(Gamma, LargeNegativeArgumentsUnderflow)
{
    struct Case {
        double x;
        bool negative;
    };
    // Between two poles the sign of gamma depends on the whole number below x: odd gives negative,
    // even gives positive. For -180.25 that is -181, so the zero is negative; for -201.5 it is
    // -202, so it is positive. The last row is half a unit short of 2^52 in size, the largest
    // magnitude at which a double can still hold a half.
    Case const cases[] = {{-180.25, true}, {-201.5, false}, {-1e6 - 0.5, true}, {-4503599627370495.5, false}};
    for (Case const& c : cases) {
        double g = gamma(c.x);
        EXPECT_EQ(0.0, g) << c.x;
        // EXPECT_EQ above cannot tell -0.0 from 0.0, so the sign bit is compared on its own.
        EXPECT_EQ(c.negative, std::signbit(g)) << c.x;
    }
}

// Rows whose arguments differ by 1 can be checked against each other through psi(x+1) = psi(x) +
// 1/x: psi(2) = -0.5772... + 1 = 0.4227.... The same relation links -0.5 to 0.5 and 10 to 11,
// which helps when a row is added.
Ref const psiRefs[] = {
    {1, -0.57721566490153286},
    {2, 0.42278433509846714},
    {3, 0.92278433509846714},
    {7, 1.8727843350984671},
    {10, 2.2517525890667211},
    {11, 2.3517525890667211},
    {25, 3.198742512851974},
    {100, 4.6001618527380874},
    {0.5, -1.9635100260214235},
    {1.5, 0.036489973978576521},
    {2.5, 0.70315664064524319},
    {7.5, 1.9467574842460868},
    {9.5, 2.1977378764029495},
    {10.5, 2.3030010342976864},
    {11.5, 2.3982391295357816},
    {100.5, 4.6051743525818452},
    {3.3, 1.0348224890596217},
    {9.99, 2.2507003728312011},
    {1000.5, 6.9077553206487964},
    {1e6, 13.815510057964191},
    {1e12, 27.631021115928048},
    {1e15, 34.538776394910685},
    {-0.5, 0.036489973978576521},
    {-1.5, 0.70315664064524319},
    {-2.3, 3.3173231575618227},
    {-10.7, 0.13374481244706443},
    {-100.5, 4.6151246013380641},
    {0.001, -1000.5755719318103},
    {-0.001, 999.42113819789133},
    {1e-8, -100000000.57721565},
    {-1e-8, 99999999.422784317},
    {-3.9999999, -9999998.5102478135},
    {1234567.25, 14.026230656779519},
    {-1234567.25, 17.16782412036974},
};

TEST(Psi, MatchesReference)
{
    // The tolerance is relative for values above 1 in size and absolute below that. For psi(1.5),
    // about 0.036, it therefore says little about the last digits, which is why psiNearZeroRefs
    // has a test of its own.
    for (Ref const& r : psiRefs)
        EXPECT_NEAR(r.value, psi(r.x), 1e-14 * std::fmax(1, std::fabs(r.value))) << "psi(" << r.x << ")";
}

// Where psi is small its sums cancel: these keep their relative digits.
Ref const psiNearZeroRefs[] = {
    {-0.5, 0.036489973978576521},      {-0.45, 0.48626297158004828},
    {-0.55, -0.41535682662685029},     {-0.3, 2.1133097796353989},
    {-0.7, -2.0739527936287038},       {-0.499999, 0.03649890878036246},
    {1.5, 0.036489973978576521},       {1.3, -0.16919088886679961},
    {1.7, 0.20854787487349392},        {1.45, -0.011316422586445888},
    {1.47, 0.0080664890113648684},     {1.2, -0.28903989659218835},
    {1.4616321449683622, -9.2412655217294275e-17},
};

TEST(Psi, RelativeDigitsNearItsZero)
{
    // Here the tolerance is purely relative. At 1.4616321449683622 the expected value is about
    // -9.2e-17, so the allowed error is about 9e-32. A sum of terms near 1 in size carries
    // rounding errors around 1e-16 and could not meet this.
    for (Ref const& r : psiNearZeroRefs)
        EXPECT_NEAR(r.value, psi(r.x), 1e-15 * std::fabs(r.value)) << "psi(" << r.x << ")";
}

TEST(Psi, SpecialValues)
{
    double const euler = 0.5772156649015329;
    EXPECT_DOUBLE_EQ(-euler, psi(1));
    EXPECT_DOUBLE_EQ(1 - euler, psi(2));
    // The constant is 2 ln 2, from psi(1/2) = -euler - 2 ln 2.
    EXPECT_DOUBLE_EQ(-euler - 1.386294361119891, psi(0.5));
    // Follows from psi(x+1) = psi(x) + 1/x at x = -0.5, where 1/x is -2.
    EXPECT_NEAR(psi(0.5) + 2, psi(-0.5), 1e-14);
    double const poles[] = {0.0, -2, -1e12, -1e300, -HUGE_VAL};
    for (double x : poles)
        EXPECT_EQ(1e308, psi(x)) << x;
    // Positive infinity gives infinity, unlike gamma, which answers 1e308 there.
    EXPECT_EQ(HUGE_VAL, psi(HUGE_VAL));
    EXPECT_TRUE(std::isnan(psi(NAN)));
    // Huge whole and half-whole arguments go through the asymptotic series.
    EXPECT_NEAR(std::log(1e300), psi(1e300), 1e-12);
    // psi(x) differs from log(x) by about 1/(2x), here roughly 1e-16, so the plain logarithm can
    // serve as the reference.
    EXPECT_NEAR(std::log(4503599627370495.5), psi(4503599627370495.5), 1e-12);
}

// The fields a to d change meaning from table to table. The comment on each table gives their
// order, which is also the argument order of the function under test.
struct FinRef {
    double a, b, c, d, mode, value;
};

// Rates are percent per period, and money paid out is negative: 1000 paid in at 5% for 10 periods
// comes back as +1628.89. Mode 1 puts each payment at the start of its period, so 1257.79 becomes
// 1257.79 * 1.05 = 1320.68. At a rate of 1e-09 the growth factor is so close to 1 that subtracting
// 1 from it directly would lose most digits.
FinRef const fvRefs[] = {  // n, rate, PV, PMT, mode
    {10.0, 5.0, -1000.0, 0.0, 0.0, 1628.8946267774414},
    {10.0, 5.0, 0.0, -100.0, 0.0, 1257.7892535548828},
    {10.0, 5.0, 0.0, -100.0, 1.0, 1320.678716232627},
    {360.0, 0.5, -100000.0, 599.54999999999995, 0.0, 0.52752383941145554},
    {12.0, 1.0, 1000.0, -88.849999999999994, 1.0, 11.283766517806684},
    {120.0, 0.01, -5000.0, -50.0, 0.0, 11096.199240000052},
    {12.0, 1e-09, -1000.0, -100.0, 0.0, 2200.000000186},
    {24.0, -2.0, 1000.0, -10.0, 0.0, -423.67050476361772},
    {7.5, 3.0, -100.0, -10.0, 1.0, 210.02897145291031},
};
FinRef const pvRefs[] = {  // n, rate, FV, PMT, mode
    {10.0, 5.0, 1628.894626777442, 0.0, 0.0, -1000.0000000000004},
    {360.0, 0.5, 0.0, -599.54999999999995, 0.0, 99999.912408924618},
    {12.0, 1.0, 0.0, -100.0, 1.0, 1136.7628248219477},
    {60.0, 0.25, 10000.0, -100.0, 0.0, -3043.4552891493437},
    {12.0, 1e-09, 1000.0, -100.0, 0.0, 200.000000042},
    {5.0, -3.0, 1000.0, 0.0, 0.0, -1164.5049224465591},
};
// With mode 1 the payment is smaller by one period's interest: 88.8488 / 1.01 = 87.9691.
FinRef const pmtRefs[] = {  // n, rate, PV, FV, mode
    {12.0, 1.0, 1000.0, 0.0, 0.0, -88.848788678341707},
    {12.0, 1.0, 1000.0, 0.0, 1.0, -87.969097701328423},
    {360.0, 0.5, 100000.0, 0.0, 0.0, -599.55052515275239},
    {120.0, 0.25, 0.0, 20000.0, 0.0, -143.12148939677904},
    {60.0, 1e-09, 5000.0, -1000.0, 0.0, -66.666666697},
    {48.0, 0.75, 20000.0, -5000.0, 1.0, -407.71775246552171},
};
FinRef const nperRefs[] = {  // rate, PMT, PV, FV, mode
    {1.0, -100.0, 1000.0, 0.0, 0.0, 10.588644459423236},
    {1.0, -100.0, 1000.0, 0.0, 1.0, 10.478145085116821},
    {0.5, -599.54999999999995, 100000.0, 0.0, 0.0, 360.00088206607626},
    {0.25, -100.0, 0.0, 20000.0, 0.0, 162.3886914308453},
    {1e-09, -100.0, 1000.0, 0.0, 0.0, 10.00000000055},
    {2.0, -50.0, -1000.0, 5000.0, 0.0, 38.486814938638341},
};

// Adds up the result, the other lump sum and, for future and present values, the total of the
// payments. For the row with 360 periods this is 0.53 + 100000 + 360 * 599.55, about 315839, so
// the tolerance is about 3.2e-8 on a result of 0.53.
double amounts(FinRef const& r)
{
    return std::fmax(1, std::fabs(r.value) + std::fabs(r.c) + std::fabs(r.a * r.d));
}

TEST(Finance, FormulasMatchReference)
{
    // Errors are measured against the size of the amounts, as a result may
    // be the small difference of large ones.
    for (FinRef const& r : fvRefs)
        EXPECT_NEAR(r.value, finance_fvex(r.a, r.b, r.c, r.d, r.mode), 1e-13 * amounts(r)) << r.a << " " << r.b;
    for (FinRef const& r : pvRefs)
        EXPECT_NEAR(r.value, finance_pvex(r.a, r.b, r.c, r.d, r.mode), 1e-13 * amounts(r)) << r.a << " " << r.b;
    for (FinRef const& r : pmtRefs)
        EXPECT_NEAR(r.value, finance_paymtex(r.a, r.b, r.c, r.d, r.mode), 1e-13 * amounts(r)) << r.a << " " << r.b;
    // A period count is not an amount of money, so its error is measured against the count itself.
    for (FinRef const& r : nperRefs)
        EXPECT_NEAR(r.value, finance_nper(r.a, r.b, r.c, r.d, r.mode), 1e-12 * std::fmax(1, std::fabs(r.value)))
            << r.a << " " << r.b;
}

TEST(Finance, EdgeCases)
{
    EXPECT_NEAR(1000 * std::pow(1.05, 10), finance_fvex(10, 5, -1000, 0, 0), 1e-9);
    EXPECT_NEAR(1.05 * finance_fvex(10, 5, 0, -100, 0), finance_fvex(10, 5, 0, -100, 1), 1e-9);
    // The count found is fed back as n, and the balance after that many periods must be 0. This
    // ties finance_nper to finance_fvex without a reference value.
    double n = finance_nper(1, -100, 1000, 0, 0);
    EXPECT_GT(n, 10.5);
    EXPECT_NEAR(0.0, finance_fvex(n, 1, 1000, -100, 0), 1e-9);
    // A payment found for a loan gives back the period count and the rate.
    double pmt = finance_paymtex(12, 1, 1000, 0, 0);
    EXPECT_NEAR(-1000 * 0.01 / (1 - std::pow(1.01, -12)), pmt, 1e-10);
    EXPECT_NEAR(12.0, finance_nper(1, pmt, 1000, 0, 0), 1e-10);
    // finance_rate answers in percent per year, taking a period as a month: 1% per period comes
    // back as 12.
    EXPECT_NEAR(12.0, finance_rate(12, pmt, 1000, 0, 0), 1e-12);
    // A payment below the interest never repays the loan.
    EXPECT_TRUE(std::isnan(finance_nper(1, -5, 1000, 0, 0)));
}

// At a rate of exactly 0 the formulas give their limits.
TEST(Finance, ZeroRateLimits)
{
    // Without interest the future value is just minus the sum of what was paid: -(1000 - 600) =
    // -400. Mode 1 gives the same, as paying earlier earns nothing.
    EXPECT_DOUBLE_EQ(-(1000 + 12 * -50.0), finance_fvex(12, 0, 1000, -50, 0));
    EXPECT_DOUBLE_EQ(-(1000 + 12 * -50.0), finance_fvex(12, 0, 1000, -50, 1));
    EXPECT_DOUBLE_EQ(-(500 + 12 * -50.0), finance_pvex(12, 0, 500, -50, 1));
    EXPECT_DOUBLE_EQ(-(1200 + 300.0) / 12, finance_paymtex(12, 0, 1200, 300, 0));
    EXPECT_DOUBLE_EQ(12.0, finance_nper(0, -100, 1500, -300, 0));
    // The gradient changes the payment by -5 each period, which adds -5 * (0 + 1 + ... + 9) =
    // -225. With -1000 at the start and -1000 in payments the result is 2225. The deferral of 2
    // has no effect, as waiting earns nothing at a rate of 0.
    EXPECT_DOUBLE_EQ(-(-1000 + 10 * -100.0 + -5.0 * 10 * 9 / 2), fin_fv(10, 0, -1000, -100, 0, 2, -5));
    EXPECT_DOUBLE_EQ(-(10 * -100.0 + -5.0 * 10 * 9 / 2) - 500, fin_pv(10, 0, 500, -100, 0, 2, -5));
    EXPECT_DOUBLE_EQ((-500 - 1000 - -5.0 * 10 * 9 / 2) / 10, fin_pmt(10, 0, 1000, 500, 0, 2, -5));
}

// The expected rate is percent per year, 12 times the rate per period. Turning 100 into 250 in one
// period is 150%, so that row expects 1800.
struct RateRef {
    double n, pmt, pv, fv, mode, yearly;
};

// Twelve payments of 80 return only 960 of the 1000 lent, so the rate is negative. The row with
// 1199.99 is nearly balanced by 12 * 100 = 1200 and tests a rate just above 0, where the usual
// formulas cancel.
RateRef const rateRefs[] = {
    {12.0, -100.0, 1000.0, 0.0, 0.0, 35.074248922960433},
    {12.0, -100.0, 1000.0, 0.0, 1.0, 42.037836434732331},
    {120.0, -100.0, 0.0, 20000.0, 0.0, 9.5809238172397289},
    {60.0, -200.0, -5000.0, 20000.0, 0.0, 4.9729653473915557},
    {10.0, 0.0, -1000.0, 2000.0, 0.0, 86.128155043551797},
    {12.0, -80.0, 1000.0, 0.0, 0.0, -7.4701280901438886},
    {36.0, -250.0, 10000.0, -2000.0, 0.0, 5.3608148376506359},
    {360.0, -599.54999999999995, 100000.0, 0.0, 0.0, 5.9999918317430597},
    {10.5, -100.0, 1000.0, 0.0, 0.0, 10.295539362703886},
    {12.0, -1000.0, 1000.0, 0.0, 0.0, 1199.706601124781},
    {12.0, -100.0, 1199.99, 0.0, 0.0, 0.0015384707429967694},
    {12.0, -88.848788638000002, 1000.0, 0.0, 0.0, 11.999999913764567},
    {24.0, 50.0, -1000.0, 0.0, 0.0, 18.157012682772022},
    {1.0, 0.0, -100.0, 250.0, 0.0, 1800.0},
    {600.0, -10.0, 1000.0, 0.0, 0.0, 11.968879404015428},
    {60.0, -100.0, -1000.0, 10000.0, 1.0, 11.793545631208586},
};

TEST(FinanceRate, MatchesReference)
{
    for (RateRef const& r : rateRefs) {
        double rate = finance_rate(r.n, r.pmt, r.pv, r.fv, r.mode);
        EXPECT_NEAR(r.yearly, rate, 1e-12 * std::fmax(1, std::fabs(r.yearly)))
            << r.n << " " << r.pmt << " " << r.pv << " " << r.fv << " " << r.mode;
        EXPECT_EQ(r.yearly < 0, rate < 0);
    }
}

TEST(FinanceRate, ExactZeroRate)
{
    // The payments add up to exactly the loan, so the answer must be 0 itself and not the small
    // remainder of an iteration.
    EXPECT_EQ(0.0, finance_rate(12, -100, 1200, 0, 0));
    EXPECT_EQ(0.0, finance_rate(10, 0, -1000, 1000, 0));
}

TEST(FinanceRate, NoSolutionIsNaN)
{
    struct Case {
        double n, pmt, pv, fv, mode;
    };
    Case const cases[] = {
        {12, 100, 1000, 0, 0},      // only money received
        {12, -100, -1000, -50, 1},  // only money paid
        {10, 0, 1000, 500, 0},      // two receipts
        {10, 0, -1000, 0, 0},       // a deposit that comes to nothing
    };
    for (Case const& c : cases)
        EXPECT_TRUE(std::isnan(finance_rate(c.n, c.pmt, c.pv, c.fv, c.mode))) << c.pmt << " " << c.pv << " " << c.fv;
    // With no money moving at all any rate would fit, so none is given. The lines after this one
    // cover a period count that is zero, negative or NaN, and an infinite amount.
    EXPECT_TRUE(std::isnan(finance_rate(12, 0, 0, 0, 0)));
    EXPECT_TRUE(std::isnan(finance_rate(0, -100, 1000, 0, 0)));
    EXPECT_TRUE(std::isnan(finance_rate(-12, -100, 1000, 0, 0)));
    EXPECT_TRUE(std::isnan(finance_rate(NAN, -100, 1000, 0, 0)));
    EXPECT_TRUE(std::isnan(finance_rate(12, -100, HUGE_VAL, 0, 0)));
}

// Of two rates that both solve the equation, the one nearer 1% a year.
TEST(FinanceRate, TwoSolutions)
{
    // 5 payments of 300 received for 1000 paid now and 400 at the end: the
    // equation holds at 51.77% and at -896.76% a year.
    EXPECT_NEAR(51.765160621737668, finance_rate(5, 300, -1000, -400, 0), 1e-11);
}

// The amounts x and y are, in order, the two money arguments of the call.
struct FinExRef {
    double n, rate, x, y, mode, d, g, value;
};

FinExRef const finFvRefs[] = {  // n, rate, PV, PMT, mode, deferral, gradient
    {10, 5.0, -1000.0, -100.0, 0, 0, 0.0, 2886.6838803323242},
    {10, 5.0, -1000.0, -100.0, 0, 2, -10.0, 3569.2240866867776},
    {24, 0.5, 5000.0, -100.0, 0, 0, -5.0, -1660.6481158407756},
    {12, 1.0, -1000.0, -100.0, 1, 0, 0.0, 2407.7578344648639},
    {36, 0.75, 0.0, -50.0, 0, 3, 2.5, 340.06376537539568},
};

TEST(FinanceExtended, FutureValueMatchesReference)
{
    for (FinExRef const& r : finFvRefs)
        EXPECT_NEAR(r.value, fin_fv(r.n, r.rate, r.x, r.y, r.mode, r.d, r.g), 1e-11 * std::fabs(r.value))
            << r.n << " " << r.rate << " " << r.mode;
}

// There is no mode column: the test passes 0 for it.
struct FinEx2Ref {
    double n, rate, x, y, d, g, value;
};

FinEx2Ref const finPvRefs[] = {  // n, rate, FV, PMT, deferral, gradient
    {10, 5.0, 2000.0, -100.0, 2, -10.0, -126.19731102729591},
    {24, 0.5, 1000.0, -100.0, 0, -5.0, 2639.5111216637749},
    {36, 0.75, 5000.0, -50.0, 3, 2.5, -3481.9524516356414},
};
FinEx2Ref const finPmtRefs[] = {  // n, rate, PV, FV, deferral, gradient
    {10, 5.0, 1000.0, 0.0, 2, -10.0, -101.7879438303294},
    {24, 0.5, -5000.0, 10000.0, 0, -5.0, -115.29769732995024},
    {36, 0.75, 20000.0, 0.0, 3, 2.5, -692.14866671780376},
};

TEST(FinanceExtended, PresentValueAndPaymentMatchReference)
{
    // A purely relative tolerance works here because none of the expected values is close to 0.
    for (FinEx2Ref const& r : finPvRefs)
        EXPECT_NEAR(r.value, fin_pv(r.n, r.rate, r.x, r.y, 0, r.d, r.g), 1e-11 * std::fabs(r.value)) << r.n;
    for (FinEx2Ref const& r : finPmtRefs)
        EXPECT_NEAR(r.value, fin_pmt(r.n, r.rate, r.x, r.y, 0, r.d, r.g), 1e-11 * std::fabs(r.value)) << r.n;
}

// Without deferral and gradient the three agree with the plain formulas.
TEST(FinanceExtended, AgreeWithPlainFormulas)
{
    EXPECT_NEAR(finance_fvex(24, 0.5, 5000, -100, 0), fin_fv(24, 0.5, 5000, -100, 0, 0, 0), 1e-9);
    EXPECT_NEAR(finance_fvex(24, 0.5, 5000, -100, 1), fin_fv(24, 0.5, 5000, -100, 1, 0, 0), 1e-9);
    EXPECT_NEAR(finance_pvex(24, 0.5, 3000, -100, 0), fin_pv(24, 0.5, 3000, -100, 0, 0, 0), 1e-9);
    EXPECT_NEAR(finance_paymtex(24, 0.5, 5000, -300, 0), fin_pmt(24, 0.5, 5000, -300, 0, 0, 0), 1e-9);
}

TEST(Dround, RoundsHalfAwayFromZero)
{
    struct Case {
        double x;
        int d;
        double expected;
    };
    // A negative count of decimals acts like 0, so 17.6 to -1 gives 18 and not 20. Values from
    // 2^52 up have no fraction and must come back unchanged: scaling 1e300 by 10^10 would
    // overflow. The same care is needed for 400 decimals, as 10^400 is not a double.
    Case const cases[] = {
        {2.5, 0, 3},      {-2.5, 0, -3},   {1.24, 1, 1.2},   {1.25, 1, 1.3},     {17.6, -1, 18},
        {-1.25, 1, -1.3}, {2.4999, 0, 2},  {0.125, 2, 0.13}, {123.456, 2, 123.46}, {-0.4, 0, 0},
        {1e300, 10, 1e300}, {-1e300, 10, -1e300}, {4503599627370497.0, 3, 4503599627370497.0},
        {0.5, 400, 0.5}, {1e-320, 330, 1e-320}, {3.14159, 2147483647, 3.14159}, {2.5, -2147483647, 3},
    };
    for (Case const& c : cases)
        EXPECT_DOUBLE_EQ(c.expected, dround(c.x, c.d)) << c.x << " to " << c.d;
    EXPECT_TRUE(std::isnan(dround(NAN, 2)));
    EXPECT_EQ(HUGE_VAL, dround(HUGE_VAL, 2));
    EXPECT_EQ(-HUGE_VAL, dround(-HUGE_VAL, 0));
}

TEST(DigitTexts, BinaryAndOctal)
{
    EXPECT_STREQ("101", bin2str(5).c_str());
    EXPECT_STREQ("0", bin2str(0).c_str());
    EXPECT_STREQ("1", bin2str(1).c_str());
    EXPECT_STREQ("10", oct2str(8).c_str());
    EXPECT_STREQ("100", oct2str(64).c_str());
    EXPECT_STREQ("0", oct2str(0).c_str());
    // 31 one bits make ten octal digits of 7 and a leading 1. With all 32 bits in use the leading
    // digit holds two bits and can reach 3, as for -5 below.
    EXPECT_STREQ("17777777777", oct2str(2147483647).c_str());
    // Negative values show their 32-bit pattern.
    EXPECT_STREQ("11111111111111111111111111111011", bin2str(-5).c_str());
    EXPECT_STREQ("37777777773", oct2str(-5).c_str());
    EXPECT_STREQ("10000000000000000000000000000000", bin2str(INT32_MIN).c_str());
    EXPECT_STREQ("20000000000", oct2str(INT32_MIN).c_str());
}

// The based readers (which wrap in 32 bits) read every digit text back.
TEST(DigitTexts, ReadBackByBasedReaders)
{
    // The writers give bare digits, so the "#b" or "#o" prefix is added before reading. The text
    // of -5 stands for 4294967291, which wraps back to -5.
    int const values[] = {0, 1, 5, 64, 2147483647, -1, -5, -123456789, INT32_MIN};
    for (int v : values) {
        EXPECT_EQ(v, BinStrToInt(XString("#b") + bin2str(v))) << v;
        EXPECT_EQ(v, OctStrToInt(XString("#o") + oct2str(v))) << v;
    }
}

TEST(Primes, Table)
{
    EXPECT_EQ(110, kPrimesTable[0]);
    EXPECT_EQ(1, kPrimesTable[4096]);
    // Counting the set bits checks the whole table at once, where the lookups test single numbers.
    int bits = 0;
    for (unsigned char b : kPrimesTable)
        for (int k = 0; k < 8; ++k)
            bits += (b >> k) & 1;
    EXPECT_EQ(6542, bits);  // the odd primes up to 65537
    // The argument 0 is a query and not a number to test: it returns the largest number the table
    // covers.
    EXPECT_EQ(65537, primes_table_check(0));
    EXPECT_EQ(1, primes_table_check(2));
    EXPECT_EQ(1, primes_table_check(65537));
    // 65539 is prime, so a 0 for a number past the limit does not mean composite. Callers have to
    // compare with primes_table_check(0) first, or test such numbers in another way.
    EXPECT_EQ(0, primes_table_check(65539));  // beyond the table
    EXPECT_EQ(0, primes_table_check(1));
    EXPECT_EQ(0, primes_table_check(9));
    EXPECT_EQ(0, primes_table_check(65536));
}

TEST(Primes, IsPrimeNumber)
{
    // 2147483647 is the largest int, so a trial division that compares p * p with n in int could
    // overflow here.
    int const primes[] = {2, 3, 97, 65521, 65537, 65539, 1000003, 2147483629, 2147483647, 46337};
    for (int n : primes)
        EXPECT_TRUE(isprimenumber(n)) << n;
    // 46337 * 46337 is 2147117569 and still fits an int. Its only prime factor is its square root,
    // so a search that stops one divisor early would call it prime.
    int const others[] = {1, 0, -7, -2, 9, 65535, 65541, 46337 * 46337, 2147483645, 2147483646, INT32_MIN,
                          65537 * 3, 32749 * 65521};
    for (int n : others)
        EXPECT_FALSE(isprimenumber(n)) << n;
}

// Counting primes by the function agrees with a sieve over a range past the table.
TEST(Primes, AgreesWithSieve)
{
    // The range starts below 65537 and ends well above it, so it crosses the point where the table
    // stops.
    int const lo = 60000, hi = 200000;
    std::vector<bool> composite(hi + 1, false);
    for (int p = 2; p * p <= hi; ++p)
        if (!composite[p])
            for (int q = p * p; q <= hi; q += p)
                composite[q] = true;
    // ASSERT stops at the first mismatch, as a broken function could otherwise report up to 140001
    // of them.
    for (int n = lo; n <= hi; ++n)
        ASSERT_EQ(!composite[n], isprimenumber(n)) << n;
}

TEST(Logn, LogarithmToBase)
{
    EXPECT_DOUBLE_EQ(3.0, logn(8, 2));
    EXPECT_DOUBLE_EQ(2.0, logn(100, 10));
    EXPECT_DOUBLE_EQ(-1.0, logn(0.5, 2));
    // Library functions do not reset errno to 0, so it is cleared to be sure that EDOM comes from
    // this call.
    errno = 0;
    // The logarithm of base 1 is 0 and cannot be divided by, so the result is 0 with errno set.
    EXPECT_EQ(0.0, logn(5, 1));
    EXPECT_EQ(EDOM, errno);
    EXPECT_TRUE(std::isnan(logn(-1, 10)));
    EXPECT_EQ(-HUGE_VAL, logn(0, 10));
}

}  // namespace
