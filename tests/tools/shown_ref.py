#!/usr/bin/env python3
"""Writes tests/engine/shown_ref_table.inc: the texts a screen shows of a real
in the plain, fixed and exponent forms at every precision 0 to 20, computed
from the exact value of each double (Decimal), rounded half to even.

The rules the texts follow: no form shows more than 15 significant digits
(the exponent form at most 14 decimals); a value of 16 whole digits or more,
a plain form that shows fewer significant places than the precision, than 15
and than the value's shortest digits (Python's repr) have, one at least, and a fixed
form of only zeros take the exponent form. A fixed form whose rounding carries
to a new leading digit drops a decimal rather than show a 16th digit. The plain form drops the zeros at
the end of its decimals and the point before them; zero is "0." (fixed
"0.000..." with its decimals).

The values: powers of ten over the whole range, exact ties at several
precisions, values just below a power of ten, and random values of every
magnitude, each with either sign.

Run: python3 tests/tools/shown_ref.py > tests/engine/shown_ref_table.inc
"""
import math
import random
from decimal import Decimal, ROUND_HALF_EVEN, getcontext

getcontext().prec = 2000
rng = random.Random(20261218)
MAX_DIGITS = 15


def quantized(a, decimals):
    return a.quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_EVEN)


def plain_digits(q):
    """A quantized Decimal as fixed text, with all its decimals."""
    return format(q, "f")


def trimmed(t):
    if "." in t:
        t = t.rstrip("0").rstrip(".")
    return t


def fixed_text(x, n, trim):
    """DoubleToStr (trim) or DoubleToStrFixed of x with n decimals."""
    if x == 0:
        return "0." if trim else plain_digits(quantized(Decimal(0), n))
    d = Decimal(x)
    t = plain_digits(quantized(abs(d), n))
    if trim:
        t = trimmed(t)
    return ("-" if x < 0 else "") + t


def exp_text(x, p):
    if x == 0:
        return "0."
    decimals = min(p, MAX_DIGITS - 1)
    a = abs(Decimal(x))
    e = a.adjusted()
    m = quantized(a.scaleb(-e), decimals)
    if m >= 10:
        e += 1
        m = quantized(a.scaleb(-e), decimals)
    return ("-" if x < 0 else "") + trimmed(plain_digits(m)) + "E" + str(e)


def shortest_count(x):
    r = repr(abs(x))
    mant = r.split("e")[0].replace(".", "").lstrip("0")
    return len(mant.rstrip("0")) or 1


def whole_digits(t):
    return len(t.lstrip("-").split(".")[0])


def shown(x, p, form):
    if form == "exp":
        return exp_text(x, p)
    if x == 0:
        return fixed_text(x, p, form == "plain")
    a = abs(Decimal(x))
    lead = a.adjusted()
    if lead >= MAX_DIGITS:
        return exp_text(x, p)
    decimals = min(p, MAX_DIGITS - 1 - lead)
    if form == "fixed":
        q = quantized(a, decimals)
        if q == 0:
            return exp_text(x, p)
        if q.adjusted() + 1 + decimals > MAX_DIGITS:  # 0.99999999999999997 to 1.000...
            decimals = MAX_DIGITS - 1 - q.adjusted()
    else:
        places = lead + 1 + decimals
        if places < 1 or (places < min(p, MAX_DIGITS) and places < shortest_count(x)):
            return exp_text(x, p)
    t = fixed_text(x, decimals, form == "plain")
    return exp_text(x, p) if whole_digits(t) > MAX_DIGITS else t


def values():
    v = []
    for k in range(-307, 309, 7):
        v.append(float("1e%d" % k))
    for k in (-12, -5, -1, 0, 1, 14, 15, 16, 22, 23):
        v.append(float("1e%d" % k))
    # Ties: exactly halfway between two texts of n decimals.
    v += [176301.5, 2.5, 0.5, 1.5, 0.125, 0.375, 1.0625, 9.5, 99.5, 1234.5625, 0.0078125, 95.5]
    # Just below powers of ten, and the issue's own numbers.
    v += [9.999996e-7, 9.99999999e5, 999999999999999.9, 9999999999999999.0, 0.99999999999999989]
    v += [1e12 / 3, 1e20 / 3, 1e15 + 0.3, 3.141592653589793, 0.0000123, 1 / 3, 2 / 3, 1 / 3000000,
          1e-20, 1234567.891, 6.62607015e-34, 9.650404070302572e-256, 5e-324, 1.7976931348623157e308]
    for _ in range(60):
        e = rng.randint(-300, 300)
        v.append(float("%.17fe%d" % (rng.random() * 9 + 1, e)))
    for _ in range(20):
        v.append(rng.random() * 10 ** rng.randint(-6, 16))
    # Rounding that carries to a new leading digit at the last of 15 digits.
    v += [0.9999999999999997, 999999999.9999996, 99999999999999.99, 0.09999999999999999]
    v += [math.nextafter(10.0 ** k, 0) for k in range(-6, 16)]
    out = []
    for i, x in enumerate(v):
        out.append(-x if i % 3 == 2 else x)
    return out


def c_text(t):
    return '"' + t + '"'


def main():
    print("// Written by tests/tools/shown_ref.py: a real's shown text in the plain,")
    print("// fixed and exponent forms at precisions 0 to 20, from its exact value.")
    print("// {value, form, {text at precision 0, 1, ..., 20}}")
    forms = (("plain", "aifDec"), ("fixed", "aifFixed"), ("exp", "aifExp"))
    for x in values():
        for name, code in forms:
            texts = ", ".join(c_text(shown(x, p, name)) for p in range(21))
            print("{%s, %s, {%s}}," % (x.hex(), code, texts))


main()
