#!/usr/bin/env python3
"""Writes tests/engine/atomfunc_ref.h: reference values for the function library tests.

Run once with mpmath (python3-mpmath), from the top folder:
    python3 tests/tools/atomfunc_ref.py > tests/engine/atomfunc_ref.h
With --random it writes tests/engine/atomfunc_random_ref.h instead: random
points of every real function, each result with what its rounding left, for
a bound in ulps of the exact value:
    python3 tests/tools/atomfunc_ref.py --random > tests/engine/atomfunc_random_ref.h
The arguments in every binade for sin, cos and tan come from binades.py.
Every input is the double written in the table, taken exactly; every result is
computed at 60 significant digits and rounded to the nearest double.

The complex inverses are mpmath's principal values. A real argument beyond a
real domain lies on a cut and takes mpmath's value at that real argument
(asin(2) = pi/2 - 1.317i, asin(-2) = -asin(2), acosh(-2) = 1.317 + pi i).
"""
import math
import sys
from fractions import Fraction

import mpmath as mp

import binades
from psi_zeros import zero as psi_zero

mp.mp.dps = 60
EPS = mp.mpf('1e-45')


def d(x):
    return mp.mpf(float(x))


def f(v):
    v = float(v)
    if v != v:
        return 'NAN'
    if v == float('inf'):
        return 'INFINITY'
    if v == float('-inf'):
        return '-INFINITY'
    return repr(v)


# Complex definitions (principal values).
CFUN = {
    'sin': mp.sin, 'cos': mp.cos, 'tan': mp.tan,
    'cot': lambda z: mp.cos(z) / mp.sin(z),
    'sec': lambda z: 1 / mp.cos(z), 'csc': lambda z: 1 / mp.sin(z),
    'sinh': mp.sinh, 'cosh': mp.cosh, 'tanh': mp.tanh,
    'coth': lambda z: mp.cosh(z) / mp.sinh(z),
    'sech': lambda z: 1 / mp.cosh(z), 'csch': lambda z: 1 / mp.sinh(z),
    'asin': mp.asin, 'acos': mp.acos, 'atan': mp.atan,
    'acot': mp.acot, 'asec': mp.asec, 'acsc': mp.acsc,
    'asinh': mp.asinh, 'acosh': mp.acosh, 'atanh': mp.atanh,
    'acoth': mp.acoth, 'asech': mp.asech, 'acsch': mp.acsch,
    'exp': mp.exp, 'log': mp.log,
    'log10': lambda z: mp.log(z) / mp.log(10),
    'sqrt': mp.sqrt,
}

# The inverse circular functions with the result in degrees.
DEG_CFUN = {n + 'deg': (lambda fn: lambda z: fn(z) * 180 / mp.pi)(CFUN[n])
            for n in ('asin', 'acos', 'atan', 'acot', 'asec', 'acsc')}


def cfun(name):
    return CFUN[name] if name in CFUN else DEG_CFUN[name]


# Real functions on their real domains.
RFUN = dict(CFUN)
RFUN.update({
    'acot': lambda x: mp.atan(1 / x) if x != 0 else mp.pi / 2,
    'acoth': lambda x: mp.atanh(1 / x),
    'asec': lambda x: mp.acos(1 / x),
    'acsc': lambda x: mp.asin(1 / x),
    'asinh': mp.asinh, 'acosh': mp.acosh, 'atanh': mp.atanh,
    'asech': lambda x: mp.acosh(1 / x),
    'acsch': lambda x: mp.asinh(1 / x),
    'log10': lambda x: mp.log10(x),
    'expm': mp.expm1, 'lnp1': mp.log1p,
    'deg2rad': lambda x: x * mp.pi / 180,
    'rad2deg': lambda x: x * 180 / mp.pi,
})

PI = float(mp.pi)
# Arguments of 2^60 and above, reduced by the bits of 2/pi; the hardest double
# for the reduction among them.
LARGE = [2.0 ** 60, 1e22, 1e300, -1.7e308, 6381956970095103.0 * 2.0 ** 797, -3.0 * 2.0 ** 61]
# Two values in every binade, one next to a multiple of pi/2.
BINADES = binades.MIDDLE + binades.spread_all() + binades.near_all()
# Digamma next to its zeros, where the terms of the reflection cancel.
PSI_ZEROS = ['-0.5040830082644554092582693045', '-1.573498473162390458778286043',
             '-2.610720868444144650001537715', '-3.635293366436901097839181567',
             '1.461632144968362341262659543']

REAL = [
    ('sin', [0.5, -1.25, 3.0, 1e-8, 100.5, 100000.3] + LARGE + BINADES),
    ('cos', [0.5, -1.25, 3.0, 1e-8, 100.5, 100000.3] + LARGE + BINADES),
    ('tan', [0.5, -1.25, 1.5, 3.0, 1e-8] + LARGE + BINADES),
    ('cot', [0.5, -1.25, 3.0, 1e-8] + LARGE),
    ('sec', [0.5, -1.25, 3.0] + LARGE),
    ('csc', [0.5, -1.25, 3.0, 1e-8] + LARGE),
    ('sinh', [0.5, -1.25, 1e-8, 20.0, -700.0]),
    ('cosh', [0.5, -1.25, 20.0, 700.0]),
    ('tanh', [0.5, -1.25, 1e-8, 20.0, 1000.0, -1000.0]),
    ('coth', [0.5, -1.25, 20.0, 1000.0]),
    ('sech', [0.5, -1.25, 20.0, 700.0]),
    ('csch', [0.5, -1.25, 20.0, 1e-8]),
    ('asin', [0.5, -0.9, 1e-8, 1.0]),
    ('acos', [0.5, -0.9, 1e-8, -1.0]),
    ('atan', [0.5, -3.0, 1e-8, 1e10]),
    ('acot', [0.5, -3.0, 1e-8, 1e10]),
    ('asec', [1.5, -3.0, 1e10, 1.000001, -1.0001, 1e200, 1.0001, 1.0 + 2.0 ** -30]),
    ('acsc', [1.5, -3.0, 1e10, 1.000001, -1.0001, 1e200, 1.0001, 1.0 + 2.0 ** -30]),
    ('asinh', [0.5, -3.0, 1e-8, 1e10, 1e300]),
    ('acosh', [1.5, 3.0, 1e10, 1e300, 1.000001, 1.0000000000001, 2e150]),
    ('atanh', [0.5, -0.9, 1e-8, 0.999999]),
    ('acoth', [1.5, -3.0, 1e10, 1.000001, -1.0001, 1e300]),
    ('asech', [0.5, 0.99, 1e-10, 0.999999, 1e-300, 0.9999, 1.0 - 2.0 ** -40]),
    ('acsch', [0.5, -3.0, 1e10, 1e-8, 1e-200, 1e-310, -5e-324]),
    ('exp', [0.5, -1.25, 1e-8, 700.0, -700.0]),
    ('log', [0.5, 3.0, 1e-300, 1e300]),
    ('log10', [0.5, 3.0, 1000.0, 1e-300]),
    ('sqrt', [2.0, 0.5, 1e300]),
    ('expm', [1e-17, -1e-10, 0.5, -3.0, 50.0, 9.99e-6, -9.99e-6, 1.01e-5]),
    ('lnp1', [1e-17, -1e-10, 0.5, 3.0, -0.5, 9.99e-6, -9.99e-6, 1.01e-5]),
    ('deg2rad', [180.0, 45.0, -30.0, 1e-5, 1e308, -1.7e308, 5.8e307, 1e300]),
    ('rad2deg', [PI, 1.0, -0.5, 3e306, -3.1e306, 1e300]),
]

