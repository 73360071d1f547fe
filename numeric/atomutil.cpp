#include "numeric/atomutil.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cstring>
#include <string>
#include <vector>

#include "core/platform.h"

// ---------------------------------------------------------------------------
// Number literals. Every test works on the text in place, as a range [b, e),
// so a text of any length is classified and read whole.

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
bool isExpMark(char c) { return c == 'E' || c == 'e'; }

char const* textEnd(char const* s) { return s + std::strlen(s); }

// Digits, with an optional sign in front; a lone sign passes.
bool numericRange(char const* b, char const* e)
{
    if (b == e)
        return false;
    for (char const* p = b; p != e; ++p)
        if (!isDigit(*p) && !(p == b && (*p == '-' || *p == '+')))
            return false;
    return true;
}

// Digits with one optional '.' anywhere and an optional leading '-'.
bool doubleRange(char const* b, char const* e)
{
    if (b == e)
        return false;
    bool point = false;
    for (char const* p = b; p != e; ++p) {
        if (isDigit(*p))
            continue;
        if (*p == '.' && !point)
            point = true;
        else if (!(p == b && *p == '-'))
            return false;
    }
    return true;
}

char const* findChar(char const* b, char const* e, char c)
{
    for (char const* p = b; p != e; ++p)
        if (*p == c)
            return p;
    return e;
}

char const* findExpMark(char const* b, char const* e)
{
    for (char const* p = b; p != e; ++p)
        if (isExpMark(*p))
            return p;
    return e;
}

// Mantissa and exponent around the first 'E'/'e', which must have text on both sides.
bool exponentRange(char const* b, char const* e)
{
    char const* m = findExpMark(b, e);
    if (m == e || m == b || m + 1 == e)
        return false;
    return doubleRange(b, m) && numericRange(m + 1, e);
}

bool realRange(char const* b, char const* e) { return doubleRange(b, e) || exponentRange(b, e); }

bool prefixedDigits(char const* s, char lower, bool (*digit)(char))
{
    if (!s || std::strlen(s) < 3 || s[0] != '#' || (s[1] != lower && s[1] != lower - 'a' + 'A'))
        return false;
    for (char const* p = s + 2; *p; ++p)
        if (!digit(*p))
            return false;
    return true;
}

bool isOctDigit(char c) { return c >= '0' && c <= '7'; }
bool isBinDigit(char c) { return c == '0' || c == '1'; }

// The text without blanks (spaces) at both ends; false when nothing is left.
bool trimmedRange(char const* s, char const*& b, char const*& e)
{
    if (!s)
        return false;
    b = s;
    e = textEnd(s);
    while (b != e && *b == ' ')
        ++b;
    while (e != b && e[-1] == ' ')
        --e;
    return b != e;
}

// Digits up to the first other character; '-' in front negates, '.' starts the fraction.
double readPlain(char const* b, char const* e)
{
    double whole = 0, fraction = 0, sign = 1;
    char const* p = b;
    for (; p != e; ++p) {
        if (isDigit(*p))
            whole = whole * 10 + (*p - '0');
        else if (p == b && *p == '-')
            sign = -1;
        else
            break;
    }
    if (p != e && *p == '.') {
        double divisor = 10;
        for (++p; p != e && isDigit(*p); ++p) {
            fraction += (*p - '0') / divisor;
            divisor *= 10;
        }
    }
    return (whole + fraction) * sign;
}

// A signed decimal exponent; beyond any double's range it saturates.
double readExponent(char const* b, char const* e)
{
    double sign = 1;
    if (b != e && (*b == '-' || *b == '+')) {
        sign = *b == '-' ? -1 : 1;
        ++b;
    }
    long value = 0;
    for (; b != e; ++b)
        if (value < 100000)
            value = value * 10 + (*b - '0');
    return sign * static_cast<double>(value);
}

bool hasNonZeroDigit(char const* b, char const* e)
{
    for (; b != e; ++b)
        if (*b >= '1' && *b <= '9')
            return true;
    return false;
}

}  // namespace

