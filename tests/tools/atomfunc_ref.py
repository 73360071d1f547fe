#!/usr/bin/env python3
"""Writes tests/engine/atomfunc_ref.h: reference values for the function library tests.

Run once with mpmath (python3-mpmath), from the top folder:
    python3 tests/tools/atomfunc_ref.py > tests/engine/atomfunc_ref.h
The arguments in every binade for sin, cos and tan come from binades.py.
Every input is the double written in the table, taken exactly; every result is
computed at 60 significant digits and rounded to the nearest double.

Branch rules of the complex inverses follow the library's definitions:
asec = acos(1/z), acsc = asin(1/z), acot = atan(1/z), asinh = -i asin(iz),
atanh = -i atan(iz), acsch = i acsc(iz), acoth = i acot(iz);
acosh = i acos(z) when re*im > 0, else -i acos(z);
asech = -i asec(z) when re*im > 0, else i asec(z).
A real argument beyond a real domain lies on a cut; the side taken is the one
the complex formulas give for a zero imaginary part (noted per row).
"""
from fractions import Fraction

import mpmath as mp

import binades

mp.mp.dps = 60
I = mp.mpc(0, 1)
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


# Complex definitions (principal values and the library's sign rules).
def c_acosh(z):
    s = 1 if z.real * z.imag > 0 else -1
    return s * I * mp.acos(z)


def c_asech(z):
    s = -1 if z.real * z.imag > 0 else 1
    return s * I * mp.acos(1 / z)


CFUN = {
    'sin': mp.sin, 'cos': mp.cos, 'tan': mp.tan,
    'cot': lambda z: mp.cos(z) / mp.sin(z),
    'sec': lambda z: 1 / mp.cos(z), 'csc': lambda z: 1 / mp.sin(z),
    'sinh': mp.sinh, 'cosh': mp.cosh, 'tanh': mp.tanh,
    'coth': lambda z: mp.cosh(z) / mp.sinh(z),
    'sech': lambda z: 1 / mp.cosh(z), 'csch': lambda z: 1 / mp.sinh(z),
    'asin': mp.asin, 'acos': mp.acos, 'atan': mp.atan,
    'acot': lambda z: mp.atan(1 / z),
    'asec': lambda z: mp.acos(1 / z), 'acsc': lambda z: mp.asin(1 / z),
    'asinh': lambda z: -I * mp.asin(I * z),
    'acosh': c_acosh,
    'atanh': lambda z: -I * mp.atan(I * z),
    'acoth': lambda z: I * mp.atan(1 / (I * z)),
    'asech': c_asech,
    'acsch': lambda z: I * mp.asin(1 / (I * z)),
    'exp': mp.exp, 'log': mp.log,
    'log10': lambda z: mp.log(z) / mp.log(10),
    'sqrt': mp.sqrt,
}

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
    ('acsch', [0.5, -3.0, 1e10, 1e-8]),
    ('exp', [0.5, -1.25, 1e-8, 700.0, -700.0]),
    ('log', [0.5, 3.0, 1e-300, 1e300]),
    ('log10', [0.5, 3.0, 1000.0, 1e-300]),
    ('sqrt', [2.0, 0.5, 1e300]),
    ('expm', [1e-17, -1e-10, 0.5, -3.0, 50.0, 9.99e-6, -9.99e-6, 1.01e-5]),
    ('lnp1', [1e-17, -1e-10, 0.5, 3.0, -0.5, 9.99e-6, -9.99e-6, 1.01e-5]),
    ('deg2rad', [180.0, 45.0, -30.0, 1e-5]),
    ('rad2deg', [PI, 1.0, -0.5]),
]

