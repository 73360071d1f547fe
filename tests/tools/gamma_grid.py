#!/usr/bin/env python3
"""Writes tests/numeric/complex_gamma_grid_table.inc: complex gamma and psi on
a grid that walks where one part of the result is small beside the other or
cancels: the band next to the real axis (|im| from 1e-300 to 1e-5), the
neighbourhoods of the poles (0, -1, -2, ..., the far ones too), the zeros of
psi and the curves through them where the imaginary part of gamma and the
real part of psi vanish, huge parts and random points; both signs of the
imaginary part. Each row is the argument and the value from mpmath, each
part rounded to double (an infinite part, gamma beyond the largest double,
is written HUGE_VAL).

Run: python3 tests/tools/gamma_grid.py > tests/numeric/complex_gamma_grid_table.inc

With --measure HARNESS TABLE it instead pipes every point of TABLE, as "fn x y" with the
parts in hexadecimal, through HARNESS (a program that answers each line with
the two parts of its result in hexadecimal) and prints the worst error per
part in ulp and the count of points with a part beyond 4 ulp, per function.
"""
import math
import random
import subprocess
import sys

import mpmath as mp

from complex_ref import fmt

PSI_ZERO_PLACES = [1, 0, -1, -2, -3, -10, -50, -170]
BAND_X = [-170.5, -100.25, -50.3, -10.7, -3.2, -2.5, -1.5, -0.75, -0.3, 0.3, 0.5, 1.0,
          1.5, 2.0, 3.7, 7.0, 10.5, 30.0, 100.1, 170.3]
BAND_Y = [10.0 ** -k for k in (300, 250, 200, 150, 100, 50, 30, 20, 15, 10, 8, 6, 5)]
POLES = [0, 1, 2, 3, 5, 10, 30, 100, 169, 170, 171, 200, 1000]
POLE_D = [0.0, 1e-300, -1e-300, 1e-100, -1e-100, 1e-20, -1e-20, 1e-10, -1e-10, 1e-5, -1e-5,
          1e-2, -1e-2]
POLE_Y = [0.0, 1e-300, 1e-20, 1e-10, 1e-5, 1e-2]
ZERO_D = [0.0, 1e-15, -1e-15, 1e-10, -1e-10, 1e-5, -1e-5]
ZERO_Y = [1e-300, 1e-100, 1e-20, 1e-10, 1e-7, 1e-5, 1e-3]
CURVE_Y = [1e-6, 1e-5, 3e-5, 1e-4, 2e-4]
CURVE_ULPS = [1000, -1000, 100000]
# Found beyond 4 ulp once: on the curves where im gamma and re psi vanish.
CURVE_FOUND = [(-0.5040830084815461, -1.019e-4), (-0.5040830083071753, -2.28e-5)]
LARGE = [(1e5, 1e5), (1e10, 1.0), (1.0, 1e10), (-1e10, 1.0), (1e100, 1e100), (-1e100, 1e100),
         (1e300, 1e300), (1e300, 1e-300), (1.4e300, 1e-300), (1.7e308, 1.0), (-1.4e300, 0.5),
         (200.0, 1000.0), (500.0, 3000.0), (1000.0, 1e4), (1e3, 1e3), (171.7, 100.0),
         (172.0, 50.0), (180.5, 30.0), (250.0, 1e5), (5.0, 3.0), (5.0, 300.0), (0.5, 1e3),
         (-0.5, 1e3), (-170.5, 5.0), (-171.5, 1e-10), (-175.25, 1e-5), (-180.5, 1.0),
         (2.0, 1e-3), (-1.0, 1e-20), (0.0, 1e-10), (1e-300, 1e-300), (1e-10, 1e-300)]


def psi_zero(k):
    """The zero of psi in (k - 1, k) for k <= 0, the positive zero for k = 1."""
    mp.mp.prec = 200
    if k == 1:
        return mp.findroot(mp.digamma, 1.46)
    g = lambda f: mp.digamma(1 - k - f) - mp.pi * mp.cot(mp.pi * f)
    a, b = mp.mpf('1e-30'), 1 - mp.mpf('1e-30')
    for _ in range(80):
        m = (a + b) / 2
        a, b = (a, m) if g(m) > 0 else (m, b)
    return mp.findroot(mp.digamma, (a + b) / 2 + k)


def curve_points(k):
    """Points next to the curves through the zero of psi where im gamma and re
    psi vanish, x = z + y^2 psi''(z) / (6 psi'(z)) and the same over 2 to
    within y^4, a few ulp of x off them."""
    z = psi_zero(k)
    q = mp.psi(2, z) / mp.psi(1, z)
    pts = []
    for y in CURVE_Y:
        for share in (6, 2):
            x = float(z + y * y * q / share)
            pts += [(x + n * math.ulp(x), y) for n in CURVE_ULPS]
    return pts