# The worst points of differential runs against mpmath (up to 2.9 ulp off
# once, on one build or both), the ends of the kernels' ranges and of their
# tables' rows (the logarithm's, e^x - 1's, the arc tangent's): e^x and
# its reciprocals next to overflow and into the subnormals, tiny arguments of
# the reciprocals of the poles, subnormal results of the inverses.
WORST = [
    ('cot', [-2.337826017720384, -3.36995830265374e-05, -2.030822787371772e+250, 1e-305]),
    ('sec', [2.1120077489008473, -5.146970970159713e+301, -2.3496454874813213]),
    ('csc', [0.00012655395591605135, -1.7856402813972583e+213, -0.8466603718105803, 1e-305]),
    ('sinh', [710.1827671231758, -710.4758600739439, 709.5, -710.2238930980393]),
    ('cosh', [-709.9351046708123, 710.4758600739439, 709.1]),
    ('coth', [0.584281208940471, -3.63149809114486, 1e-305]),
    ('sech', [-0.14104894131742185, 0.0004263734635222212, 709.5, 745.1, 603.6863663415206]),
    ('csch', [-459.5604730345133, -745.0, 1e-305, 0.9891058690664902]),
    ('asin', [0.9656174523211001, 0.43372331333024094, 5e-324, -2.0089775410935e-311,
              -0.06087700854494038]),
    ('acos', [-0.5266706455359407, 0.7346608559337022]),
    ('atan', [2.8934201054754, -0.4568276549936638, 5e-324, -1e308, 0.007812499999999999,
              0.0078125, 0.9999999999999999, 1.0000000000000002]),
    ('acot', [-3.941760224007298, -1.3690936873573598, 1e308, -9.343343880572414e+306]),
    ('asec', [1.0000000017941748, -1.8846217401512146]),
    ('acsc', [-2.377309156343104, 1.7256397375266284, 1e308]),
    ('asinh', [-0.5199581638406698, 1.0011170205547977, 0.29900494609464423, 34218.75713342946]),
    ('acosh', [1.1136459900837838, 1.025599684439921, 2.5871105987811536]),
    ('atanh', [-0.22068175848796034, 0.22297564568510664, -0.2253878337086579, 0.3791022421045116]),
    ('acoth', [-32.298645304176524, 4.8833065397278034e+265]),
    ('asech', [0.8978938999547215, 0.992265000377459, 0.8872283257975283, 0.547809459115925]),
    ('acsch', [1.998514486099566, 2.735157367970473, -3.9765958009199878, 1.9653977371207576,
               -2.939677945506002]),
    ('exp', [709.782712893384, -745.1332191019411, -708.5, 709.5]),
    ('log', [1.4142135623730950, 1.4142135623730951, 0.7071067811865475, 1.001953125, 0.998046875,
             1.0019767975331628, 2.2250738585072014e-308, 4.9e-324, 1.7976931348623157e308]),
    ('log10', [1.3329577557529513, 1.0000000000002567, 1.281331228881835]),
    ('expm', [4.9943468538908437e-11, 0.007438172175174618, 1.8054193175703534e-12, 709.7, -50.0,
              0.34660220063956765, 0.03125, -0.03125, 0.031249999999999997, -0.03530752109132121,
              0.04058187706270498, -39.99, 708.99]),
    ('lnp1', [-7.349038007773703e-09, -5.2973422190741866e-06, 0.707834992805044]),
    ('deg2rad', [1.359958324027e-312, -5e-324]),
    ('rad2deg', [5e-324, -2.2e-308]),
]

# Real arguments beyond the real domain, on both sides of 0.
REALC = [
    ('asin', [2.0, -2.0, -3.0, 1.000001, -1.000001, 1e10, -1e300]),
    ('acos', [1.5, -1.5, 2.0, -2.0, 1.000001, -1e10]),
    ('acosh', [0.5, -0.5, 0.0, -2.0, -1e10, -1.000001, -0.999999, 1e-300]),
    ('atanh', [2.0, -2.0, -3.0, 1.000001, -1.000001, 1e10]),
    ('acoth', [0.5, -0.5, -0.25, 1e-10, -0.999999, 0.0]),
    ('asec', [0.5, -0.5, -0.25, 0.999999, 0.9999, -1e-10]),
    ('acsc', [0.5, -0.5, -0.25, -0.999999, 0.9999, 1e-10]),
    ('asech', [2.0, -0.5, -2.0, 1.000001, -0.999999, -1.000001, -1e-10, 1e10]),
    ('log', [-2.0]), ('log10', [-1.0, -1000.0]),
    ('sqrt', [-4.0, -2.0]),
    ('asec', [0.9736565295514339]),
    # In degrees, each part rounded once.
    ('asindeg', [2.0, -3.0, 1.000001, -1e10]),
    ('acosdeg', [1.5, -2.0, 1.000001, -1e10]),
    ('asecdeg', [-9.665561622761752e-112, 0.5, -0.25, 0.999999]),
    ('acscdeg', [0.5, -0.5, 1e-10, -0.9999]),
]