bool isnumericstr(char const* s) { return s && numericRange(s, textEnd(s)); }
bool ishexstr(char const* s) { return prefixedDigits(s, 'h', isHexDigit); }
bool isoctstr(char const* s) { return prefixedDigits(s, 'o', isOctDigit); }
bool isbinstr(char const* s) { return prefixedDigits(s, 'b', isBinDigit); }
bool isintstr(char const* s) { return isnumericstr(s) || ishexstr(s) || isoctstr(s) || isbinstr(s); }
bool isdoublestr(char const* s) { return s && doubleRange(s, textEnd(s)); }
bool isexponentstr(char const* s) { return s && exponentRange(s, textEnd(s)); }
bool isrealstr(char const* s) { return isdoublestr(s) || isexponentstr(s); }

bool iscomplexstr(char const* s)
{
    if (!s)
        return false;
    char const* e = textEnd(s);
    if (e - s <= 4 || s[0] != '(' || e[-1] != ')')
        return false;
    char const* sep = findChar(s, e, ';');
    if (sep == e)
        sep = findChar(s, e, ',');
    if (sep == e || sep == s || sep >= e - 1)
        return false;
    char const* imagEnd = e - 1;
    if (imagEnd[-1] == 'i' && imagEnd - 1 > sep)
        --imagEnd;
    return realRange(s + 1, sep) && realRange(sep + 1, imagEnd);
}

bool isstringstr(char const* s)
{
    size_t n = s ? std::strlen(s) : 0;
    return n > 0 && s[0] == '"' && s[n - 1] == '"';
}

bool isexprstr(char const* s)
{
    size_t n = s ? std::strlen(s) : 0;
    return n > 0 && s[0] == '\'' && s[n - 1] == '\'';
}

bool issymbolstr(char const* s)
{
    if (!s)
        return false;
    for (; *s; ++s)
        if (!isLetter(*s))
            return false;
    return true;
}

bool isvectorstr(char const* s)
{
    size_t n = s ? std::strlen(s) : 0;
    return n > 2 && s[0] == '[' && s[1] != '[' && s[n - 1] == ']' && s[n - 2] != ']';
}

bool ismatrixstr(char const* s)
{
    size_t n = s ? std::strlen(s) : 0;
    return n > 4 && s[0] == '[' && s[1] == '[' && s[n - 2] == ']' && s[n - 1] == ']';
}

bool ismeasurestr(char const* s)
{
    if (!s)
        return false;
    char const* e = textEnd(s);
    char const* u = findChar(s, e, '_');
    if (e - s <= 1 || u == e || u + 1 == e)
        return false;
    return u == s || realRange(s, u);
}

double StrToDouble(char const* s)
{
    char const *b, *e;
    return trimmedRange(s, b, e) ? readPlain(b, e) : 0;
}

double StrEToDouble(char const* s)
{
    char const *b, *e;
    if (!trimmedRange(s, b, e) || !exponentRange(b, e))
        return 0;
    char const* m = findExpMark(b, e);
    double mantissa = readPlain(b, m);
    double n = readExponent(m + 1, e);
    if (std::isinf(mantissa) || (mantissa == 0 && hasNonZeroDigit(b, m)))
        return scaledDecimal(b, m, n);  // inf times 0 would give NaN
    if (mantissa == 0)
        return mantissa;  // 0 times any power of ten, even one that overflows
    return mantissa * powerOfTen(static_cast<int>(n));
}

// ---------------------------------------------------------------------------
// Gamma and digamma.

