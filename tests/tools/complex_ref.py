#!/usr/bin/env python3
"""Writes tests/numeric/complex_ref_table.inc: reference values of the complex
functions at chosen arguments, computed with mpmath at 2400 bits and rounded to
double. The inverse functions are mpmath's principal values; a point on a
branch cut (a zero part of either sign) takes mpmath's value at that real or
imaginary argument (asin(2) = pi/2 - 1.317i, asin(-2) = -asin(2)), as the
calculator does (see numeric/acomplex_func.cpp).

Run: python3 tests/tools/complex_ref.py > tests/numeric/complex_ref_table.inc

With --far it writes tests/numeric/complex_far_table.inc instead: gamma, its
logarithm and psi far out and next to the ends of the double range, where
gamma underflows to 0 or overflows (written HUGE_VAL).

Run: python3 tests/tools/complex_ref.py --far > tests/numeric/complex_far_table.inc

With --binades it writes tests/numeric/complex_binade_table.inc: the functions
that reduce a part by pi/2 (sin, cos, tan and their reciprocals by the real
part; exp, sinh, cosh, tanh and the reciprocals by the imaginary part) at one
value of that part in every binade (binades.py), the other part moderate.

Run: python3 tests/tools/complex_ref.py --binades > tests/numeric/complex_binade_table.inc

With --edges it writes tests/numeric/complex_edge_table.inc: the inverse
functions at the edges of the double range (huge, tiny and subnormal parts),
a hair off their poles and branch points, and on their cuts with both signs
of zero, in every quadrant.

Run: python3 tests/tools/complex_ref.py --edges > tests/numeric/complex_edge_table.inc
"""
import math
import sys

import mpmath as mp

import binades

mp.mp.prec = 2400

INVERSE_REF = {
    "asin": mp.asin, "acos": mp.acos, "atan": mp.atan, "asec": mp.asec, "acsc": mp.acsc,
    "acot": mp.acot, "asinh": mp.asinh, "acosh": mp.acosh, "atanh": mp.atanh,
    "asech": mp.asech, "acsch": mp.acsch, "acoth": mp.acoth,
}


def neg0(v):
    return v == 0 and math.copysign(1.0, v) < 0


def ref(fn, x, y):
    z = mp.mpc(x, y)
    if fn == "exp":
        return mp.exp(z)
    if fn in ("log", "log10"):
        v = mp.log(z)
        if y == 0 and x < 0 and neg0(y):
            v = mp.conj(v)
        return v / mp.log(10) if fn == "log10" else v
    if fn == "sqrt":
        return mp.sqrt(z)
    if fn in ("sin", "cos", "tan", "sinh", "cosh", "tanh"):
        return getattr(mp, fn)(z)
    if fn == "sec":
        return 1 / mp.cos(z)
    if fn == "csc":
        return 1 / mp.sin(z)
    if fn == "cot":
        return mp.cos(z) / mp.sin(z)
    if fn == "sech":
        return 1 / mp.cosh(z)
    if fn == "csch":
        return 1 / mp.sinh(z)
    if fn == "coth":
        return mp.cosh(z) / mp.sinh(z)
    if fn in INVERSE_REF:
        return INVERSE_REF[fn](z)
    if fn == "inv":
        return 1 / z
    if fn == "gamma":
        return mp.gamma(z)
    if fn == "psi":
        return mp.digamma(z)
    raise ValueError(fn)


COMMON = [
    (0.5, 0.3), (-0.5, 0.3), (0.5, -0.3), (-0.5, -0.3), (2.0, 3.0), (-2.0, 3.0),
    (2.0, -3.0), (-2.0, -3.0), (0.3, 1.7), (-1.2, 0.8), (1e-5, 2e-5), (3e-4, -1e-6),
    (1.0, 1.0), (0.0, 0.7), (0.0, -2.5), (0.7, 0.0), (-0.7, 0.0), (4.0, 0.0),
    (-4.0, 0.0), (1e-10, 0.0), (0.0, 1e-10), (1e3, 1e-3), (-25.5, 7.25), (0.6, 0.8),
    (1.0, 1e-8), (1.0 + 2.0 ** -30, 2.0 ** -40), (7.0, -0.125), (-0.001, 12.0),
]