CPOINTS = [(0.5, 0.3), (-1.2, 0.8), (2.0, -1.5), (-0.3, -2.2)]
# Complex arguments at the ends of the range: a subnormal modulus.
CEDGE = [('log', [(5e-324, 5e-324), (1e-320, 1e-320), (3e-310, -4e-310), (-1e-315, 2e-320)]),
         ('log10', [(5e-324, -5e-324), (2e-310, 1e-310)])]


def real_ref(name, x):
    v = RFUN[name](d(x))
    if isinstance(v, mp.mpc):
        assert abs(v.imag) < mp.mpf('1e-50'), (name, x, v)
        v = v.real
    return v


def cplx_ref(name, z):
    return CFUN[name](mp.mpc(d(z[0]), d(z[1])))


def complex_row(fn, name, z, v):
    print('    {%s, "%s", %s, %s, %s, %s},' % (fn, name, f(z[0]), f(z[1]), f(v.real), f(v.imag)))


def out_unary():
    print('// Real arguments on the real domain: a real result.')
    print('static RealRef const kRealRefs[] = {')
    for name, xs in REAL + WORST:
        for x in xs:
            print('    {%s, "%s", %s, %s},' % (name, name, f(x), f(real_ref(name, x))))
    print('};')
    print()
    print('// Real arguments beyond the real domain: the principal value at that real.')
    print('static RealToComplexRef const kRealToComplexRefs[] = {')
    for name, xs in REALC:
        for x in xs:
            v = mp.mpc(cfun(name)(d(x)))
            print('    {%s, "%s", %s, %s, %s},' % (name, name, f(x), f(v.real), f(v.imag)))
    print('};')
    print()
    print('// Complex arguments.')
    print('static ComplexRef const kComplexRefs[] = {')
    for name in CFUN:
        for z in CPOINTS:
            complex_row(name, name, z, cplx_ref(name, z))
    for name in DEG_CFUN:
        for z in CPOINTS:
            complex_row(name, name, z, DEG_CFUN[name](mp.mpc(d(z[0]), d(z[1]))))
    for name, zs in CEDGE:
        for z in zs:
            complex_row(name, name, z, cplx_ref(name, z))
    for z in CPOINTS:
        v = mp.mpc(d(z[0]), d(z[1])) * 180 / mp.pi
        print('    {rad2deg, "rad2deg", %s, %s, %s, %s},' % (f(z[0]), f(z[1]), f(v.real), f(v.imag)))
    print('};')
    print()


def cpow(z, w):
    if z == 0 and w.real > 0:
        return mp.mpc(0)
    if w == 0:
        return mp.mpc(1)
    return mp.exp(w * mp.log(z))