# Real arguments beyond the real domain: (function, x, side of the cut).
# side -1: the limit from below the real axis, +1: from above.
REALC = [
    ('asin', 2.0, -1), ('asin', -3.0, -1), ('asin', 1.000001, -1),
    ('acos', 1.5, -1), ('acos', -2.0, -1),
    ('acosh', 0.5, -1), ('acosh', -2.0, -1), ('acosh', -1e10, -1), ('acosh', -1.000001, -1),
    ('atanh', 2.0, -1), ('atanh', -3.0, +1), ('atanh', 1.000001, -1),
    ('acoth', 0.5, -1), ('acoth', -0.25, +1),
    ('asec', 0.5, +1), ('asec', -0.25, +1), ('asec', 0.999999, +1), ('asec', 0.9999, +1),
    ('acsc', 0.5, +1), ('acsc', -0.25, +1), ('acsc', -0.999999, +1), ('acsc', 0.9999, +1),
    ('asech', 2.0, -1), ('asech', -0.5, +1), ('asech', -2.0, +1),
    ('asech', 1.000001, -1), ('asech', -0.999999, +1), ('asech', -1.000001, +1),
    ('log', -2.0, +1), ('log10', -1.0, +1), ('log10', -1000.0, +1),
    ('sqrt', -4.0, +1), ('sqrt', -2.0, +1),
]

CPOINTS = [(0.5, 0.3), (-1.2, 0.8), (2.0, -1.5), (-0.3, -2.2)]


def real_ref(name, x):
    v = RFUN[name](d(x))
    if isinstance(v, mp.mpc):
        assert abs(v.imag) < mp.mpf('1e-50'), (name, x, v)
        v = v.real
    return v


def side_ref(name, x, side):
    # The real-axis formulas of each function, written with the side chosen.
    z = mp.mpc(d(x), side * EPS)
    if name in ('acosh', 'asech'):
        base = mp.acos(z) if name == 'acosh' else mp.acos(1 / z)
        v = (-I if name == 'acosh' else I) * base
    else:
        v = CFUN[name](z)
    # Drop what the offset from the axis leaves in a zero part.
    re_, im_ = (v.real if abs(v.real) > 1e-40 else 0), (v.imag if abs(v.imag) > 1e-40 else 0)
    return mp.mpc(re_, im_)


def cplx_ref(name, z):
    return CFUN[name](mp.mpc(d(z[0]), d(z[1])))


def complex_row(fn, name, z, v):
    print('    {%s, "%s", %s, %s, %s, %s},' % (fn, name, f(z[0]), f(z[1]), f(v.real), f(v.imag)))


def out_unary():
    print('// Real arguments on the real domain: a real result.')
    print('static RealRef const kRealRefs[] = {')
    for name, xs in REAL:
        for x in xs:
            print('    {%s, "%s", %s, %s},' % (name, name, f(x), f(real_ref(name, x))))
    print('};')
    print()
    print('// Real arguments beyond the real domain: a complex result on one side of the cut.')
    print('static RealToComplexRef const kRealToComplexRefs[] = {')
    for name, x, side in REALC:
        v = side_ref(name, x, side)
        print('    {%s, "%s", %s, %s, %s},' % (name, name, f(x), f(v.real), f(v.imag)))
    print('};')
    print()
    print('// Complex arguments.')
    print('static ComplexRef const kComplexRefs[] = {')
    for name in CFUN:
        for z in CPOINTS:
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
    print('static PowRef const kRealRootRefs[] = {')
    for x, n in [(16.0, 2.0), (2.0, 3.0), (1e-6, 3.0), (100.0, 0.5), (1e300, 7.0), (5.5, -2.5),
                 (1e-300, 11.0), (123456.789, -3.0), (7.0, 1e9)]:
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
    print('static CPowRef const kNegativeRootRefs[] = {')
    for x, n in [(-8.0, 3.0), (-4.0, 2.0), (-27.0, 3.0), (-16.0, 4.0), (-2.0, 5.0), (-1e-300, 3.0),
                 (-8.0, -3.0)]:
        v = cpow(mp.mpc(d(x), 0), 1 / mp.mpc(d(n), 0))
        v = mp.mpc(0 if abs(v.real) < abs(v) * EPS else v.real, v.imag)
        print('    {%s, 0.0, %s, 0.0, %s, %s},' % (f(x), f(n), f(v.real), f(v.imag)))
    print('};')
    print('static CPowRef const kComplexRootRefs[] = {')
    for z, w in [((1.0, 1.0), (2.0, 0.0)), ((-8.0, 0.5), (3.0, 0.0)), ((0.5, -0.7), (1.3, 0.4)),
                 ((16.0, 0.0), (4.0, 1.0))]:
        v = cpow(mp.mpc(d(z[0]), d(z[1])), 1 / mp.mpc(d(w[0]), d(w[1])))
        print('    {%s, %s, %s, %s, %s, %s},' % (f(z[0]), f(z[1]), f(w[0]), f(w[1]), f(v.real), f(v.imag)))
    print('};')
    print()