# Moduli beyond the largest double: scaled logarithms and reciprocals.
HUGE = [(1.5e308, -1.7e308), (-1.7e308, 1.5e308), (1.2e308, 1.3e308), (-1e308, -1.6e308)]
# The real axis next to +-1, where the reciprocal of the argument is rounded.
NEAR_ONE = [(0.9999, 0.0), (1.0001, 0.0), (-0.9999, 0.0), (-1.0001, 0.0),
            (0.999999999, 0.0), (1.0 + 2.0 ** -30, 0.0), (-1.0 - 2.0 ** -40, 0.0),
            (1.0 - 2.0 ** -45, 0.0)]
# Arguments of 2^60 and above, reduced by the bits of 2/pi; the hardest double
# for the reduction among them.
LARGE = [(2.0 ** 60, 0.0), (1e22, 0.0), (1e300, 0.0), (-1.7e308, 0.0),
         (6381956970095103.0 * 2.0 ** 797, 0.0), (2.0 ** 60 * 3.0, 0.5), (-1e200, 1.0),
         (5.319372648326541e255, -0.25), (1e19, 2.0)]
# Complex arguments for the directly computed reciprocal functions.
RECIP = [(1.0, 0.5), (2.5, -0.3), (0.3, 2.2), (-1.7, 0.9), (0.05, 0.04), (3.0, 1e-5),
         (1e-6, 1.3), (12.0, 0.2), (-0.8, -19.5), (1.5707963, 0.3)]