def out_pow():
    print('// Real powers and roots: x, y, x^y and x^(1/y).')
    print('static PowRef const kRealPowRefs[] = {')
    for x, y in [(2.0, 0.5), (10.0, -3.0), (1.5, 100.0), (0.3, 2.7), (-8.0, 3.0),
                 (1e-3, -50.0), (7.25, 1.0 / 3.0)]:
        print('    {%s, %s, %s},' % (f(x), f(y), f(mp.power(d(x), d(y)).real)))
    print('};')
    print('// Roots: x, n and x^(1/n), 1/n taken exactly.')
    print('static PowRef const kRealRootRefs[] = {')
    for x, n in [(16.0, 2.0), (2.0, 3.0), (1e-6, 3.0), (100.0, 0.5), (1e300, 7.0), (5.5, -2.5),
                 (1e-300, 11.0), (123456.789, -3.0), (7.0, 1e9),
                 (640270139.6018616, 0.42540660130551977), (3.0, 0.1), (1e10, 0.7),
                 (0.001, -0.33), (2.5, 49.9)]:
        print('    {%s, %s, %s},' % (f(x), f(n), f(mp.power(d(x), 1 / d(n)))))
    print('};')
    print()
    print('// Complex powers and roots: z, w, z^w and z^(1/w).')
    print('static CPowRef const kComplexPowRefs[] = {')
    for z, w in [((1.0, 1.0), (2.0, 0.0)), ((2.0, 0.0), (0.0, 1.0)), ((0.5, -0.7), (1.3, 0.4)),
                 ((3.0, 4.0), (0.5, 0.0)), ((-1.5, 0.25), (-2.0, 1.0))]:
        v = cpow(mp.mpc(d(z[0]), d(z[1])), mp.mpc(d(w[0]), d(w[1])))
        print('    {%s, %s, %s, %s, %s, %s},' % (f(z[0]), f(z[1]), f(w[0]), f(w[1]), f(v.real), f(v.imag)))
    print('};')
    print('// Negative real bases with fractional exponents: the principal value.')
    print('static CPowRef const kNegativePowRefs[] = {')
    for x, y in [(-8.0, 1.0 / 3.0), (-4.0, 0.5), (-2.0, 1.5), (-1.0, 0.25), (-27.0, -1.0 / 3.0),
                 (-0.5, 2.5), (-10.0, 0.1), (-3.0, 1e-8), (-2.0, 1000.5), (-1.0, -0.5)]:
        v = cpow(mp.mpc(d(x), 0), mp.mpc(d(y), 0))
        v = mp.mpc(0 if abs(v.real) < abs(v) * EPS else v.real, v.imag)
        print('    {%s, 0.0, %s, 0.0, %s, %s},' % (f(x), f(y), f(v.real), f(v.imag)))
    print('};')
    print('// Negative radicands with an even or a fractional index: the principal value.')
    print('static CPowRef const kNegativeRootRefs[] = {')
    for x, n in [(-4.0, 2.0), (-16.0, 4.0), (-8.0, 4.0), (-2.0, 0.3), (-1e-300, 6.0), (-8.0, -2.0),
                 (-27.0, 1.5)]:
        v = cpow(mp.mpc(d(x), 0), 1 / mp.mpc(d(n), 0))
        v = mp.mpc(0 if abs(v.real) < abs(v) * EPS else v.real, v.imag)
        print('    {%s, 0.0, %s, 0.0, %s, %s},' % (f(x), f(n), f(v.real), f(v.imag)))
    print('};')
    print('// Negative radicands (and -0) with an odd whole index: the real root -(|x|^(1/n)).')
    print('static PowRef const kOddRootRefs[] = {')
    for x, n in [(-8.0, 3.0), (-27.0, 3.0), (-0.008, 3.0), (-2.0, 5.0), (-1e-300, 3.0), (-8.0, -3.0),
                 (-1.0, 7.0), (-3.0, 1.0), (-10.0, -7.0), (-0.5, 11.0), (-123456.789, -3.0),
                 (-1e-10, 101.0), (-5e-324, 3.0), (-1.7976931348623157e308, 3.0), (-1e300, 7.0),
                 (-2.0, 9007199254740991.0), (-8.0, 1000000000000001.0), (-1e300, -9007199254740991.0),
                 (-0.0, 3.0), (-0.0, -3.0), (-math.inf, 3.0), (-math.inf, -5.0)]:
        if x == 0 or math.isinf(x):
            v = -(abs(x) ** (1.0 / n)) if n > 0 else -(0.0 if math.isinf(x) else math.inf)
        else:
            v = -mp.power(-d(x), 1 / d(n))
        print('    {%s, %s, %s},' % (f(x), f(n), f(v)))
    print('};')
    print('// ALog of complex values: 10^w (imaginary parts up to the largest double).')
    print('static CPowRef const kAlogRefs[] = {')
    for w in [(2.4334176773198065e-18, -19350972240440.35), (0.5, 3e13), (-1.0, 1e15), (1.0, 9.0),
              (0.3, -7.5e14), (2.0, 123456789.0), (1.0, 9e18), (0.0, 1e50), (1e-5, 1e300),
              (-2.0, 1.7976931348623157e308), (0.5, -1e22), (0.25, 1.5e300), (-0.5, -3e200)]:
        with mp.workdps(400):  # the turn y ln 10 of a huge y
            v = mp.power(10, mp.mpc(d(w[0]), d(w[1])))
        print('    {10.0, 0.0, %s, %s, %s, %s},' % (f(w[0]), f(w[1]), f(v.real), f(v.imag)))
    print('};')
    print('// Powers that are not whole, each part within an ulp: z^w, x^w for a')
    print('// real x (w complex), and z^(1/k); a zero imaginary part of w or k')
    print('// stands for a real exponent or index.')
    part_pow = [((3.0, 4.0), (2.5, 0.0)), ((3.0, 4.0), (3.0, 4.0)), ((-1.0, 1e-300), (0.5, 0.0)),
                ((1e300, 1e-300), (1.0000001, 0.0)), ((0.6, 0.8000000000000002), (1e12 + 0.5, 0.0)),
                ((1.0, 1e-10), (0.0, 1.0)), ((-3.0, 2.0), (-4.000000000000001, 0.0)),
                ((2.0, 1e-200), (0.5, 1e10)), ((1e-300, 2e-300), (-1.01, 0.0)), ((1.2, 3.4), (150.5, 0.0))]
    real_pow = [(2.0, (0.5, 1e13)), (0.3, (-1.5, 2.5e12)), (-2.0, (0.5, 0.5)), (-1e-100, (2.5, 1.0)),
                (7.0, (3.0, 1e-300)), (1e300, (1.01, -0.2)), (10.0, (2.5, 3.0)), (10.0, (-300.5, 1e5))]
    part_root = [((3.0, 4.0), (3.0, 0.0)), ((-4.0, 1e-20), (2.0, 0.0)), ((1e300, 1e299), (3.0, 0.0)),
                 ((0.5, -0.7), (1.3, 0.4)), ((-8.0, 0.5), (-7.0, 0.0)), ((2.0, 3.0), (0.1, 0.0))]
    with mp.workdps(120):
        for name, rows, fn in (
                ('kPartPowRefs', part_pow, lambda z, w: mp.power(mp.mpc(*z), mp.mpc(*w))),
                ('kRealBasePowRefs', [((x, 0.0), w) for x, w in real_pow],
                 lambda z, w: mp.power(mp.mpf(z[0]), mp.mpc(*w))),
                ('kPartRootRefs', part_root, lambda z, w: mp.power(mp.mpc(*z), 1 / mp.mpc(*w)))):
            print('static CPowRef const %s[] = {' % name)
            for z, w in rows:
                v = fn(z, w)
                print('    {%s, %s, %s, %s, %s, %s},' % (f(z[0]), f(z[1]), f(w[0]), f(w[1]), f(v.real), f(v.imag)))
            print('};')
    print('static CPowRef const kComplexRootRefs[] = {')
    for z, w in [((1.0, 1.0), (2.0, 0.0)), ((-8.0, 0.5), (3.0, 0.0)), ((0.5, -0.7), (1.3, 0.4)),
                 ((16.0, 0.0), (4.0, 1.0))]:
        v = cpow(mp.mpc(d(z[0]), d(z[1])), 1 / mp.mpc(d(w[0]), d(w[1])))
        print('    {%s, %s, %s, %s, %s, %s},' % (f(z[0]), f(z[1]), f(w[0]), f(w[1]), f(v.real), f(v.imag)))
    print('};')
    print()


# Gamma next to the top of the double range, left of -171 where it is
# subnormal, a hair off its poles, and across (0, 171).
GAMMA_X = [5.0, 0.5, -0.5, 2.5, 10.3, -3.7, 170.5, 1e-5, 33.0, -7.25, 140.0, 99.99,
           150.3, -150.3, -170.7, 3.5e-9, 171.0, 171.62437695630265, 171.6243769563027,
           -177.00000000000003, -178.00000000005895, -176.5, -180.25, -183.0000001, -171.5,
           -1.0000000000000002, -0.9999999999999999, -2.5e-16, 1e-300, 0.7, 1.3, 1.5, 2.25,
           3.999, 7.0, 12.5, 20.000000001, 45.6, 66.6, 88.8, 101.5, 127.8798700380082,
           128.8798700380082, 160.1, 169.99,
           # Finite values that were refused: tiny arguments, and left of -167
           # where the reflection's products did not split.
           1e-305, -1e-305, 7.4e-301, -7.4e-301, -167.5, -167.9, -167.2]
# Digamma far left, where the reflection cancels next to its zeros.
PSI_X = [-48.784353074119544, -48.7, -10.3, -100.25, -1000.123, -7.77, -25.1, -5e-5, 3e-9,
         0.25, 1.4, 30.5, 1e10, 5e-320]