def out_gamma():
    print('// Real gamma, digamma and factorial.')
    print('static RealRef const kGammaRefs[] = {')
    for x in [5.0, 0.5, -0.5, 2.5, 10.3, -3.7, 170.5, 1e-5, 33.0, -7.25, 140.0, 99.99,
              150.3, -150.3, -170.7, 3.5e-9, 171.0]:
        print('    {gamma, "gamma", %s, %s},' % (f(x), f(mp.gamma(d(x)))))
    near = []
    for z in PSI_ZEROS:
        x0 = float(mp.mpf(z))
        near += [x0, x0 + 1e-9, x0 - 3e-6, x0 + 0.004, x0 - 0.03]
    for x in [1.0, 2.0, 0.5, -0.5, 3.7, -2.3, 100.0, 1e-3, 12.5] + near:
        print('    {psi, "psi", %s, %s},' % (f(x), f(mp.digamma(d(x)))))
    for x in [2.5, -0.5, 13.0, 20.0, 100.0, 170.0, 7.5]:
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
              2.0 ** 53 + 90.0, 36000000000000090.0]
DEG_CPOINTS = [(30.0, 1.0), (90.0, 2.0), (180.0, -0.5), (-45.0, 30.0), (270.0, 1e-3),
               (1e10, 5.0), (0.0, 60.0), (123.4, -56.7), (360.0, 1e5)]
DEG_INVERSE = [('asin', [0.5, -0.5, 1.0, -1.0, 0.25, 1e-8, 0.8660254037844386, 0.7071067811865476,
                        1e-300, 5e-324, 0.9999999999999999, -0.999999, 0.3]),
               ('acos', [0.5, -0.5, 0.0, 1.0, -1.0, 0.999, 0.7071067811865476, 0.8660254037844386,
                        0.9999999999999999, -0.9999999999999999, 1e-300, 0.3]),
               ('atan', [1.0, -1.0, 1.7320508075688772, 0.5, 1e10, 1e-8, 1e300, -1e308, 1e-300,
                        0.5773502691896258, 0.0]),
               ('acot', [1.0, -1.0, 0.0, 2.0, 1e-8, -0.5, 1e300, 1e-300, 1.7320508075688772]),
               ('asec', [2.0, -2.0, 1.0, -1.0, 1.5, 1e200, -1e300, 1.0000000000000002, 1.4142135623730951]),
               ('acsc', [2.0, -2.0, 1.0, -1.0, 1.5, 1e200, -1e300, 1.0000000000000002, -1.4142135623730951])]
DEG_ARGS = [(-1.0, 1.0), (1.0, 1.0), (1.0, -1.0), (-1.0, -1.0), (0.0, 1.0), (0.0, -1.0), (-0.5, 0.8660254037844386),
            (3.0, 4.0), (-1e300, 1e-300), (1e-300, 1e300), (2.0, 1e-20), (-2.0, -1e-20), (1e308, 1e308),
            (-5e-324, 5e-324)]


def turns_off(x):
    r = Fraction(x) % 360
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
             (24.0, -2.0, 100.0, 10.0, 1.0), (7.5, 3.25, -250.0, 12.0, 1.0)]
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