EXTRA = {
    "inv": [(3.0, 4.0), (1e-300, 1e-300), (2.0, -0.0), (1e308, 1e308)] + HUGE,
    "exp": [(709.5, 1.0), (709.9, 0.5), (30.0, 1e10), (1e-20, 3.0), (-700.0, 2.0),
            (0.0, math.pi), (1e-300, 1e-300)],
    "log": [(1.0, 1e-10), (0.9999999999, 1e-5), (1e300, 1e300), (1e-300, 1e-300),
            (-1.0, 0.0), (-1.0, -0.0), (3.0, -0.0), (1.5, 0.25), (0.25, 0.1),
            (1e150, 3.0), (1e-200, 2e-200), (0.8, 0.6 + 2.0 ** -50)],
    "log10": [(1000.0, 0.0), (0.0, 100.0), (-100.0, 0.0), (3.0, 4.0), (1e-5, 1.0),
              (1e250, -1e250)],
    "sqrt": [(-4.0, 0.0), (-4.0, -0.0), (-3.0, 4.0), (-3.0, -4.0), (3.0, 4.0),
             (1e300, 1e300), (1e-310, 0.0), (-1e-300, 1e-300), (1e308, 1e308),
             (-1e-20, 1.0), (5e-324, 5e-324)],
    "sin": [(1e5, 0.5), (math.pi, 1e-3), (0.0, 700.0), (3.0, 710.0), (2.0, -710.4),
            (1e-8, 1e-8), (22.0, 0.0)],
    "cos": [(1e5, 0.5), (math.pi / 2, 1e-3), (0.0, 700.0), (3.0, 710.0),
            (2.0, -710.4), (1e-8, 1e-8)],
    "tan": [(1.5707963, 0.0), (0.5, 30.0), (1.0, 300.0), (-2.0, -25.0),
            (math.pi / 2, 1e-9), (1e-8, 1e-9), (0.0, 3.0)],
    "sec": [(0.5, 30.0), (1.0, 300.0), (math.pi / 2, 0.0), (0.3, -19.9), (0.3, 20.1)],
    "csc": [(0.5, 30.0), (1.0, -300.0), (math.pi, 0.0), (1e-8, 0.0), (0.3, 20.1)],
    "cot": [(0.5, 30.0), (1.0, 300.0), (1e-8, 1e-8), (math.pi / 2, 0.0)],
    "sinh": [(0.5, 1e5), (1e-3, math.pi), (700.0, 0.0), (710.0, 3.0), (-710.4, 2.0),
             (1e-8, 1e-8), (-30.0, 0.0)],
    "cosh": [(0.5, 1e5), (1e-3, math.pi / 2), (700.0, 0.0), (710.0, 3.0),
             (-710.4, 2.0), (1e-8, 1e-8)],
    "tanh": [(30.0, 0.5), (-400.0, 1.0), (1e-8, math.pi / 2), (25.0, -2.0),
             (0.5, 1.5707963), (3.0, 0.0), (1e-9, 1e-8)],
    "sech": [(30.0, 0.5), (300.0, 1.0), (0.0, math.pi / 2), (-19.9, 0.3), (20.1, 0.3)],
    "csch": [(30.0, 0.5), (-300.0, 1.0), (0.0, math.pi), (1e-8, 0.0), (20.1, 0.3)],
    "coth": [(30.0, 0.5), (300.0, 1.0), (1e-8, 1e-8), (0.0, math.pi / 2)],
    "asin": [(2.0, 0.0), (2.0, -0.0), (-2.0, 0.0), (1e17, 0.0), (-1e17, 0.0),
             (0.0, 1e-10), (1e-10, 0.0), (1.0, 0.0), (0.5, 0.0), (1e200, 1e200),
             (1e-200, 1e-200), (1.0, 1e-10), (0.9999, 1e-20), (1.0001, 1e-20),
             (-3.0, 2.0), (0.5, 1e-200), (1e-5, 1e5), (1e8, 1e-8), (0.0, 1e160)],
    "acos": [(2.0, 0.0), (2.0, -0.0), (-2.0, 0.0), (1e17, 0.0), (-1e17, 0.0),
             (0.0, 1e-10), (1e-10, 0.0), (1.0, 0.0), (0.5, 0.0), (1e200, 1e200),
             (1e-200, 1e-200), (1.0, 1e-10), (0.9999, 1e-20), (1.0001, 1e-20),
             (-3.0, 2.0), (-0.5, 1e-200), (1e-5, 1e5), (-1e8, 1e-8)],
    "atan": [(0.0, 2.0), (-0.0, 2.0), (0.0, -2.0), (-0.0, -2.0), (1e-10, 1.0),
             (1e200, 0.0), (1e200, 1e190), (0.0, 1e200), (1e-10, 1e-12), (2.0, 0.0),
             (1e-10, 1.0 - 1e-10), (-1e160, -3.0), (0.0, 0.5)],
    "asec": [(0.5, 0.0), (-0.5, 0.0), (3.0, 4.0), (1e-10, 0.0), (2.0, 0.0),
             (1e-3, 1e-3), (1e10, 1e10)],
    "acsc": [(0.5, 0.0), (-0.5, 0.0), (3.0, 4.0), (1e-10, 0.0), (2.0, 0.0),
             (1e-3, -1e-3), (1e10, 1e10)],
    "acot": [(0.0, 0.5), (-0.0, 0.5), (0.0, -0.5), (3.0, 4.0), (1e-10, 0.0),
             (2.0, 0.0), (1e10, 1.0)],
    "asinh": [(0.0, 2.0), (0.0, -2.0), (1e17, 0.0), (-1e17, 0.0), (1e-10, 0.0),
              (1.0, 0.0), (0.0, 0.5), (1e200, -1e200), (1e-200, 0.0), (-2.0, 1e-20)],
    "acosh": [(2.0, 0.0), (0.5, 0.0), (-2.0, 0.0), (2.0, 1.0), (-2.0, 1.0),
              (0.0, 1.0), (0.0, -1.0), (1e17, 0.0), (1.0, 1e-10), (1.0 + 1e-10, 0.0),
              (1e200, 1e199), (-3.0, -4.0)],
    "atanh": [(2.0, 0.0), (-2.0, 0.0), (2.0, -0.0), (-2.0, -0.0), (0.5, 0.0),
              (1e-10, 0.0), (1e200, 1.0), (0.9999999, 0.0), (1.0, 1e-10),
              (1e-200, 1e-200), (0.0, 1e160)],
    "asech": [(0.5, 0.0), (2.0, 0.0), (-0.5, 0.0), (0.3, 0.4), (-0.3, 0.4),
              (0.3, -0.4), (1e-10, 0.0)],
    "acsch": [(0.0, 0.5), (0.0, -0.5), (2.0, 0.0), (1e-10, 0.0), (3.0, -4.0),
              (1e10, 0.0)],
    "acoth": [(0.5, 0.0), (-0.5, 0.0), (2.0, 0.0), (3.0, 4.0), (1e10, 1.0),
              (1.0 + 1e-10, 0.0)],
}