# Digamma right of 0 on both sides of its zero, where the terms of the shift
# beyond 10 are summed, and beyond 10, where the logarithm is taken at once.
PSI_RIGHT_X = [0.7, 1.05, 1.1115, 1.8117, 1.9, 2.3, 5.05, 9.99, 10.5, 37.3, 1e300,
               # Beyond where x splits for the exact products.
               1.3393857490036325e300, 1.34e300, 1.4e300, 1e305, 1.7976931348623157e308]
# Digamma next to its zeros further left (the zero between -k and 1 - k, to
# 45 digits): the zero rounded to a double, its neighbours, and points up to
# 1e-3 off on both sides; then points a hair off the whole numbers.
PSI_FAR_ZEROS = ['-4.65323776174314244171459815114820736371906942',
                 '-10.7087408382541446519883198569878976331322293',
                 '-27.7598116958267057140452379007500493009492328',
                 '-32.7673691212852644384631533443354038207820733',
                 '-99.8095365021877676556773405525574889833651439',
                 '-1000.86415885578142832325506298827784789988014',
                 '-999999.928827862135641487358513051821494960972']
PSI_NEAR_WHOLE = [-1.0000000000000002, -0.9999999999999999, -4.000000000000001, -3.9999999999999996,
                  -100.00000000000001, -99.99999999999999, -1000.0000000001, -999999.9999999999,
                  -1e6 - 1e-4, -123456.5, -4503599627370495.5, -1e15 - 0.125]


def out_gamma():
    print('// Real gamma, digamma and factorial.')
    print('static RealRef const kGammaRefs[] = {')
    for x in GAMMA_X:
        print('    {gamma, "gamma", %s, %s},' % (f(x), f(mp.gamma(d(x)))))
    near = []
    for z in PSI_ZEROS:
        x0 = float(mp.mpf(z))
        near += [x0, x0 + 1e-9, x0 - 3e-6, x0 + 0.004, x0 - 0.03]
    for z in PSI_FAR_ZEROS:
        x0 = float(mp.mpf(z))
        near += [x0, math.nextafter(x0, -math.inf), math.nextafter(x0, math.inf)]
        near += [float(mp.mpf(z) + r) for r in (1e-12, -1e-12, 1e-9, -1e-6, 1e-3, -1e-3)]
    for x in [1.0, 2.0, 0.5, -0.5, 3.7, -2.3, 100.0, 1e-3, 12.5] + near + PSI_X + PSI_RIGHT_X + PSI_NEAR_WHOLE:
        print('    {psi, "psi", %s, %s},' % (f(x), f(mp.digamma(d(x)))))
    for x in [2.5, -0.5, 13.0, 20.0, 100.0, 170.0, 7.5, 127.8798700380082, 0.1, -0.3, -1.2,
              -1.5, -2.7, 63.9, 31.99, 170.62437695630265, 1e-20, -168.5]:
        print('    {factorial, "factorial", %s, %s},' % (f(x), f(mp.gamma(d(x) + 1))))
    print('};')
    print('static ComplexRef const kComplexGammaRefs[] = {')
    for z in [(1.0, 1.0), (0.5, -2.0), (-2.5, 0.3), (7.5, 3.0), (30.0, 10.0), (0.0, 2.0)]:
        v = mp.gamma(mp.mpc(d(z[0]), d(z[1])))
        print('    {gamma, "gamma", %s, %s, %s, %s},' % (f(z[0]), f(z[1]), f(v.real), f(v.imag)))
    for z in [(1.0, 1.0), (0.5, -2.0), (-2.5, 0.3), (10.0, 5.0), (0.0, 2.0)]:
        v = mp.digamma(mp.mpc(d(z[0]), d(z[1])))
        print('    {psi, "psi", %s, %s, %s, %s},' % (f(z[0]), f(z[1]), f(v.real), f(v.imag)))
    print('};')
    print()


# Angles in degrees: whole turns come off exactly (the double taken as an
# exact fraction), then sin and cos of pi r / 180 by sinpi and cospi, exact
# at multiples of 90; a pole gives NaN.
DEG_ANGLES = [0.0, 30.0, 45.0, 60.0, 90.0, 120.0, 135.0, 150.0, 180.0, 210.0, 225.0, 270.0,
              300.0, 315.0, 360.0, -30.0, -45.0, -90.0, -180.0, -270.0, 450.0, 540.0, 720.0,
              -720.0, 1e10, -1e10, 1e18, 1e22, 1.5e300, 3.6e300, 0.1, 1e-5, 1e-300, 5e-324,
              89.99999999, 90.00000001, 179.999999, 44.999999, 45.000001, 12345.678, -0.75,
              2.0 ** 53 + 90.0, 36000000000000090.0,
              # Subnormal in radians: cot and csc near the top of the range.
              4.278341548344781e-307, 7.170573431536073e-307, 2.008230815192084e-309,
              -1.5982185504231e-310]
DEG_CPOINTS = [(30.0, 1.0), (90.0, 2.0), (180.0, -0.5), (-45.0, 30.0), (270.0, 1e-3),
               (1e10, 5.0), (0.0, 60.0), (123.4, -56.7), (360.0, 1e5),
               # Large imaginary parts, whose rounding in radians the result feels.
               (45.0, 40000.0), (10.0, 5000.0), (0.5, 30000.1), (-30.0, -1000.0)]
DEG_INVERSE = [('asin', [0.5, -0.5, 1.0, -1.0, 0.25, 1e-8, 0.8660254037844386, 0.7071067811865476,
                        1e-300, 5e-324, 0.9999999999999999, -0.999999, 0.3, 2.0089775410935e-311]),
               ('acos', [0.5, -0.5, 0.0, 1.0, -1.0, 0.999, 0.7071067811865476, 0.8660254037844386,
                        0.9999999999999999, -0.9999999999999999, 1e-300, 0.3]),
               ('atan', [1.0, -1.0, 1.7320508075688772, 0.5, 1e10, 1e-8, 1e300, -1e308, 1e-300,
                        0.5773502691896258, 0.0, 9.442153e-318]),
               ('acot', [1.0, -1.0, 0.0, 2.0, 1e-8, -0.5, 1e300, 1e-300, 1.7320508075688772]),
               ('asec', [2.0, -2.0, 1.0, -1.0, 1.5, 1e200, -1e300, 1.0000000000000002, 1.4142135623730951]),
               ('acsc', [2.0, -2.0, 1.0, -1.0, 1.5, 1e200, -1e300, 1.0000000000000002, -1.4142135623730951])]