namespace {

double const kPole = 1e308;
// Above this argument Gamma exceeds the largest double.
double const kGammaOverflow = 171.62437695630272;
double const kPi = 3.141592653589793;
double const kEuler = 0.5772156649015329;
double const kTwoLn2 = 1.386294361119891;

// 1/Gamma(z) from its Taylor series, for |z| <= 1.
double inverseGammaSeries(double z)
{
    static double const c[25] = {
        1.0, 0.5772156649015329, -0.6558780715202538, -0.0420026350340952, 0.1665386113822915,
        -0.0421977345555443, -0.009621971527877, 0.007218943246663, -0.0011651675918591,
        -0.0002152416741149, 0.0001280502823882, -2.01348547807e-05, -1.2504934821e-06,
        1.133027232e-06, -2.056338417e-07, 6.116095e-09, 5.0020075e-09, -1.1812746e-09,
        1.043427e-10, 7.7823e-12, -3.6968e-12, 5.1e-13, -2.06e-14, -5.4e-15, 1.4e-15};
    double s = c[24];
    for (int k = 23; k >= 0; --k)
        s = s * z + c[k];
    return s * z;
}

// sin(pi x) and cos(pi x) with the argument reduced exactly first, so that
// they stay accurate near the zeros and for large x.
double sinPi(double x)
{
    double r = std::fmod(x, 2.0);
    if (r > 1)
        r -= 2;
    else if (r < -1)
        r += 2;
    if (r > 0.5)
        r = 1 - r;
    else if (r < -0.5)
        r = -1 - r;
    return std::sin(kPi * r);
}

double cosPi(double x)
{
    double r = std::fabs(std::fmod(x, 2.0));
    if (r > 1)
        r = 2 - r;
    return r <= 0.25 ? std::cos(kPi * r) : std::sin(kPi * (0.5 - r));
}

bool isWhole(double x) { return x == std::trunc(x); }

// Beyond this the harmonic sums of psi give way to the asymptotic series.
double const kPsiSumLimit = 10;

// Taylor coefficients of psi about its positive zero and its first four
// negative ones (see psi_zero_series).
double const kPsiPositiveZeroSeries[28] = {
    0.9676722454476212, -0.4427631689835921, 0.258499760955651,
    -0.16394270544240652, 0.10782405069126237, -0.07219956125645471,
    0.04880428816414311, -0.03316112647484736, 0.022597648232218104,
    -0.01542476590494896, 0.010538791616612175, -0.007204534386356869,
    0.004926781395729853, -0.003369801655439328, 0.002305126326734928,
    -0.0015769367714301972, 0.0010788252019162967, -0.0007380709389960052,
    0.000504953265834602, -0.0003454680251063077, 0.00023635601564027053,
    -0.00016170622091974803, 0.0001106337276874741, -7.569179582195066e-05,
    5.178575795222081e-05, -3.5430070947659604e-05, 2.424006611860132e-05,
    -1.6584242271854135e-05};

double const kPsiNegativeZeroSeries[4][18] = {
    {8.939798558792134, -0.8093454625306507, 32.258572064915505, -2.761011648790828, 128.27342343090902, -14.70672173553036, 513.2704629562862, -75.37700066344631, 2055.5357119463315, -368.5783503832191, 8234.667099203069, -1743.364608867363, 32997.785655255044, -8051.818155363498, 132262.95480834588, -36529.94596948565, 530280.3912420176, -163451.79342700253},
    {9.941513615924176, -7.802593974782628, 39.911910808498966, -54.82093287162743, 194.4376179574295, -340.5781696501909, 998.8875783432551, -1992.4996040262852, 5280.90721723033, -11319.594764761363, 28392.778384038458, -63341.621003608976, 154145.9448243582, -351599.7910103957, 841503.4207747859, -1943181.342358103, 4608154.024613989, -10713767.831316479},
    {10.84832879920919, -12.770725694247192, 51.217352382808855, -100.2036323192089, 306.843080795829, -706.7052450573435, 1948.0852652620983, -4786.785969940508, 12652.372604354454, -31919.2289457462, 82949.8731907648, -211523.43319593722, 545930.3505014677, -1398224.70739006, 3598689.520560963, -9233265.531308448, 23737270.807886213, -60947395.49249487},
    {11.650939359651861, -16.938337607821335, 63.16205964241572, -145.45199182008608, 440.37818718162464, -1141.3233980389668, 3232.6440925841607, -8700.78423006634, 24112.90022627927, -65712.73440774584, 180814.05819229368, -494780.80672965344, 1358226.093813731, -3721686.383217015, 10208497.556997271, -27984853.560869675, 76742154.734458, -210406414.22026286},
};

// psi(zero + t) from the series of that zero.
double psiNearZero(PsiZeroSeries const& z, double t)
{
    double s = z.c[z.terms - 1];
    for (int k = z.terms - 2; k >= 0; --k)
        s = s * t + z.c[k];
    return s * t;
}

}  // namespace