# On and off the cuts of the inverse functions: both axes, zero parts of
# both signs and a step to either side, inside and beyond +-1.
CUTS = [p for v in (0.5, 2.0, 1e10) for sv in (v, -v) for t in (0.0, -0.0, 1e-12, -1e-12)
        for p in ((sv, t), (t, sv))]
for fn in ("asin", "acos", "atan", "asec", "acsc", "acot",
           "asinh", "acosh", "atanh", "asech", "acsch", "acoth"):
    EXTRA[fn] += CUTS
for fn in ("log", "log10", "asec", "acsc", "acot", "asech", "acsch", "acoth"):
    EXTRA[fn] += HUGE
for fn in ("asec", "acsc", "asech", "acsch"):
    EXTRA[fn] += NEAR_ONE
EXTRA["acsch"] += [(0.0, 0.9999), (0.0, -1.0001), (0.0, 1.0 + 2.0 ** -30)]
for fn in ("sin", "cos", "tan", "sec", "csc", "cot"):
    EXTRA[fn] += LARGE
for fn in ("tan", "sec", "csc", "cot", "tanh", "sech", "csch", "coth"):
    EXTRA[fn] += RECIP
EXTRA["coth"] += [(y, x) for x, y in RECIP]
# A hair off the poles at +-i and +-1, where the squares of the distance
# stay normal but their quotient would not split.
NEAR_POLE = [(1e-150, 1.0), (-1e-150, -1.0), (1e-145, 1.0), (3e-141, -1.0), (-1e-140, 1.0)]
EXTRA["atan"] += NEAR_POLE
EXTRA["acot"] += NEAR_POLE
EXTRA["atanh"] += [(y, x) for x, y in NEAR_POLE]
EXTRA["acoth"] += [(y, x) for x, y in NEAR_POLE]
EXTRA["csch"] += [(y, x) for x, y in RECIP]

GAMMA = [(5.0, 0.0), (0.5, 0.0), (1.0, 0.0), (-0.5, 0.0), (-3.0, 0.001), (171.0, 0.0),
         (1.0, 1.0), (1.0, -1.0), (0.0, 2.0), (7.5, 0.0), (2.5, 3.0), (-2.5, 1.5),
         (10.0, 20.0), (-7.3, 0.0), (0.001, 0.001), (30.0, -30.0), (3.0, 0.5),
         (-0.25, -2.0), (150.5, 3.0), (6.9, 0.1),
         # Large moduli, where the logarithm of gamma is large before exp.
         (100.0, 50.0), (170.0, 10.0), (120.0, -80.0), (50.0, 150.0), (0.5, 120.0),
         (168.25, -1.5), (-100.5, 20.0), (140.0, 0.0), (-150.3, 0.0)]
PSI = [(1.0, 0.0), (0.5, 0.0), (-0.5, 0.0), (2.0, 3.0), (-2.5, 1.0), (10.0, -4.0),
       (0.1, 0.1), (100.0, 100.0), (0.0, 1.0), (-7.3, 0.0), (8.0, 0.0), (3.5, -0.2),
       # Small real parts, which the shift to large real parts must keep.
       (1e-8, -1e-8), (0.0177, 0.057), (1e-5, 0.3), (2e-10, 1.0), (0.001, -0.002),
       (1e-12, 1e-3), (-1e-8, 1e-8), (-0.0177, -0.057),
       # Next to the zeros on the real axis.
       (1.4686197514965187, 0.000691152413632035), (1.4616321449683622, 1e-9),
       (-0.5040830082644554, 1e-4), (-1.5734984731623904, -1e-9), (-2.61, 0.001),
       (-3.6352933664369, 0.02)]

POW = [((1.0, 1.0), (2.0, 0.0)), ((2.0, 0.0), (0.0, 1.0)), ((-8.0, 0.0), (1.0 / 3, 0.0)),
       ((0.5, 0.3), (2.5, -1.0)), ((3.0, 4.0), (-2.0, 0.0)), ((1.1, 0.1), (30.0, 0.0)),
       ((-2.0, 1.0), (0.5, 0.5)), ((1.0, 1.0), (4.0, 0.0)), ((0.0, 1.0), (0.0, 1.0)),
       ((2.0, -3.0), (0.25, 0.0)), ((1e10, 1e10), (3.0, 0.0)), ((-1.0, 0.0), (0.5, 0.0))]

