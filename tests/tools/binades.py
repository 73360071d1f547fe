"""Arguments in every binade from 2^0 to 2^1023 for the reference tables of
the functions that reduce their argument by pi/2 (imported by atomfunc_ref.py
and complex_ref.py): a value spread over the binade, and a value next to a
multiple of pi/2, where the reduction leaves a tiny remainder."""
from fractions import Fraction
import math

import mpmath as mp

# Values from 2^53 to 2^60, where the reduction once failed.
MIDDLE = [3e17, 5e17, 1e18, -1e18, 2.0 ** 53, 2.0 ** 53 + 2.0, 9e15, -4.5e15,
          2.0 ** 60 - 256.0, 1.1529215046068467e18, 1e16 + 2.0]


def signed(e, x):
    return -x if e % 2 else x


def spread(e):
    """A double in [2^e, 2^(e+1)) whose mantissa bits follow a fixed rule, of
    the sign of (-1)^e."""
    mant = (e * 0x9E3779B97F4A7C15 + 0x2545F491) % 2 ** 52
    return signed(e, math.ldexp(2 ** 52 + mant, e - 52))


def near(e):
    """A double m 2^(e-52) of [2^e, 2^(e+1)) next to a multiple of pi/2, of the
    sign of (-1)^e: m is a multiple of the last continued-fraction denominator
    below 2^53 of the fractional part of 2^(e-51)/pi."""
    with mp.workprec(e + 400):
        a = mp.mpf(2) ** (e - 51) / mp.pi
        man, exp = (a - mp.floor(a)).man_exp
    t = Fraction(man) * Fraction(2) ** exp
    q0, q1 = 0, 1
    while t != 0:
        t = 1 / t
        digit = math.floor(t)
        t -= digit
        q0, q1 = q1, digit * q1 + q0
        if q1 >= 2 ** 53:
            break
    q = q0 if q1 >= 2 ** 53 else q1
    m = q * -(-2 ** 52 // q)
    return signed(e, math.ldexp(m, e - 52))


def spread_all():
    return [spread(e) for e in range(1024)]


def near_all():
    return [near(e) for e in range(1024)]


def mixed_all():
    """One value a binade: spread in the even binades, next to a multiple of
    pi/2 in the odd ones."""
    return [near(e) if e % 2 else spread(e) for e in range(1024)]