PsiZeroSeries const psi_zero_series[5] = {
    {1.4616321449683622, 9.549995429965697e-17, 0.35, 28, kPsiPositiveZeroSeries},
    {-0.5040830082644554, -8.15428206243813e-18, 0.03, 18, kPsiNegativeZeroSeries[0]},
    {-1.5734984731623904, -1.574185691077347e-17, 0.03, 18, kPsiNegativeZeroSeries[1]},
    {-2.6107208684441447, 9.881960746978353e-17, 0.03, 18, kPsiNegativeZeroSeries[2]},
    {-3.635293366436901, 5.454396163173039e-17, 0.03, 18, kPsiNegativeZeroSeries[3]},
};

double gamma(double x) noexcept
{
    if (x > kGammaOverflow)
        return kPole;
    if (isWhole(x)) {
        if (x <= 0)
            return kPole;
        double product = 1;
        for (double k = 2; k < x; ++k)
            product *= k;
        return product;
    }
    double a = std::fabs(x);
    // Near the pole at -1 the series cancels; Gamma(x + 1) / x does not
    // (x + 1 is exact there).
    if (x < -0.5 && x > -1)
        return 1 / inverseGammaSeries(x + 1) / x;
    if (a <= 1)
        return 1 / inverseGammaSeries(x);
    double m = std::floor(a);
    double z = a - m;
    if (x > 0 || a <= 171) {
        double r = 1;
        for (double k = 1; k <= m; ++k)
            r *= a - k;
        double g = 1 / inverseGammaSeries(z) * r;
        if (x > 0)
            return std::isfinite(g) ? g : kPole;
        return -kPi / (x * sinPi(x)) / g;
    }
    // x below -171: Gamma(|x|) overflows, so divide the reflection by its
    // factors one by one; beyond -200 the result is below the smallest double.
    if (a > 200)
        return std::copysign(0.0, sinPi(x));
    double t = -kPi / (x * sinPi(x)) * inverseGammaSeries(z);
    for (double k = 1; k <= m; ++k)
        t /= a - k;
    return t;
}

double psi(double x)
{
    if (isWhole(x) && x <= 0)
        return kPole;
    double xa = std::fabs(x);
    // Near the zeros of psi, and for x < 0 where 1 - x lies near the positive
    // one (around -0.5): psi(x) = psi(1 - x) - pi cot(pi x). Close to a zero
    // both differences are exact.
    for (PsiZeroSeries const& z : psi_zero_series)
        if (std::fabs(x - z.hi) <= z.reach)  // x - z.hi is exact
            return psiNearZero(z, (x - z.hi) - z.lo);
    PsiZeroSeries const& p = psi_zero_series[0];
    if (x < 0 && std::fabs(xa + (1 - p.hi)) <= p.reach)
        return psiNearZero(p, (xa + (1 - p.hi)) - p.lo) - kPi * cosPi(x) / sinPi(x);
    double result;
    if (isWhole(xa) && xa <= kPsiSumLimit) {
        double s = 0;
        for (double k = 1; k < xa; ++k)
            s += 1 / k;
        result = s - kEuler;
    } else if (isWhole(xa + 0.5) && xa <= kPsiSumLimit) {
        double n = std::trunc(xa - 0.5);
        double s = 0;
        for (double k = 1; k <= n; ++k)
            s += 1 / (2 * k - 1);
        result = 2 * s - kEuler - kTwoLn2;
    } else {
        static double const a[8] = {-0.08333333333333, 0.008333333333333333, -0.003968253968253968,
                                    0.004166666666666667, -0.007575757575757576, 0.021092796092796094,
                                    -0.08333333333333333, 0.4432598039215686};
        double s = 0;
        if (xa < 10) {
            double n = 10 - std::trunc(xa);
            for (double k = 0; k < n; ++k)
                s += 1 / (xa + k);
            xa += n;
        }
        double t = 1 / (xa * xa);
        double series = a[7];
        for (int k = 6; k >= 0; --k)
            series = a[k] + t * series;
        result = std::log(xa) - 0.5 / xa + t * series - s;
    }
    if (x < 0)
        result = result - kPi * cosPi(x) / sinPi(x) - 1 / x;
    return result;
}