DEG_ARGS = [(-1.0, 1.0), (1.0, 1.0), (1.0, -1.0), (-1.0, -1.0), (0.0, 1.0), (0.0, -1.0), (-0.5, 0.8660254037844386),
            (3.0, 4.0), (-1e300, 1e-300), (1e-300, 1e300), (2.0, 1e-20), (-2.0, -1e-20), (1e308, 1e308),
            (-5e-324, 5e-324), (-1e-200, 1e200), (-1e-200, -1e200), (1e-300, -1e300), (-5e-324, 1e308),
            (1e200, -1e-200), (-1e200, -1e-200),
            # Angles that underflow in radians.
            (5.301153023543802e161, -4.661205746376801e-157), (9.436143380771033e-75, 9.1493094945e-314),
            (1.5999344755969682e+293, 2.2636060250130146e-18)]
# Polar forms in degrees: modulus, angle.
DEG_POLAR = [(1.0, 90.0), (2.0, 0.0), (2.0, 180.0), (1.5, -90.0), (3.0, 270.0), (1.0, 45.0),
             (2.0, 30.0), (1.0, 1e10), (-2.0, 60.0), (5.0, 720.0), (1e300, 135.0), (1.0, 1e-5),
             (0.5, -1e22)]


def turns_off(x):
    # Within half a turn of 0: a tiny negative angle stays tiny, with its digits.
    r = Fraction(x) % 360
    if r > 180:
        r -= 360
    return mp.mpf(r.numerator) / r.denominator


def deg_sin_cos(x):
    h = turns_off(x) / 180
    return mp.sinpi(h), mp.cospi(h)


def deg_ref(name, x):
    s, c = deg_sin_cos(x)
    num, den = {'sin': (s, 1), 'cos': (c, 1), 'tan': (s, c), 'cot': (c, s),
                'sec': (1, c), 'csc': (1, s)}[name]
    return mp.mpf('nan') if den == 0 else num / den


def deg_cref(name, z):
    # sin(a + ib) = sin a cosh b + i cos a sinh b, cos(a + ib) = cos a cosh b
    # - i sin a sinh b, with a exact at multiples of 90 degrees.
    s, c = deg_sin_cos(z[0])
    b = d(z[1]) * mp.pi / 180
    sz = mp.mpc(s * mp.cosh(b), c * mp.sinh(b))
    cz = mp.mpc(c * mp.cosh(b), -s * mp.sinh(b))
    return {'sin': sz, 'cos': cz, 'tan': sz / cz, 'cot': cz / sz, 'sec': 1 / cz, 'csc': 1 / sz}[name]


def out_degrees():
    names = ['sin', 'cos', 'tan', 'cot', 'sec', 'csc']
    print('// Angles in degrees: the circular functions (NaN at a pole).')
    print('static RealRef const kDegreeRefs[] = {')
    for name in names:
        for x in DEG_ANGLES:
            print('    {%sdeg, "%sdeg", %s, %s},' % (name, name, f(x), f(deg_ref(name, x))))
    print('};')
    print('static ComplexRef const kComplexDegreeRefs[] = {')
    for name in names:
        for z in DEG_CPOINTS:
            complex_row(name + 'deg', name + 'deg', z, deg_cref(name, z))
    print('};')
    print('// Inverse circular functions with the result in degrees.')
    print('static RealRef const kDegreeInverseRefs[] = {')
    for name, xs in DEG_INVERSE:
        for x in xs:
            print('    {%sdeg, "%sdeg", %s, %s},' % (name, name, f(x), f(real_ref(name, x) * 180 / mp.pi)))
    print('};')
    print('// The argument of a complex number in degrees (the expected real part).')
    print('static ComplexRef const kArgDegreeRefs[] = {')
    for z in DEG_ARGS:
        complex_row('argdeg', 'argdeg', z, mp.mpc(mp.atan2(d(z[1]), d(z[0])) * 180 / mp.pi, 0))
    print('};')
    print('// Polar forms with the angle in degrees: modulus, angle, the complex value.')
    print('static CPowRef const kPolarDegreeRefs[] = {')
    for r, t in DEG_POLAR:
        s_, c_ = deg_sin_cos(t)
        print('    {%s, 0.0, %s, 0.0, %s, %s},' % (f(r), f(t), f(d(r) * c_), f(d(r) * s_)))
    print('};')
    print()


def annuity(n, r, mode):
    # (1 + r mode) ((1 + r)^n - 1) / r, and its limit n at r = 0.
    if r == 0:
        return n
    return (1 + r * mode) * (mp.power(1 + r, n) - 1) / r


def out_finance():
    # PV (1+r)^n + PMT * annuity + FV = 0, the rate given in percent.
    print('// Finance: n, rate in percent, the two known amounts, mode, result.')
    cases = [(10.0, 5.0, -1000.0, 0.0, 0.0), (10.0, 5.0, 0.0, -100.0, 1.0),
             (360.0, 0.5, 200000.0, -1100.0, 0.0), (12.0, 0.0, 1000.0, -50.0, 0.0),
             (12.0, 0.0, 1000.0, -50.0, 1.0), (48.0, 1e-9, 5000.0, -100.0, 0.0),
             (24.0, -2.0, 100.0, 10.0, 1.0), (7.5, 3.25, -250.0, 12.0, 1.0),
             # (1 + r)^n beyond the largest double
             (2000.0, 100.0, 0.0, -1.0, 0.0), (2000.0, 100.0, 1.0, 0.0, 0.0),
             (1100.0, 100.0, 5.0, -1.0, 1.0), (2000.0, 100.0, 0.0, 0.0, 0.0),
             (5100.0, 15.0, -3.0, 2.0, 1.0)]
    print('static FinRef const kFvRefs[] = {')
    for n, rate, pv, pmt, mode in cases:
        r = d(rate) / 100
        fv = -d(pv) * mp.power(1 + r, d(n)) - d(pmt) * annuity(d(n), r, d(mode))
        print('    {%s, %s, %s, %s, %s, %s},' % (f(n), f(rate), f(pv), f(pmt), f(mode), f(fv)))
    print('};')
    print('static FinRef const kPvRefs[] = {')
    for n, rate, fv, pmt, mode in cases:
        r = d(rate) / 100
        pv = (-d(pmt) * annuity(d(n), r, d(mode)) - d(fv)) / mp.power(1 + r, d(n))
        print('    {%s, %s, %s, %s, %s, %s},' % (f(n), f(rate), f(fv), f(pmt), f(mode), f(pv)))
    print('};')
    print('static FinRef const kPmtRefs[] = {')
    for n, rate, pv, fv, mode in cases:
        r = d(rate) / 100
        pmt = (-d(fv) - d(pv) * mp.power(1 + r, d(n))) / annuity(d(n), r, d(mode))
        print('    {%s, %s, %s, %s, %s, %s},' % (f(n), f(rate), f(pv), f(fv), f(mode), f(pmt)))
    print('};')


