/*
 * Exact short sums, and sine, cosine and tangent of a real built on them. Sums and products are
 * split into a rounded value and its rounding error, and exactSum gathers such terms without loss
 * before it rounds. sinCos takes a whole multiple of pi/2 from x through that sum, calls the
 * runtime on the rest and turns the result by quadrant.
 */
#include "numeric/acomplex_impl.h"

#include <cmath>

namespace acx {

namespace {

// pi/2 as the sum of four doubles.
double const kPio2[4] = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54,
                         -0x1.f1976b7ed8fbcp-110, 0x1.4cf98e804177dp-164};
double const kTwoOverPi = 0x1.45f306dc9c883p-1;
double const kQuarterPi = 0.7853981633974483;

void twoSum(double a, double b, double& s, double& e) {
    s = a + b;
    double bb = s - a;
    e = (a - (s - bb)) + (b - bb);
}

// Parts of at most 26 bits, so that twoProd's partial products are exact; |a| must stay below
// about 2^996, or c overflows.
void split(double a, double& hi, double& lo) {
    double c = 134217729.0 * a;
    hi = c - (c - a);
    lo = a - hi;
}

void twoProd(double a, double b, double& p, double& e) {
    p = a * b;
    double ah, al, bh, bl;
    split(a, ah, al);
    split(b, bh, bl);
    e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
}

}  // namespace

double exactSum(double const* t, int n, double* lo) {
    double e[14];
    int m = 0;
    // Grow a non-overlapping expansion, smallest part first.
    auto grow = [&](double q) {
        int k = 0;
        for (int i = 0; i < m; ++i) {
            double s, h;
            twoSum(q, e[i], s, h);
            q = s;
            // Dropping zero errors keeps e short: each term lengthens it by at most one.
            if (h != 0.0) e[k++] = h;
        }
        e[k++] = q;
        m = k;
    };
    for (int i = 0; i < n && i < 12; ++i) grow(t[i]);
    double r = 0.0;
    for (int i = 0; i < m; ++i) r += e[i];
    if (lo) {
        // With -r put in, the expansion holds exactly what r left out.
        grow(-r);
        double l = 0.0;
        for (int i = 0; i < m; ++i) l += e[i];
        *lo = l;
    }
    return r;
}

double sumSquares(double x, double y, double bias) {
    double t[5];
    twoProd(x, x, t[0], t[1]);
    twoProd(y, y, t[2], t[3]);
    t[4] = bias;
    return exactSum(t, 5, nullptr);
}

void sinCos(double x, double& s, double& c) {
    double ax = std::fabs(x);
    // Negated so that NaN goes to the runtime too.
    if (!(ax < 0x1p60) || ax <= kQuarterPi) {
        s = std::sin(x);
        c = std::cos(x);
        return;
    }
    double k = std::nearbyint(x * kTwoOverPi);
    double t[9];
    t[0] = x;
    for (int i = 0; i < 4; ++i) {
        twoProd(k, kPio2[i], t[1 + 2 * i], t[2 + 2 * i]);
        t[1 + 2 * i] = -t[1 + 2 * i];
        t[2 + 2 * i] = -t[2 + 2 * i];
    }
    double lo;
    double hi = exactSum(t, 9, &lo);
    double sh = std::sin(hi), ch = std::cos(hi);
    double sr = sh + lo * ch;  // sin(hi + lo)
    double cr = ch - lo * sh;  // cos(hi + lo)
    // fmod keeps the sign of k, hence the + 4: k = -1 gives 3, where sin is -cr.
    switch (static_cast<int>(std::fmod(k, 4.0) + 4.0) & 3) {
        case 0: s = sr; c = cr; break;
        case 1: s = cr; c = -sr; break;
        case 2: s = -sr; c = -cr; break;
        default: s = -cr; c = sr; break;
    }
}

double sin(double x) {
    double s, c;
    sinCos(x, s, c);
    return s;
}

double cos(double x) {
    double s, c;
    sinCos(x, s, c);
    return c;
}

double tan(double x) {
    if (std::fabs(x) <= kQuarterPi) return std::tan(x);
    double s, c;
    sinCos(x, s, c);
    return s / c;
}

}  // namespace acx