# Exponents that are not whole, each part within an ulp: ordinary points,
# turns |w ln z| up to 1e13, bases next to 0 and huge, next to the unit
# circle and in the band next to the real axis (angles down to 1e-600),
# exponents a hair off whole numbers, negative real bases.
FRAC_POW = [((3.0, 4.0), (2.5, 0.0)), ((3.0, 4.0), (3.0, 4.0)), ((-2.0, 1.0), (0.5, 0.5)),
            ((0.5, 0.3), (2.5, -1.0)), ((1.5, -2.5), (-3.75, 0.0)), ((-27.0, 0.0), (1.0 / 3, 0.0)),
            ((-8.0, 0.0), (0.0, 1.0)), ((2.0, 0.0), (0.5, 1e13)), ((0.3, 0.0), (-1.5, 2.5e12)),
            ((1.0, 1e-14), (0.5, 1e12)), ((1e-300, 2e-300), (0.75, 0.0)), ((1e-300, 2e-300), (-1.01, 0.0)),
            ((1e300, -3e299), (1.01, 0.0)), ((1e300, 1e-300), (1.0000001, 0.0)),
            ((2.1360520507970679e+133, -6.768266903469296e-227), (1.725577376280543, 0.0)),
            ((3.562393546052941e+267, 1.6408007530341017e-52), (0.09078220843184859, 0.0)),
            ((0.6, 0.8000000000000002), (1e12 + 0.5, 0.0)), ((1.0, 1e-10), (0.0, 1.0)),
            ((0.9999999999999999, 1e-300), (0.5, 3.0)), ((-1.0, 1e-300), (0.5, 0.0)),
            ((5.0, 1e-5), (2.0000000000001, 0.0)), ((-3.0, 2.0), (-4.000000000000001, 0.0)),
            ((0.7, -0.7), (7.000000001, 1e-9)), ((2.0, 1e-200), (0.5, 1e10)),
            ((1.2, 3.4), (150.5, 0.0)), ((1.2, 3.4), (-200.25, 0.0)), ((10.0, 0.0), (0.3, -1e10)),
            ((-1e-100, 0.0), (2.5, 0.0)), ((1e307, 1e307), (1.001, 0.0)), ((1e-5, 1.0), (64.5, 0.0))]

# Whole exponents, each part within an ulp: the axes and the diagonals
# (exact), parts far apart, long exponents, and angles of many turns.
WHOLE_POW = [((0.0, 1.0), 65), ((1.0, 1.0), 100), ((1.0, 1.0), 65), ((1.0, 1.0), -100),
             ((-1.0, 1.0), 7), ((2.0, -2.0), -3), ((0.0, -2.0), -7), ((-3.0, 0.0), 5),
             ((3.0, 4.0), 40), ((3.0, 4.0), -13), ((1.1, 0.1), 100), ((1.1, 0.1), -65),
             ((1.0, 1e-10), 3), ((1.0, 1e-20), 2), ((1.0, 2.0 ** -30), 1686629713),
             ((1.0, 2.0 ** -537), 1e300), ((1.0, 2.0 ** -537), -1e300), ((0.6, 0.8), 1e15),
             ((0.7071067811865476, 0.7071067811865475), 1e17), ((5.0, -12.0), 33),
             ((1e10, 1e-10), 7), ((1e-5, 1.0), 64), ((1.0000000000000002, 1e-8), 1e9),
             ((-0.3, -0.4), -1000003), ((0.99999999, 0.0001), 2.0 ** 40), ((0.001, 0.002), -90),
             # Squares: exact, the real part cancelling, the parts far apart.
             ((3.0, 2.0), 2), ((1.0000000000000002, 1.0), 2), ((0.6, 0.8), 2),
             ((1e200, 1e-200), 2), ((1e-140, 3e-140), 2),
             # Cubes: exact, a part cancelling, the parts far apart.
             ((3.0, -2.0), 3), ((1.7320508075688772, 1.0), 3), ((1.0, 1.7320508075688772), 3),
             ((0.3, 1e-100), 3), ((-2.5, 0.7), 3), ((1e-90, -3e-90), 3)]