# Random points of every real function, --random: a fixed seed per
# function, arguments spread over the magnitudes and over the ranges where
# the functions turn, on the real domain and (for the functions that leave
# the real line) beyond it; each result part with what its rounding left.
RANDOM_COUNT = 100
BEYOND_COUNT = 30
CIRCULAR = ['sin', 'cos', 'tan', 'cot', 'sec', 'csc']


def log_uniform(rng, lo, hi):
    return mp_float(mp.exp(rng.uniform(float(mp.log(lo)), float(mp.log(hi)))))


def mp_float(v):
    return float(v)


def signed_rand(rng, v):
    return v if rng.random() < 0.5 else -v


def random_arg(name, rng, i):
    """The i-th argument of name: by turns a value of any magnitude, one of
    the range where the function turns, and one next to its edges."""
    k = i % 3
    lu = lambda lo, hi: log_uniform(rng, lo, hi)
    sg = lambda v: signed_rand(rng, v)
    wide = lambda: sg(lu(5e-324, 1.7e308))
    if name in CIRCULAR:
        return [wide, lambda: rng.uniform(-10, 10), lambda: sg(lu(1e-8, 1e6))][k]()
    if name in [c + 'deg' for c in CIRCULAR]:
        return [wide, lambda: rng.uniform(-720, 720), lambda: sg(lu(1e-8, 1e6))][k]()
    if name in ('asin', 'acos', 'asindeg', 'acosdeg'):
        return [lambda: rng.uniform(-1, 1), lambda: sg(1 - lu(1e-16, 1)), lambda: sg(lu(5e-324, 1))][k]()
    if name in ('atan', 'acot', 'asinh', 'acsch', 'atandeg', 'acotdeg', 'deg2rad', 'rad2deg', 'sq'):
        return [wide, lambda: rng.uniform(-5, 5), lambda: sg(lu(1e-10, 1e10))][k]()
    if name in ('asec', 'acsc', 'acoth', 'asecdeg', 'acscdeg'):
        return [lambda: sg(1 + lu(1e-16, 1.7e308)), lambda: sg(rng.uniform(1, 4)), lambda: sg(lu(4, 1.7e308))][k]()
    if name in ('sinh', 'cosh', 'tanh', 'coth', 'sech', 'csch'):
        return [lambda: rng.uniform(-712, 712), lambda: rng.uniform(-5, 5), lambda: sg(lu(5e-324, 30))][k]()
    if name == 'acosh':
        return [lambda: 1 + lu(1e-16, 1.7e308), lambda: rng.uniform(1, 4), lambda: lu(1e10, 1.7e308)][k]()
    if name == 'atanh':
        return [lambda: rng.uniform(-1, 1), lambda: sg(lu(5e-324, 1)), lambda: sg(1 - lu(1e-16, 1))][k]()
    if name == 'asech':
        return [lambda: rng.uniform(0, 1), lambda: lu(5e-324, 1), lambda: 1 - lu(1e-16, 1)][k]()
    if name == 'exp':
        return [lambda: rng.uniform(-745, 709.78), lambda: rng.uniform(-3, 3), lambda: sg(lu(5e-324, 1))][k]()
    if name == 'expm':
        return [lambda: rng.uniform(-50, 709.78), lambda: rng.uniform(-3, 3), lambda: sg(lu(5e-324, 1))][k]()
    if name in ('log', 'log10', 'sqrt', 'ln'):
        return [lambda: lu(5e-324, 1.7e308), lambda: rng.uniform(0.5, 2), lambda: 1 + sg(lu(1e-16, 0.4))][k]()
    if name == 'lnp1':
        return [lambda: rng.uniform(-1, 3), lambda: sg(lu(5e-324, 1)), lambda: lu(1, 1.7e308)][k]()
    if name == 'alog':
        return [lambda: rng.uniform(-323.5, 308.25), lambda: rng.uniform(-3, 3), lambda: sg(lu(1e-300, 1))][k]()
    if name == 'gamma':
        return [lambda: rng.uniform(-185, 171.6), lambda: rng.uniform(-5, 5), lambda: sg(lu(1e-300, 1))][k]()
    if name == 'factorial':
        return [lambda: rng.uniform(-185, 170.6), lambda: rng.uniform(-5, 5), lambda: sg(lu(1e-300, 1))][k]()
    if name == 'psi':
        return psi_arg(rng, i)
    if name == 'argdeg':
        return (wide(), wide())
    if name == 'pow':
        b = [lambda: sg(lu(1e-5, 1e5)), lambda: rng.uniform(0, 3), lambda: lu(0.5, 2)][k]()
        y = [lambda: rng.uniform(-700, 700) / abs(float(mp.log(abs(b)))) if abs(b) != 1 else 2.0,
             lambda: float(rng.randint(-60, 60)), lambda: rng.uniform(-20, 20)][k]()
        return (b, float(round(y)) if b < 0 else y)
    if name == 'rootn':
        n = [lambda: sg(rng.uniform(0.5, 40)), lambda: float(rng.randint(2, 20)), lambda: sg(lu(1e-3, 1e3))][k]()
        return (lu(1e-300, 1e300), n)
    raise ValueError(name)