// ---------------------------------------------------------------------------
// Finance formulas: PV (1 + r)^n + (1 + r mode) PMT ((1 + r)^n - 1) / r + FV = 0.

namespace {

// (1 + r)^n and ((1 + r)^n - 1) / r, the latter n at r = 0; through log1p
// and expm1 so that small rates lose nothing.
struct Growth {
    double power;
    double annuity;
};

Growth growth(double n, double r)
{
    if (r == 0)
        return {1.0, n};
    if (r > -1) {
        double l = n * std::log1p(r);
        return {std::exp(l), std::expm1(l) / r};
    }
    double g = std::pow(1 + r, n);
    return {g, (g - 1) / r};
}

// ((1 + r)^n - 1 - n r) / r^2, the gradient's share; n (n - 1) / 2 at r = 0.
double gradientFactor(double n, double r)
{
    if (r == 0)
        return n * (n - 1) / 2;
    return (growth(n, r).annuity - n) / r;
}

// The equation at t = ln(1 + i), scaled by a positive factor that keeps it
// finite for every t: divided by (1 + i)^n above 0. Where every term is below
// the smallest double its sign is unknown: NaN, so that no root is seen there.
struct TvmEquation {
    double n, pmt, pv, fv, mode;

    double at(double t) const
    {
        if (t == 0)
            return pv + n * pmt + fv;
        double i = std::expm1(t);
        double k = 1 + i * mode;
        double a, b, c;
        if (t > 0) {
            a = pv;
            b = pmt * (k * (-std::expm1(-n * t) / i));
            c = fv * std::exp(-n * t);
        } else {
            a = pv * std::exp(n * t);
            b = pmt * (k * (std::expm1(n * t) / i));
            c = fv;
        }
        if (a == 0 && b == 0 && c == 0)
            return NAN;
        return a + b + c;
    }
};

int signOf(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Bisection of a sign change between a and b down to adjacent doubles.
double bisect(TvmEquation const& f, double a, double fa, double b, double fb)
{
    for (int k = 0; k < 2200; ++k) {
        double m = a + (b - a) / 2;
        if (m == a || m == b)
            break;
        double fm = f.at(m);
        if (fm == 0)
            return m;
        if (std::isnan(fm))
            break;
        if (signOf(fm) == signOf(fa)) {
            a = m;
            fa = fm;
        } else {
            b = m;
            fb = fm;
        }
    }
    return std::fabs(fa) <= std::fabs(fb) ? a : b;
}

// Golden-section search of [a, b] for a point where the equation, of sign s
// at both ends, reaches 0 or the other sign; NaN when it does not.
double findDip(TvmEquation const& f, double a, double b, int s)
{
    double const ratio = 0.6180339887498949;
    double c = b - ratio * (b - a), d = a + ratio * (b - a);
    double fc = s * f.at(c), fd = s * f.at(d);
    for (int k = 0; k < 200 && fc > 0 && fd > 0; ++k) {
        if (fc < fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - ratio * (b - a);
            fc = s * f.at(c);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + ratio * (b - a);
            fd = s * f.at(d);
        }
        if (!(a < c && c < d && d < b))
            break;
    }
    if (fc <= 0)
        return c;
    if (fd <= 0)
        return d;
    return NAN;
}

struct Sample {
    double t, h;
};

// Every root of the equation in t from -700 to 700 (rates from -100% up to
// about 1e304 a period). The grid is dense near 0; a root pair inside one
// grid cell is caught where |h| has a local minimum.
std::vector<double> tvmRoots(TvmEquation const& f)
{
    double const scale = 1e-4, step = 0.01, reach = std::asinh(700 / scale);
    int const half = static_cast<int>(reach / step) + 1;
    std::vector<Sample> grid;
    grid.reserve(2 * half + 1);
    for (int j = -half; j <= half; ++j) {
        double t = j == 0 ? 0.0 : scale * std::sinh(j * step);
        grid.push_back({t, f.at(t)});
    }
    std::vector<double> roots;
    std::vector<size_t> dips;
    for (size_t j = 0; j < grid.size(); ++j) {
        Sample const& p = grid[j];
        if (p.h == 0) {
            roots.push_back(p.t);
            continue;
        }
        if (j == 0 || std::isnan(p.h) || std::isnan(grid[j - 1].h))
            continue;
        Sample const& q = grid[j - 1];
        if (q.h != 0 && signOf(q.h) != signOf(p.h))
            roots.push_back(bisect(f, q.t, q.h, p.t, p.h));
        else if (j + 1 < grid.size() && signOf(q.h) == signOf(p.h) && signOf(grid[j + 1].h) == signOf(p.h) &&
                 std::fabs(p.h) < std::fabs(q.h) && std::fabs(p.h) < std::fabs(grid[j + 1].h))
            dips.push_back(j);
    }
    std::sort(dips.begin(), dips.end(),
              [&grid](size_t x, size_t y) { return std::fabs(grid[x].h) < std::fabs(grid[y].h); });
    if (dips.size() > 8)
        dips.resize(8);
    for (size_t j : dips) {
        Sample const& lo = grid[j - 1];
        Sample const& hi = grid[j + 1];
        int s = signOf(grid[j].h);
        double m = findDip(f, lo.t, hi.t, s);
        if (std::isnan(m))
            continue;
        double fm = f.at(m);
        if (fm == 0) {
            roots.push_back(m);
            continue;
        }
        roots.push_back(bisect(f, lo.t, lo.h, m, fm));
        roots.push_back(bisect(f, m, fm, hi.t, hi.h));
    }
    return roots;
}

}  // namespace

double finance_fvex(double n, double rate, double pv, double pmt, double mode)
{
    double r = rate / 100;
    Growth g = growth(n, r);
    return -pv * g.power - (1 + r * mode) * pmt * g.annuity;
}

double finance_pvex(double n, double rate, double fv, double pmt, double mode)
{
    double r = rate / 100;
    Growth g = growth(n, r);
    return (-(1 + r * mode) * pmt * g.annuity - fv) / g.power;
}

double finance_paymtex(double n, double rate, double pv, double fv, double mode)
{
    double r = rate / 100;
    Growth g = growth(n, r);
    return (-fv - pv * g.power) / (g.annuity * (1 + r * mode));
}

double finance_nper(double rate, double pmt, double pv, double fv, double mode)
{
    double r = rate / 100;
    if (r == 0)
        return -(pv + fv) / pmt;
    double k = 1 + r * mode;
    // ln((k PMT - r FV) / (k PMT + r PV)) / ln(1 + r), the ratio taken as 1 + q.
    double q = -r * (fv + pv) / (k * pmt + r * pv);
    return std::log1p(q) / std::log1p(r);
}

double finance_rate(double n, double pmt, double pv, double fv, double mode)
{
    if (!std::isfinite(n) || !std::isfinite(pmt) || !std::isfinite(pv) || !std::isfinite(fv) ||
        !std::isfinite(mode) || n <= 0 || (pmt == 0 && pv == 0 && fv == 0))
        return NAN;
    std::vector<double> roots = tvmRoots(TvmEquation{n, pmt, pv, fv, mode});
    if (roots.empty())
        return NAN;
    // Of several rates, the one nearest the customary start of 1% a year.
    double const start = std::log1p(1.0 / 1200);
    double best = roots[0];
    for (double t : roots)
        if (std::fabs(t - start) < std::fabs(best - start))
            best = t;
    return std::expm1(best) * 1200;
}

double fin_fv(double n, double rate, double pv, double pmt, double mode, double d, double g)
{
    double r = rate / 100;
    if (mode == 1)
        pv += pmt;
    double s = growth(n, r).annuity * pmt + g * gradientFactor(n, r);
    double fv = -pv * growth(n + d, r).power - s;
    if (mode == 1)
        fv += pmt;
    return fv;
}

double fin_pmt(double n, double rate, double pv, double fv, double, double d, double g)
{
    double r = rate / 100;
    double rest = -fv - pv * growth(n + d, r).power;
    return (rest - g * gradientFactor(n, r)) / growth(n, r).annuity;
}

double fin_pv(double n, double rate, double fv, double pmt, double, double d, double g)
{
    double r = rate / 100;
    double s = growth(n, r).annuity * pmt + g * gradientFactor(n, r);
    return (-s - fv) / growth(n + d, r).power;
}

// ---------------------------------------------------------------------------
// Logarithm, rounding, digit texts, primes, message box.

double logn(double x, double base)
{
    errno = 0;
    double lx = std::log(x);
    if (errno != 0)
        return lx;
    double lb = std::log(base);
    if (errno != 0)
        return lb;
    if (lb == 0) {
        errno = EDOM;
        return 0;
    }
    return lx / lb;
}

double dround(double x, int d)
{
    double p = 1;
    for (int k = 0; k < d && p <= DBL_MAX; ++k)
        p *= 10;
    double sign = x < 0 ? -1 : 1;
    double y = x * p * sign;
    // From 2^52 on a double has no fraction left to round (and NaN or an
    // infinite scale leave nothing to round either).
    if (!(y < 4503599627370496.0))
        return x;
    double f = std::fmod(y, 1.0);
    y -= f;
    if (f >= 0.5)
        y += 1;
    return y / p * sign;
}

namespace {

XString digitText(int n, unsigned base)
{
    unsigned u = static_cast<unsigned>(n);  // a negative value shows its 32-bit pattern
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + u % base));
        u /= base;
    } while (u != 0);
    return XString(digits.c_str());
}

