#!/usr/bin/env python3
"""Writes tests/support/decimal_ref_table.inc: number texts with the bits of
the double nearest to each (Python's float() rounds correctly, ties to even),
read by every reader of number texts in the tests of each layer.

The texts: random ones of 1 to 17 digits in exponent form over the whole
exponent range and in plain form, the exact points halfway between
neighbouring doubles (and a hair above and below them) from the subnormals to
the largest double, mantissas of 800 and more digits, and the boundaries of
the range. Every text is in the form all readers take: an optional '-',
digits with at most one '.', optionally 'E' and an exponent with an optional
'-'.

Run: python3 tests/tools/decimal_ref.py > tests/support/decimal_ref_table.inc
"""
import math
import random
import struct
import sys
from decimal import Decimal, getcontext

getcontext().prec = 2000
rng = random.Random(20261217)


def bits(x):
    return struct.unpack("<Q", struct.pack("<d", x))[0]


def digits(n):
    return "".join(rng.choice("0123456789") for _ in range(n))


def with_point(d):
    """The digits with a '.' at a random place, or none."""
    k = rng.randint(0, len(d) + 1)
    return d if k > len(d) else d[:k] + "." + d[k:]


def signed(t):
    return ("-" + t) if rng.random() < 0.3 else t


def exact_text(v):
    """The exact decimal value of a Decimal, in exponent form."""
    sign, ds, exp = v.normalize().as_tuple()
    mantissa = "".join(map(str, ds))
    return ("-" if sign else "") + mantissa[0] + "." + mantissa[1:] + "E" + str(exp + len(mantissa) - 1)


def exponent_texts(count):
    out = []
    for _ in range(count):
        d = digits(rng.randint(1, 17))
        m = with_point(d)
        # Around the whole range: the value's magnitude from 10^-345 to 10^315.
        magnitude = rng.randint(-345, 315)
        out.append(signed(m + "E" + str(magnitude - len(d))))
    return out


def plain_texts(count):
    out = []
    for _ in range(count):
        d = digits(rng.randint(1, 17))
        r = rng.random()
        if r < 0.35:
            t = "0." + "0" * rng.randint(0, 25) + d
        elif r < 0.6:
            t = d + "0" * rng.randint(0, 25)
        else:
            t = with_point(d)
        out.append(signed(t))
    # A few over the whole range, written out in full.
    for _ in range(40):
        d = digits(rng.randint(1, 17))
        if rng.random() < 0.5:
            out.append(signed("0." + "0" * rng.randint(26, 330) + d))
        else:
            out.append(signed(d + "0" * rng.randint(26, 300)))
    return out


def random_double():
    """A positive finite double of any binade, subnormals included."""
    e = rng.randint(-1074, 1023)
    x = math.ldexp(1 + rng.random(), e) if e > -1022 else math.ldexp(rng.randint(1, 2**52 - 1), -1074)
    return x if math.isfinite(x) else 1.0


def halfway_texts(count):
    out = []
    lows = [random_double() for _ in range(count)]
    lows += [5e-324, 2.2250738585072014e-308, 2.225073858507201e-308, 1.0, 9007199254740992.0, 1.7976931348623157e308]
    for x in lows:
        up = math.nextafter(x, math.inf)
        mid = (Decimal(x) + Decimal(up)) / 2 if math.isfinite(up) else Decimal(x) + (Decimal(x) - Decimal(math.nextafter(x, 0))) / 2
        t = exact_text(mid)
        out.append(t)  # the tie: to the even one
        mantissa, exp = t.split("E")
        out.append(mantissa + "0" * 40 + "1E" + exp)  # a hair above
        below = exact_text(mid - Decimal(10) ** (mid.adjusted() - 780))
        out.append(below)  # a hair below, with about 780 digits
    # The same ties far beyond 800 digits: only the digit at the end decides.
    for x in (5e-324, 1.0, 123456.789, 1e300):
        t = exact_text((Decimal(x) + Decimal(math.nextafter(x, math.inf))) / 2)
        mantissa, exp = t.split("E")
        out.append(mantissa + "0" * 1200 + "1E" + exp)
        out.append(mantissa + "0" * 1200 + "E" + exp)
    return out


def long_texts(count):
    out = []
    for _ in range(count):
        d = str(rng.randint(1, 9)) + digits(rng.choice([799, 800, 801, 850, 1000]))
        out.append(signed(with_point(d) + "E" + str(rng.randint(-340, 310) - len(d))))
    out.append("0." + "0" * 300 + "1" + digits(800) + "E-20")
    out.append("9" * 800)
    out.append("0." + "9" * 800)
    return out


SPECIAL = [
    # Wrong before: a digit sum times a power of ten.
    "4.35E15", "33.48795E6", "1000E-325", "0.001E310", "0.123", "0.3", "1.1", "2.675",
    # The range: zero, the smallest subnormal and half of it, the largest double.
    "0", "-0", "0.0E999", "-0.000E-999", "1E99999999999", "-1E99999999999", "1E-99999999999",
    "4.9406564584124654E-324", "2.4703282292062327E-324", "2.4703282292062328E-324",
    "4.94E-324", "5E-324", "3E-324", "2.5E-324", "1E-324", "7.4E-324",
    "2.2250738585072011E-308", "2.2250738585072012E-308", "2.2250738585072014E-308",
    "2.225073858507201136057409796709131975934819546351645648E-308",
    "1.7976931348623157E308", "1.7976931348623158E308", "1.7976931348623159E308",
    "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171540458953514382464234321326889464182768467546703537516986049910576551282076245490090389328944075868508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858368",
    "1E23", "8.5E-1", "9007199254740993", "9007199254740995", "-9007199254740993.0",
    "1E22", "1E-22", "123456789012345678901234567890", "0.1E1", ".5", "5.", "-.5E1", "00000.0001E0004",
]


def main():
    texts = SPECIAL + exponent_texts(2000) + plain_texts(1000) + halfway_texts(40) + long_texts(30)
    seen = set()
    out = sys.stdout
    out.write("// Generated by tests/tools/decimal_ref.py (Python's correctly rounded float()).\n")
    out.write("// text, bits of the nearest double\n")
    for t in texts:
        if t in seen:
            continue
        seen.add(t)
        out.write('{"%s", 0x%016XULL},\n' % (t, bits(float(t))))


if __name__ == "__main__":
    main()