FAMILIES = {
    "exp/log": ["exp", "log", "log10"],
    "sqrt": ["sqrt"],
    "trig": ["sin", "cos", "tan", "sec", "csc", "cot"],
    "hyperbolic": ["sinh", "cosh", "tanh", "sech", "csch", "coth"],
    "inverse trig": ["asin", "acos", "atan", "asec", "acsc", "acot"],
    "inverse hyperbolic": ["asinh", "acosh", "atanh", "asech", "acsch", "acoth"],
    "reciprocal": ["inv"],
}


def fmt(v):
    if math.isinf(v):
        return "HUGE_VAL" if v > 0 else "-HUGE_VAL"
    if v == 0:
        return "-0.0" if math.copysign(1.0, v) < 0 else "0.0"
    return repr(v)


def evaluate(fn, *args):
    """Evaluates at rising precision until two results agree closely."""
    prev = None
    for prec in (2400, 4800, 9600):
        mp.mp.prec = prec
        w = fn(*args)
        if prev is not None:
            ok = True
            for a, b in ((w.real, prev.real), (w.imag, prev.imag)):
                if abs(a - b) > abs(a) * mp.mpf(10) ** -30 + mp.mpf(10) ** -330:
                    ok = False
            if ok:
                break
        prev = w
    mp.mp.prec = 2400
    return mp.mpc(w)


def usable(w):
    for part in (w.real, w.imag):
        f = float(part)
        if math.isinf(f) or math.isnan(f):
            return False
    return True


def main():
    out = sys.stdout
    out.write("// Generated by tests/tools/complex_ref.py (mpmath, 2400 bits).\n")
    out.write("// function, argument re, im, [second argument re, im,] reference re, im\n")
    rows = []
    for fam, fns in FAMILIES.items():
        for fn in fns:
            for x, y in COMMON + EXTRA.get(fn, []):
                if fn in ("cot", "csc", "coth", "csch", "acsc", "asec", "acot",
                          "acsch", "acoth", "asech") and x == 0 and y == 0:
                    continue
                try:
                    w = evaluate(ref, fn, x, y)
                except (ZeroDivisionError, ValueError):
                    continue
                if not usable(w):
                    continue
                rows.append((fn, x, y, 0.0, 0.0, float(w.real), float(w.imag)))
    for fn, pts in (("gamma", GAMMA), ("psi", PSI)):
        for x, y in pts:
            w = evaluate(ref, fn, x, y)
            if usable(w):
                rows.append((fn, x, y, 0.0, 0.0, float(w.real), float(w.imag)))
    for (x, y), (u, v) in POW:
        z, wexp = mp.mpc(x, y), mp.mpc(u, v)
        if x == 0 and y == 0:
            continue
        w = evaluate(lambda a, b: mp.exp(b * mp.log(a)), z, wexp)
        if usable(w):
            rows.append(("pow", x, y, u, v, float(w.real), float(w.imag)))
    for (x, y), (u, v) in FRAC_POW:
        w = evaluate(lambda a, b: a ** b, mp.mpc(x, y), mp.mpc(u, v))
        if usable(w):
            rows.append(("powf", x, y, u, v, float(w.real), float(w.imag)))
    for (x, y), n in WHOLE_POW:
        w = evaluate(lambda a: a ** int(n), mp.mpc(x, y))
        if usable(w):
            rows.append(("powi", x, y, float(n), 0.0, float(w.real), float(w.imag)))
    for r in rows:
        out.write('{"%s", %s, %s, %s, %s, %s, %s},\n' % (r[0], *[fmt(v) for v in r[1:]]))


MAX = 1.7976931348623157e308
# Beyond about 1.3e300 in |im z| or -re z, where a double no longer splits into
# halves for the exact products; gamma has underflowed there.
FAR = [(1.0, 1e305), (1.0, -MAX), (-1e301, 1.0), (-MAX, -2.0), (0.5, 1.34e300),
       (171.5, 1e306), (-1e305, 1e305), (-1.5e300, 0.5), (-2e300, -1e-300),
       (-1e308, 5e-324), (0.0, 1.4e300), (-0.5, 1e308), (7.5, -3e301), (-MAX, MAX),
       (1e-300, -1e307), (-2.5, 1e300)]
# Left of the axis with |im z| above 226, where sinh(pi im z) overflows.
STEEP = [(-3.5327667996421197, -345.000000000114), (-0.5, 300.0), (-2.25, 226.5),
         (-1.0, 400.0), (-10.5, -250.0), (-0.001, 240.0), (-1.0, 1e300),
         (-8.78401074228223, 2.1715337172460615e262), (-993.5, -2.58e150), (-300.7, 800.0)]