def psi_arg(rng, i):
    """Half the points next to a zero on the negative axis (the zero rounded,
    or up to 1e-3 of it off), the rest over both axes."""
    lu = lambda lo, hi: log_uniform(rng, lo, hi)
    k = i % 4
    if k < 2:
        z = psi_zero(int(lu(1, 1e6)))
        if k == 0:
            return float(z)
        return float(z + signed_rand(rng, lu(1e-15, 1e-3)) * abs(z))
    if k == 2:
        return -lu(1e-8, 1e15)
    return [lambda: rng.uniform(-30, 30), lambda: lu(1e-8, 1e300)][i // 4 % 2]()


def beyond_arg(name, rng, i):
    """Arguments beyond the real domain, where the result is complex."""
    lu = lambda lo, hi: log_uniform(rng, lo, hi)
    sg = lambda v: signed_rand(rng, v)
    name = name[:-3] if name.endswith('deg') else name
    if name in ('asin', 'acos', 'atanh'):
        return sg(1 + lu(1e-16, 1.7e308))
    if name in ('acoth', 'asec', 'acsc'):
        return sg(1 - lu(1e-16, 1)) if i % 2 else sg(lu(5e-324, 1))
    if name == 'acosh':
        return rng.uniform(-1, 1) if i % 2 else -(1 + lu(1e-16, 1.7e308))
    if name == 'asech':
        return -lu(5e-324, 1.7e308) if i % 2 else 1 + lu(1e-16, 1.7e308)
    return -lu(5e-324, 1.7e308)  # log, log10, ln, sqrt


RANDOM_NAMES = ['sin', 'cos', 'tan', 'cot', 'sec', 'csc', 'asin', 'acos', 'atan', 'acot', 'asec',
                'acsc', 'sinh', 'cosh', 'tanh', 'coth', 'sech', 'csch', 'asinh', 'acosh', 'atanh',
                'acoth', 'asech', 'acsch', 'exp', 'log', 'ln', 'log10', 'alog', 'sqrt', 'sq', 'expm',
                'lnp1', 'deg2rad', 'rad2deg'] + [c + 'deg' for c in CIRCULAR] + \
               ['asindeg', 'acosdeg', 'atandeg', 'acotdeg', 'asecdeg', 'acscdeg', 'argdeg', 'pow',
                'rootn', 'gamma', 'factorial', 'psi']
BEYOND_NAMES = ['asin', 'acos', 'acosh', 'atanh', 'acoth', 'asec', 'acsc', 'asech', 'log', 'ln',
                'log10', 'sqrt', 'asindeg', 'acosdeg', 'asecdeg', 'acscdeg']


def random_ref(name, x):
    if name == 'argdeg':
        return mp.atan2(d(x[1]), d(x[0])) * 180 / mp.pi
    if name == 'pow':
        return mp.power(d(x[0]), d(x[1]))
    if name == 'rootn':
        return mp.power(d(x[0]), 1 / d(x[1]))
    if name in [c + 'deg' for c in CIRCULAR]:
        return deg_ref(name[:-3], x)
    if name.endswith('deg') and name not in ('deg2rad', 'rad2deg'):
        return real_ref(name[:-3], x) * 180 / mp.pi
    if name == 'gamma':
        return mp.gamma(d(x))
    if name == 'factorial':
        return mp.gamma(d(x) + 1)
    if name == 'psi':
        return mp.digamma(d(x))
    if name == 'alog':
        return mp.power(10, d(x))
    if name == 'sq':
        return d(x) ** 2
    if name == 'ln':
        return mp.log(mp.mpc(d(x)))
    return real_ref(name, x)


def rest(v):
    """v and what rounding it to a double leaves, or 0 where it overflows."""
    r = float(v)
    return r, (0.0 if r != r or r in (float('inf'), float('-inf')) else float(v - mp.mpf(r)))


def random_row(name, x, v):
    v = mp.mpc(v)
    re, re_rest = rest(v.real)
    im, im_rest = rest(v.imag)
    xs = x if isinstance(x, tuple) else (x, 0.0)
    print('    {"%s", %s, %s, %s, %s, %s, %s},' % (name, f(xs[0]), f(xs[1]), f(re), f(im), f(re_rest), f(im_rest)))


def out_random():
    import random
    print('// Generated by tests/tools/atomfunc_ref.py --random (mpmath, 60 digits); do not edit by hand.')
    print('#pragma once')
    print()
    print('#include <cmath>')
    print()
    print('// A function by its name, its argument (x, or x and y), the real and imaginary')
    print('// parts of its value rounded to doubles, and what the rounding left of each.')
    print('struct RandomRef { char const* name; double x, y, re, im, reRest, imRest; };')
    print()
    print('static RandomRef const kRandomRefs[] = {')
    for name in RANDOM_NAMES:
        rng = random.Random(sum(map(ord, name)) * 1000 + 1)
        for i in range(RANDOM_COUNT):
            x = random_arg(name, rng, i)
            v = random_ref(name, x)
            if isinstance(v, mp.mpf) and mp.isnan(v):
                continue  # a pole of a function in degrees
            random_row(name, x, v)
    for name in BEYOND_NAMES:
        rng = random.Random(sum(map(ord, name)) * 1000 + 2)
        for i in range(BEYOND_COUNT):
            x = beyond_arg(name, rng, i)
            cname = {'ln': 'log'}.get(name, name)
            # The complex formulas cancel some 2 |log10 x| digits.
            with mp.workdps(60 + 2 * int(abs(mp.log10(abs(d(x))))) + 10):
                v = cfun(cname)(mp.mpc(d(x)))
            random_row(name, x, v)
    print('};')


if sys.argv[1:] == ['--random']:
    out_random()
    sys.exit(0)

print('// Generated by tests/tools/atomfunc_ref.py (mpmath, 60 digits); do not edit by hand.')
print('#pragma once')
print()
print('#include <cmath>')
print()
print('#include "engine/atomfunc.h"')
print()
print('struct RealRef { atom (*fn)(atom&); char const* name; double x, expect; };')
print('struct RealToComplexRef { atom (*fn)(atom&); char const* name; double x, re, im; };')
print('struct ComplexRef { atom (*fn)(atom&); char const* name; double xr, xi, re, im; };')
print('struct PowRef { double x, y, expect; };')
print('struct CPowRef { double zr, zi, wr, wi, re, im; };')
print('struct FinRef { double n, rate, a, b, mode, expect; };')
print()
out_unary()
out_pow()
out_gamma()
out_degrees()
out_finance()
