// Finance formulas: PV (1 + r)^n + (1 + r mode) PMT ((1 + r)^n - 1) / r + FV = 0,
// solved for each of its terms, and the rate found among all roots.
#include "numeric/atomutil.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

// 1 / (1 + r)^n and ((1 + r)^n - 1) / r / (1 + r)^n, r > -1 and r != 0:
// for where (1 + r)^n overflows while the present value or the payment is
// finite.
Growth discount(double n, double r)
{
    double l = n * std::log1p(r);
    return {std::exp(-l), -std::expm1(-l) / r};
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
    if (std::isinf(g.power) && r > -1) {
        // -(PV + (1 + r mode) PMT annuity / (1 + r)^n) (1 + r)^n: 0 for no
        // amounts, else an overflow with its sign.
        if (pv == 0 && pmt == 0)
            return 0.0;
        return -(pv + (1 + r * mode) * pmt * discount(n, r).annuity) * g.power;
    }
    return -pv * g.power - (1 + r * mode) * pmt * g.annuity;
}

double finance_pvex(double n, double rate, double fv, double pmt, double mode)
{
    double r = rate / 100;
    Growth g = growth(n, r);
    if (std::isinf(g.power) && r > -1) {
        Growth const q = discount(n, r);
        return -(1 + r * mode) * pmt * q.annuity - fv * q.power;
    }
    return (-(1 + r * mode) * pmt * g.annuity - fv) / g.power;
}

double finance_paymtex(double n, double rate, double pv, double fv, double mode)
{
    double r = rate / 100;
    Growth g = growth(n, r);
    if (std::isinf(g.power) && r > -1) {
        Growth const q = discount(n, r);
        return (-fv * q.power - pv) / (q.annuity * (1 + r * mode));
    }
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