# Moduli, or distances to a pole, below 1e-154, where the squares underflow;
# and moduli above 1.3e154, where they overflow.
TINY = [(0.0, 1e-200), (1e-300, 1e-300), (1e-200, 0.0), (-1e-200, 1e-200), (-30.0, 1e-300),
        (-90.0, -1.8641758056759029e-174), (-3.0, 1e-200), (-170.0, 5e-324),
        (2e-308, -1e-308), (-150.0, -1e-160), (0.0, 1e-320), (-3.0, 5e-324)]
WIDE = [(1e200, 1e200), (-1e200, 5.0), (0.0, 1e155), (1e160, 0.0), (MAX, 0.0),
        (1.5e308, -1.7e308), (-1e250, -1e250), (-MAX, 1e-300)]
# psi next to 0 and to its poles, also where it overflows.
PSI_TINY = [(-6.756643598918494e-187, 0.0), (-288.0, 4.494451511114569e-252), (-3.0, 1e-300),
            (-1e-200, 1e-200), (-1e-300, -1e-300), (-7.0, -1e-170), (1e-200, 0.0),
            (-1e-320, 0.0), (-3.0, 1e-320)]
# The logarithm of gamma (left of the axis the test reads its real part only).
LNGAMMA = [(1.0, 1e305), (100.0, -1e303), (0.5, 1.4e300), (-1e301, 1.0), (-1e305, 1e305),
           (-2e300, -1e-300), (1.0, -MAX), (-30.0, 1e-300), (1e-200, 0.0), (-0.5, 300.0)]


def far_main():
    out = sys.stdout
    out.write("// Generated by tests/tools/complex_ref.py --far (mpmath, 2400 bits).\n")
    out.write("// function, argument re, im, reference re, im\n")
    rows = [("gamma", p, mp.gamma) for p in FAR + STEEP + TINY]
    rows += [("psi", p, mp.digamma) for p in FAR + STEEP + WIDE + PSI_TINY]
    rows += [("lngamma", p, mp.loggamma) for p in LNGAMMA]
    for fn, (x, y), f in rows:
        w = evaluate(f, mp.mpc(x, y))
        out.write('{"%s", %s, %s, %s, %s},\n'
                  % (fn, fmt(x), fmt(y), fmt(float(w.real)), fmt(float(w.imag))))


# The part that is not reduced, taken in turn.
OTHER = [0.5, -1.5, 2.0, -0.25, 1e-3, 0.0, 7.0, -20.0]
REDUCE_REAL = ["sin", "cos", "tan", "sec", "csc", "cot"]
REDUCE_IMAG = ["exp", "sinh", "cosh", "tanh", "sech", "csch", "coth"]


def binades_main():
    out = sys.stdout
    out.write("// Generated by tests/tools/complex_ref.py --binades (mpmath, 2400 bits).\n")
    out.write("// function, argument re, im, 0, 0, reference re, im\n")
    values = binades.MIDDLE + binades.mixed_all()
    for fn in REDUCE_REAL + REDUCE_IMAG:
        for i, b in enumerate(values):
            o = OTHER[i % len(OTHER)]
            x, y = (b, o) if fn in REDUCE_REAL else (o, b)
            w = evaluate(ref, fn, x, y)
            if usable(w):
                out.write('{"%s", %s, %s, 0.0, 0.0, %s, %s},\n'
                          % (fn, fmt(x), fmt(y), fmt(float(w.real)), fmt(float(w.imag))))


INVERSE = ["asin", "acos", "atan", "asec", "acsc", "acot",
           "asinh", "acosh", "atanh", "asech", "acsch", "acoth"]
