// Complex powers z^w of any exponent that is not whole: e^(w ln z) with
// ln z and the product w ln z carried in double-double (ln |z| from the
// exact |z|^2 - 1 next to the unit circle, the angle from one quotient), the
// modulus e^Re kept as a double-double mantissa and a scale, the turn Im
// reduced by pi/2 exactly, and each part rounded once.
#include <algorithm>
#include <cmath>

#include "numeric/acomplex.h"
#include "numeric/acomplex_exact.h"
#include "numeric/aconst.h"

namespace acx {

namespace {

DD const kPio2DD{kPio2[0], kPio2[1]};
DD const kPiDD{2 * kPio2[0], 2 * kPio2[1]};

DD half(DD a) { return DD{0.5 * a.hi, 0.5 * a.lo}; }

// ln(1 + t) for |t| below 2^-20: t - t^2/2 in double-double, the rest of the
// series (below 2^-40 of t) in double.
DD log1pSmall(DD t)
{
    DD const t2 = ddMul(t, t);
    double const r = t.hi;
    double const tail = r * t2.hi * (1.0 / 3 + r * (-0.25 + r * (0.2 + r * (-1.0 / 6))));
    return ddAddDouble(ddAdd(t, DD{-0.5 * t2.hi, -0.5 * t2.lo}), tail);
}

// ln |x + iy| for a finite point other than 0. With the larger part between
// 1/2 and 2, |z|^2 - 1 is summed exactly from the exact squares, so that
// points next to the unit circle keep every digit of their small logarithm;
// elsewhere the parts go to the binade of 1 first. A short product w ln z
// (fast) takes the faster logarithm: its 2^-85 of ln|z| stays below 2^-60
// of a turn within 2^25.
DD lnModulus(double x, double y, bool fast)
{
    DD (*const logOf)(DD) = fast ? ddLogFast : ddLogFull;
    double const m = std::max(std::fabs(x), std::fabs(y));
    if (m >= 0.5 && m < 2.0) {
        DD const xx = ddProduct(x, x), yy = ddProduct(y, y);
        double const terms[5] = {xx.hi, yy.hi, -1.0, xx.lo, yy.lo};
        double lo;
        double const hi = exactSum(terms, 5, &lo);
        DD const d{hi, lo};
        if (std::fabs(hi) < 0x1p-20) return half(log1pSmall(d));
        return half(logOf(ddAddDouble(d, 1.0)));
    }
    int const k = std::ilogb(m);
    double const a = scale2(x, -k), b = scale2(y, -k);
    DD const l = logOf(ddAdd(ddProduct(a, a), ddProduct(b, b)));
    DD const kl = ddAddDouble(ddProduct(k, kLn2[0]), k * kLn2[1]);
    return ddAdd(half(l), kl);
}

// The angle of x + iy in (-pi, pi] (-pi below the cut, y being -0): the
// smaller part over the larger, scaled to the binade of 1, one quotient
// and one arctangent in the first octant. With |w| below 32 (fast) the
// shorter arctangent's 2^-65 stays below 2^-60 of the turn w arg z.
DD angleOf(double x, double y, bool fast)
{
    DD (*const atanOf)(DD) = fast ? ddAtan : ddAtanFull;
    double ax = std::fabs(x), ay = std::fabs(y);
    DD a{0.0, 0.0};
    if (ay == 0.0) {
        if (x < 0.0) a = kPiDD;
    } else if (ax == 0.0) {
        a = kPio2DD;
    } else {
        int const k = std::ilogb(std::max(ax, ay));
        ax = scale2(ax, -k);
        ay = scale2(ay, -k);
        if (ay <= ax)
            a = atanOf(ddDiv(DD{ay, 0.0}, DD{ax, 0.0}));
        else
            a = ddAdd(kPio2DD, ddNeg(atanOf(ddDiv(DD{ax, 0.0}, DD{ay, 0.0}))));
        if (x < 0.0) a = ddAdd(kPiDD, ddNeg(a));
    }
    return std::signbit(y) ? ddNeg(a) : a;
}

DD scaled(DD a, int n) { return DD{scale2(a.hi, n), scale2(a.lo, n)}; }

// Next to the positive real axis, where the angle y/x lies below 2^-959,
// the turn is carried as T 2^-1000 so that its digits stay normal doubles;
// below 2^-30 radians sin T is T and cos T is 1 to far below an ulp. False
// where the turn is wider (the general steps lose nothing there).
int const kTurnScale = 1000;

bool tinyTurnPower(double x, double y, DD wa, DD wb, DD lr, CComplex& r)
{
    if (!(std::fabs(ddMul(wb, lr).hi) < 0x1p-30)) return false;
    int const ky = std::ilogb(y), kx = std::ilogb(x);
    DD const m = ddDiv(DD{scale2(y, -ky), 0.0}, DD{scale2(x, -kx), 0.0});
    DD const th = scaled(m, ky - kx + kTurnScale);  // atan(y/x) = y/x here
    // The smaller factor of wb ln|z| takes the scale: no overflow.
    DD const b = std::fabs(wb.hi) < std::fabs(lr.hi) ? ddMul(scaled(wb, kTurnScale), lr)
                                                     : ddMul(wb, scaled(lr, kTurnScale));
    DD const t = ddAdd(ddMul(wa, th), b);
    if (!(std::fabs(t.hi) < 0x1p970)) return false;
    DD const tr = ddAdd(ddMul(wa, lr), ddNeg(ddMul(wb, scaled(th, -kTurnScale))));
    if (!(std::fabs(tr.hi) <= 745.0)) return false;
    int n;
    DD const e = expScaled(tr, n);
    r = CComplex(scaleRounded(e, n), scaleRounded(ddMul(e, t), n - kTurnScale));
    return true;
}

// sin and cos of a turn hi + lo of any size: past 2^25 radians lo is too
// wide for one reduction of hi + lo, and the two are reduced apart and
// joined by the sum formulas.
void sinCosOfTurn(DD t, DD& s, DD& c)
{
    if (!(std::fabs(t.lo) > 0x1p-28)) {
        sinCosPartsDD(t, s, c);
        return;
    }
    DD s0, c0, s1, c1;
    sinCosParts(t.hi, s0, c0);
    sinCosParts(t.lo, s1, c1);
    s = ddAdd(ddMul(s0, c1), ddMul(c0, s1));
    c = ddAdd(ddMul(c0, c1), ddNeg(ddMul(s0, s1)));
}

// The angle of z as Q quarter turns and a rest phi within pi/4: z turned
// back by Q quarters (exact) and its angle. Q is the axis next to z, +2 or
// -2 on the negative side by the sign of the imaginary part (of its zero too).
int nearestAxis(double x, double y, bool fast, DD& phi)
{
    int q;
    double u = x, v = y;
    if (std::fabs(y) <= std::fabs(x)) {
        q = x > 0.0 ? 0 : (std::signbit(y) ? -2 : 2);
        if (q != 0) {
            u = -x;
            v = -y;
        }
    } else {
        q = y > 0.0 ? 1 : -1;
        u = q * y;
        v = -q * x;
    }
    phi = angleOf(u, v, fast);
    return q;
}

// e^(tr + i ti) rounded part by part, ti = (pi/2) h + rest with h in
// quarter turns: the whole quarters of h go apart exactly, so that a turn
// next to an axis keeps the digits of its distance from it.
CComplex turned(DD tr, DD h, DD rest)
{
    double const q = std::nearbyint(h.hi);
    DD const a = ddAdd(ddMul(kPio2DD, ddAddDouble(DD{h.lo, 0.0}, h.hi - q)), rest);
    DD s, c;
    sinCosOfTurn(a, s, c);
    int const k = static_cast<int>(std::fmod(q, 4.0) + 4.0) % 4;
    DD const sq = k == 0 ? s : k == 1 ? c : k == 2 ? ddNeg(s) : ddNeg(c);
    DD const cq = k == 0 ? c : k == 1 ? ddNeg(s) : k == 2 ? ddNeg(c) : s;
    int n;
    DD const e = expScaled(tr, n);
    return CComplex(scaleRounded(ddMul(e, cq), n), scaleRounded(ddMul(e, sq), n));
}

}  // namespace

bool logPower(CComplex const& z, DD wa, DD wb, CComplex& r)
{
    double const x = z.real(), y = z.imag();
    if (!(std::isfinite(x) && std::isfinite(y)) || (x == 0.0 && y == 0.0)) return false;
    if (!ddSplits(wa.hi) || !ddSplits(wb.hi)) return false;  // also NaN
    // |w ln z| bounded from the binade of |z|.
    double const w = std::fabs(wa.hi) + std::fabs(wb.hi);
    double const wide = w * (std::abs(std::ilogb(std::max(std::fabs(x), std::fabs(y)))) + 4.0);
    DD const lr = lnModulus(x, y, wide < 0x1p24);
    if (x > 0.0 && y != 0.0 && std::ilogb(x) - std::ilogb(y) > 960 && tinyTurnPower(x, y, wa, wb, lr, r))
        return true;
    DD phi;
    int const q = nearestAxis(x, y, w < 32.0, phi);
    DD const th = ddAdd(ddMulDouble(kPio2DD, q), phi);
    DD const tr = ddAdd(ddMul(wa, lr), ddNeg(ddMul(wb, th)));
    DD const rest = ddAdd(ddMul(wa, phi), ddMul(wb, lr));
    if (!(std::fabs(tr.hi) <= 745.0) || !std::isfinite(rest.hi)) return false;
    r = turned(tr, ddMulDouble(wa, q), rest);
    return true;
}

}  // namespace acx