def near_doubles(x):
    """The doubles 1 and 1000 steps away from x on either side."""
    u = math.ulp(x)
    return [x + u, x - u, x + 1000 * u, x - 1000 * u]


def with_signs(points):
    out = []
    for x, y in points:
        out.append((x, y))
        if y != 0.0:
            out.append((x, -y))
    return out


def grid():
    pts = [(x, y) for x in BAND_X for y in BAND_Y]
    pts += [(-n + d, y) for n in POLES for d in POLE_D for y in POLE_Y
            if not (y == 0.0 and (d == 0.0 or abs(d) < 1e-200))]
    # A few doubles off the poles right of 0, where -n + d rounds to -n.
    pts += [(x, y) for n in POLES if n > 0 for x in near_doubles(-n) for y in POLE_Y]
    for k in PSI_ZERO_PLACES:
        z = float(psi_zero(k))
        pts += [(z + d * max(1.0, abs(z)), y) for d in ZERO_D for y in ZERO_Y]
    pts += [p for k in PSI_ZERO_PLACES for p in curve_points(k)] + CURVE_FOUND
    pts += LARGE
    rng = random.Random(52)
    for _ in range(300):
        x = rng.choice((-1, 1)) * 10 ** rng.uniform(-8, 2.5)
        y = 10 ** rng.uniform(-30, 2)
        pts.append((x, y))
    return with_signs(pts)


def reference(fn, x, y):
    """The value at rising precision until two agree to far beyond a double."""
    prev = None
    for prec in (300, 600, 1200, 2400):
        mp.mp.prec = prec
        z = mp.mpc(x, y)
        w = mp.gamma(z) if fn == "gamma" else mp.digamma(z)
        if prev is not None and all(abs(a - b) <= abs(a) * mp.mpf(2) ** -80
                                    for a, b in ((w.real, prev.real), (w.imag, prev.imag))):
            break
        prev = w
    return float(w.real), float(w.imag)


def rows():
    for fn in ("gamma", "psi"):
        for x, y in grid():
            if y == 0.0 and x <= 0 and x == math.floor(x):
                continue
            re, im = reference(fn, x, y)
            yield fn, x, y, re, im


def ulp_error(got, ref):
    """Error in ulp of a part that is a normal double, else None."""
    if not (2.2250738585072014e-308 <= abs(ref) < math.inf):
        return None
    if math.isnan(got) or math.isinf(got):
        return math.inf
    return abs(got - ref) / math.ulp(ref)


def read_table(path):
    table = []
    for line in open(path):
        if line.startswith("{"):
            f = line.strip().rstrip(",").strip("{}").split(", ")
            v = [math.inf if t == "HUGE_VAL" else -math.inf if t == "-HUGE_VAL" else float(t)
                 for t in f[1:]]
            table.append((f[0].strip('"'), *v))
    return table


def measure(harness, path):
    table = read_table(path)
    text = "".join("%s %s %s\n" % (r[0], r[1].hex(), r[2].hex()) for r in table)
    out = subprocess.run([harness], input=text, capture_output=True, text=True, check=True).stdout
    worst, where, beyond, finite = {}, {}, {}, {}
    for r, line in zip(table, out.split("\n")):
        got = [float.fromhex(v) for v in line.split()]
        fn = r[0]
        errs = [ulp_error(g, ref) for g, ref in zip(got, r[3:5])]
        errs = [e for e in errs if e is not None]
        if not errs:
            continue
        finite[fn] = finite.get(fn, 0) + 1
        e = max(errs)
        if e > 4:
            beyond[fn] = beyond.get(fn, 0) + 1
        if e > worst.get(fn, -1):
            worst[fn], where[fn] = e, (r, got)
    for fn in worst:
        print("%s: worst %.3g ulp at %r; %d of %d points with a part beyond 4 ulp"
              % (fn, worst[fn], where[fn], beyond.get(fn, 0), finite[fn]))


def main():
    out = sys.stdout
    out.write("// Generated by tests/tools/gamma_grid.py (mpmath).\n")
    out.write("// function, argument re, im, reference re, im\n")
    for fn, x, y, re, im in rows():
        out.write('{"%s", %s, %s, %s, %s},\n' % (fn, fmt(x), fmt(y), fmt(re), fmt(im)))


if __name__ == "__main__":
    if sys.argv[1:2] == ["--measure"]:
        measure(sys.argv[2], sys.argv[3])
    else:
        main()