# Every inverse function, in every quadrant: huge, tiny and subnormal parts,
# the two parts far apart, and the axes.
EDGE_ALL = [
    (1e80, 1e80), (1e142, 778.0), (778.0, 1e142), (1e300, 1e300), (MAX, MAX), (MAX, 1.0),
    (1.0, MAX), (1e308, 5e-324), (5e-324, 1e308), (1e200, 1e-200), (3e153, 3e153),
    (1.5e154, 1e-3), (1e160, 1e140), (1e-5, 1e200), (1e200, 1e-5), (1e-300, 1e300),
    (1e300, 1e-300), (1e-170, 1e-170), (5e-324, 5e-324), (1e-310, 1e-310), (1e-160, 1e-200),
    (1e-155, 1e-155), (2.2250738585072014e-308, 1e-320), (5e-324, 0.5), (0.5, 5e-324),
    (5e-324, 2.0), (2.0, 5e-324), (1e-310, 3.0), (3.0, 1e-310), (1e-170, 0.7), (0.7, 1e-170),
    (1e-170, 1e10), (1e10, 1e-170), (1e-170, 1.0), (1.0, 1e-170), (2.0, 0.0), (0.5, 0.0),
    (0.0, 2.0), (0.0, 0.5), (1e300, 0.0), (0.0, 1e300), (MAX, 0.0), (0.0, MAX), (5e-324, 0.0),
    (0.0, 5e-324), (1e-170, 0.0), (0.0, 1e-170), (1e-310, 0.0), (0.0, 1e-310),
    # On the unit circle and a double off it, where 1 - |z|^2 cancels.
    (0.6, 0.8), (0.8, 0.6000000000000001), (0.7071067811865476, 0.7071067811865475),
    (0.28, 0.96), (0.9999999999999999, 1e-8), (1e-8, 0.9999999999999999),
]
# Steps off a pole or branch point: along the axis to the neighbouring
# doubles of 1, across it by tiny amounts.
ALONG = [1.0, 1.0 + 2.0 ** -52, 1.0 - 2.0 ** -53, 1.0 + 2.0 ** -40, 1.0 - 2.0 ** -40,
         1.0 + 2.0 ** -20, 1.0 - 2.0 ** -20]
ACROSS = [0.0, 5e-324, 1e-310, 1e-170, 1e-100, 1e-20, 1e-9, 1e-5]
TINY_STEP = [0.0, 5e-324, 1e-310, 1e-170, 1e-40]
NEAR_REAL_ONE = [(a, b) for a in ALONG for b in ACROSS]
NEAR_I = [(b, a) for a, b in NEAR_REAL_ONE]
NEAR_ZERO = [(a, b) for a in TINY_STEP for b in TINY_STEP]
SPECIAL = {
    "asin": NEAR_REAL_ONE, "acos": NEAR_REAL_ONE, "acosh": NEAR_REAL_ONE,
    "atanh": NEAR_REAL_ONE, "atan": NEAR_I, "asinh": NEAR_I,
    "asec": NEAR_REAL_ONE + NEAR_ZERO, "acsc": NEAR_REAL_ONE + NEAR_ZERO,
    "asech": NEAR_REAL_ONE + NEAR_ZERO, "acoth": NEAR_REAL_ONE + NEAR_ZERO,
    "acot": NEAR_I + NEAR_ZERO, "acsch": NEAR_I + NEAR_ZERO,
}


def quadrants(points):
    """Each point with both signs of each part (zeros too), once each."""
    out, seen = [], set()
    for x, y in points:
        for sx in (1.0, -1.0):
            for sy in (1.0, -1.0):
                p = (math.copysign(x, sx * math.copysign(1.0, x)),
                     math.copysign(y, sy * math.copysign(1.0, y)))
                key = (repr(p[0]), repr(p[1]))
                if key not in seen:
                    seen.add(key)
                    out.append(p)
    return out


def edges_main():
    out = sys.stdout
    out.write("// Generated by tests/tools/complex_ref.py --edges (mpmath, 2400 bits).\n")
    out.write("// function, argument re, im, 0, 0, reference re, im\n")
    for fn in INVERSE:
        for x, y in quadrants(EDGE_ALL + SPECIAL[fn]):
            if x == 0 and y == 0:
                continue
            w = evaluate(ref, fn, x, y)
            if usable(w):
                out.write('{"%s", %s, %s, 0.0, 0.0, %s, %s},\n'
                          % (fn, fmt(x), fmt(y), fmt(float(w.real)), fmt(float(w.imag))))


if __name__ == "__main__":
    if sys.argv[1:] == ["--far"]:
        far_main()
    elif sys.argv[1:] == ["--edges"]:
        edges_main()
    elif sys.argv[1:] == ["--binades"]:
        binades_main()
    else:
        main()