constexpr std::array<unsigned char, 4097> makePrimesTable()
{
    std::array<unsigned char, 4097> t{};
    for (unsigned long n = 3; n <= primes_table_limit; n += 2)
        t[n / 16] |= static_cast<unsigned char>(1u << ((n / 2) % 8));
    for (unsigned long p = 3; p * p <= primes_table_limit; p += 2)
        if (t[p / 16] & (1u << ((p / 2) % 8)))
            for (unsigned long q = p * p; q <= primes_table_limit; q += 2 * p)
                t[q / 16] &= static_cast<unsigned char>(~(1u << ((q / 2) % 8)));
    return t;
}

}  // namespace

XString bin2str(int n) { return digitText(n, 2); }
XString oct2str(int n) { return digitText(n, 8); }

constexpr std::array<unsigned char, 4097> primes_table = makePrimesTable();

int primes_table_check(unsigned long n)
{
    if (n == 0)
        return static_cast<int>(primes_table_limit);
    if (n == 2)
        return 1;
    if (n <= 1 || n > primes_table_limit || n % 2 == 0)
        return 0;
    return (primes_table[n / 16] >> ((n / 2) % 8)) & 1;
}

bool isprimenumber(int n)
{
    if (n < 2)
        return false;
    unsigned u = static_cast<unsigned>(n);
    if (u <= primes_table_limit)
        return primes_table_check(u) == 1;
    if (u % 2 == 0)
        return false;
    for (unsigned d = 3; d <= u / d; d += 2)
        if (u % d == 0)
            return false;
    return true;
}

void MsgBox(XString text, int type)
{
    char const* s = text.c_str();
    platform::messageBox(s ? s : "", "RAzazi", static_cast<unsigned>(type));
}
