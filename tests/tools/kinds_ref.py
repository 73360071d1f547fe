#!/usr/bin/env python3
"""Writes tests/engine/kinds_ref_table.inc: every operation against every kind of value.

Run from the top folder with mpmath (python3-mpmath):
    python3 tests/tools/kinds_ref.py > tests/engine/kinds_ref_table.inc

Each cell is what the stack gives for the operation on two values (the left one
on level 2) or on one: a value, or the refusal with its code and its words,
which name the kinds, units or dimensions refused. The rules below are the
calculator's rules for each pair of kinds, written out on their own; a number is
the double nearest to its value computed by mpmath at 60 digits, with the ulps
it may be off (0: the nearest double itself). The values are chosen so that
sums, means, moduli and unit conversions are exact in binary.
"""
from fractions import Fraction as Q

import mpmath as mp

mp.mp.dps = 60
DEG = '\xb0'

# Kinds: name, the text the test reads the value from, the kind, the value.
KINDS = [
    ('whole', '6', 'real', Q(6)),
    ('based', '#h3', 'based', 3),
    ('real', '2.5', 'real', Q(5, 2)),
    ('complex', '(3,4)', 'complex', (Q(3), Q(4))),
    ('metre', '3_m', 'meas', (Q(3), 'm')),
    ('centimetre', '25_cm', 'meas', (Q(25), 'cm')),
    ('second', '2_s', 'meas', (Q(2), 's')),
    ('celsius', '10_' + DEG + 'C', 'meas', (Q(10), DEG + 'C')),
    ('vector', '[3 4]', 'vector', [(Q(3), Q(0)), (Q(4), Q(0))]),
    ('string', '"ab"', 'string', 'ab'),
    ('truth', 'True', 'truth', True),
    ('expression', "'x+1'", 'expr', 'x+1'),
]

ARTICLE = {'real': 'a number', 'based': 'a based integer', 'complex': 'a complex number',
           'meas': 'a measured value', 'vector': 'a vector', 'string': 'a string',
           'truth': 'a truth value', 'expr': 'an expression'}
PLURAL = {'real': 'numbers', 'based': 'based integers', 'complex': 'complex numbers',
          'meas': 'measured values', 'vector': 'vectors', 'string': 'strings',
          'truth': 'truth values', 'expr': 'expressions'}
NUMERIC = ('real', 'based', 'complex', 'truth')

# 1 unit = factor SI base units, dimension: the units of the table.
UNITS = {'m': (Q(1), 'L'), 'cm': (Q(1, 100), 'L'), 's': (Q(1), 'T'), DEG + 'C': (None, 'K')}


class Refused(Exception):
    def __init__(self, code, words):
        super().__init__(words)
        self.code, self.words = code, words


def cap(s):
    return s[0].upper() + s[1:]


def kinds_words(pattern, same, a, b):
    """The operator's words for two kinds (same: the words for two of one kind)."""
    if a[2] == b[2] and same:
        return same.replace('@s', PLURAL[a[2]])
    return cap(pattern.replace('@1', ARTICLE[a[2]]).replace('@2', ARTICLE[b[2]]))


def unit_words(pattern, a, b):
    return cap(pattern.replace('@1', 'a value in ' + a[3][1]).replace('@2', 'a value in ' + b[3][1]))


# ---- values of the model: ('real', Q or mpf), ('based', int), ('complex', (re, im)),
# ('meas', (v, unit)), ('vector', cells), ('truth', b), ('string', s), ('expr', text)

def as_complex(k):
    kind, v = k[2], k[3]
    if kind == 'complex':
        return v
    if kind == 'truth':
        return (Q(1 if v else 0), Q(0))
    return (Q(v), Q(0))


def complex_result(re, im):
    return ('real', re) if im == 0 else ('complex', (re, im))


def cmul(x, y):
    return (x[0] * y[0] - x[1] * y[1], x[0] * y[1] + x[1] * y[0])


def cdiv(x, y):
    n = y[0] * y[0] + y[1] * y[1]
    return ((x[0] * y[0] + x[1] * y[1]) / n, (x[1] * y[0] - x[0] * y[1]) / n)


def plain(x):
    t = repr(float(x))
    return t[:-2] if t.endswith('.0') else t


def text_of(k):
    """A value's text inside an expression: a number in its plain form."""
    kind, v = k[2], k[3]
    if kind == 'expr':
        return '(' + v + ')'
    if kind == 'complex':
        return '(%s,%s)' % (plain(v[0]), plain(v[1]))
    return plain(v)


def symbolic(a, b, op):
    ok = ('real', 'based', 'complex', 'expr')
    if (a[2] == 'expr' or b[2] == 'expr') and a[2] in ok and b[2] in ok:
        return ('expr', text_of(a) + op + text_of(b))
    return None


def si(m):
    v, u = m
    f, dim = UNITS[u]
    if f is None:
        return v + Q(27315, 100), dim
    return v * f, dim


def from_si(v, u):
    f, _ = UNITS[u]
    return v - Q(27315, 100) if f is None else v / f


def unit_product(ua, ub, divide):
    if divide:
        return ua + '/' + ub
    return ua + '^2' if ua == ub else ua + '*' + ub


def value(kind, v, text=None, ulps=0):
    """A result: the ulps its numbers may be off, its text in an expression, its kind and value."""
    return (ulps, text, kind, v)


def real(v, ulps=0):
    return value('real', v if isinstance(v, mp.mpf) else Q(v), None, ulps)


def refuse(code, words):
    raise Refused(code, words)


def addsub(a, b, sub):
    ka, kb = a[2], b[2]
    pattern = '@2 cannot be subtracted from @1' if sub else '@1 and @2 cannot be added'
    same = None if sub else 'Two @s cannot be added'
    sign = -1 if sub else 1
    if ka == kb == 'based':
        return value('based', a[3] + sign * b[3])
    if {ka, kb} <= {'real', 'based'}:
        return real(Q(a[3]) + sign * Q(b[3]))
    if 'complex' in (ka, kb):
        if ka in NUMERIC and kb in NUMERIC:
            x, y = as_complex(a), as_complex(b)
            return value(*complex_result(x[0] + sign * y[0], x[1] + sign * y[1]))
    elif ka == kb == 'vector':
        return value('vector', [(p[0] + sign * q[0], p[1] + sign * q[1]) for p, q in zip(a[3], b[3])])
    elif ka == kb == 'meas':
        (va, ua), (vb, ub) = a[3], b[3]
        if UNITS[ua][1] != UNITS[ub][1]:
            refuse(5, unit_words(pattern, a, b))
        if ua == ub:
            return value('meas', (va + sign * vb, ua))
        return value('meas', (from_si(si(a[3])[0] + sign * si(b[3])[0], ua), ua))
    s = symbolic(a, b, '-' if sub else '+')
    if s:
        return value(*s)
    refuse(5, kinds_words(pattern, same, a, b))


def multiply(a, b):
    ka, kb = a[2], b[2]
    if ka == kb == 'based':
        return value('based', a[3] * b[3])
    if {ka, kb} <= {'real', 'based'}:
        return real(Q(a[3]) * Q(b[3]))
    if 'complex' in (ka, kb) and ka in NUMERIC and kb in NUMERIC:
        return value(*complex_result(*cmul(as_complex(a), as_complex(b))))
    for v, n in ((a, b), (b, a)):
        if v[2] == 'vector' and n[2] in NUMERIC:
            return value('vector', [cmul(c, as_complex(n)) for c in v[3]])
    if ka == kb == 'meas':
        (va, ua), (vb, ub) = a[3], b[3]
        if UNITS[ua][1] != UNITS[ub][1] or ua == ub:
            return value('meas', (va * vb, unit_product(ua, ub, False)))
        return value('meas', (si(a[3])[0] * si(b[3])[0] / UNITS[ua][0] ** 2, ua + '^2'))
    for m, n in ((a, b), (b, a)):
        if m[2] == 'meas' and n[2] in ('real', 'based'):
            return value('meas', (m[3][0] * Q(n[3]), m[3][1]))
    s = symbolic(a, b, '*')
    if s:
        return value(*s)
    refuse(5, kinds_words('@1 and @2 cannot be multiplied', 'Two @s cannot be multiplied', a, b))


def divide(a, b):
    ka, kb = a[2], b[2]
    if ka == kb == 'based':
        return value('based', int(a[3] / b[3]))
    if {ka, kb} <= {'real', 'based'}:
        return real(Q(a[3]) / Q(b[3]))
    if 'complex' in (ka, kb) and ka in NUMERIC and kb in NUMERIC:
        return value(*complex_result(*cdiv(as_complex(a), as_complex(b))), ulps=1)
    if ka == 'vector' and kb in NUMERIC:
        return value('vector', [cdiv(c, as_complex(b)) for c in a[3]], ulps=1)
    if kb == 'vector' and ka in NUMERIC:
        refuse(9, kinds_words('@1 cannot be divided by @2', None, a, b))
    if ka == kb == 'meas':
        (va, ua), (vb, ub) = a[3], b[3]
        if ua == ub:
            return real(va / vb)
        if UNITS[ua][1] != UNITS[ub][1]:
            return value('meas', (va / vb, unit_product(ua, ub, True)))
        return real(si(a[3])[0] / si(b[3])[0])
    if ka == 'meas' and kb in ('real', 'based'):
        return value('meas', (a[3][0] / Q(b[3]), a[3][1]))
    if kb == 'meas' and ka in ('real', 'based'):
        return value('meas', (Q(a[3]) / b[3][0], '1/' + b[3][1]))
    s = symbolic(a, b, '/')
    if s:
        return value(*s)
    refuse(4, kinds_words('@1 cannot be divided by @2', None, a, b))


def mpf(q):
    return mp.mpf(q.numerator) / q.denominator


def mpc(z):
    return mp.mpc(mpf(z[0]), mpf(z[1]))


def from_mpc(w, ulps):
    if w.imag == 0:
        return real(w.real, ulps)
    return value('complex', (w.real, w.imag), ulps=ulps)


POWERS = 'Powers and roots of measured values are not computed'


def measured_power(args):
    """A power or root of a measured value by a number (or of two)."""
    if any(k[2] == 'meas' for k in args) and all(k[2] == 'meas' or k[2] in NUMERIC for k in args):
        refuse(5, POWERS)


def power(a, b, root=False):
    ka, kb = a[2], b[2]
    measured_power((a, b))
    if ka == kb == 'based':
        return value('based', int(mp.floor(mp.power(a[3], mp.mpf(1) / b[3] if root else b[3]))))
    if {ka, kb} <= {'real', 'based'}:
        x, y = mpf(Q(a[3])), mpf(Q(b[3]))
        return real(mp.power(x, 1 / y if root else y), 1)
    if 'complex' in (ka, kb) and ka in NUMERIC and kb in NUMERIC:
        x, y = mpc(as_complex(a)), mpc(as_complex(b))
        if root:
            y = 1 / y
        # A power of a whole exponent is exact where its parts are; another
        # rounds each part once from w ln z in double-double.
        whole = y.imag == 0 and y.real == mp.nint(y.real)
        return from_mpc(mp.power(x, y), 0 if whole else 1)
    if not root:
        s = symbolic(a, b, '^')
        if s:
            return value(*s)
        refuse(5, kinds_words('@1 cannot be raised to the power of @2', None, a, b))
    refuse(5, 'RootN does not take ' + (('two ' + PLURAL[ka]) if ka == kb else ARTICLE[ka] + ' and ' + ARTICLE[kb]))


def square(a):
    measured_power((a,))
    if a[2] in ('real', 'based'):
        return real(Q(a[3]) ** 2)
    if a[2] == 'complex':
        return value(*complex_result(*cmul(a[3], a[3])))
    if a[2] == 'expr':
        return value('expr', '(' + a[3] + ')^2')
    refuse(5, 'The square takes no ' + ARTICLE[a[2]].split(' ', 1)[1])


def root(a):
    measured_power((a,))
    if a[2] in ('real', 'based'):
        return real(mp.sqrt(mpf(Q(a[3]))))
    if a[2] == 'complex':
        return from_mpc(mp.sqrt(mpc(a[3])), 0)
    if a[2] == 'expr':
        return value('expr', 'Sqrt(' + a[3] + ')')
    refuse(5, 'Sqrt takes no ' + ARTICLE[a[2]].split(' ', 1)[1])


def modulus(a):
    if a[2] in ('real', 'based'):
        return real(abs(Q(a[3])))
    if a[2] == 'complex':
        return real(mp.sqrt(mpf(a[3][0] ** 2 + a[3][1] ** 2)))
    if a[2] == 'vector':
        return real(mp.sqrt(mpf(sum(c[0] ** 2 + c[1] ** 2 for c in a[3]))))
    refuse(5, 'Abs takes no ' + ARTICLE[a[2]].split(' ', 1)[1])


# ---- comparisons: (equal, less, greater), less and greater None without an order

def ordering(a, b):
    ka, kb = a[2], b[2]
    if ka in NUMERIC and kb in NUMERIC:
        x, y = as_complex(a), as_complex(b)
        if x[1] == 0 and y[1] == 0:
            return x[0] == y[0], x[0] < y[0], x[0] > y[0]
        if (x[1] == 0) != (y[1] == 0):
            return False, None, None
        mx, my = x[0] ** 2 + x[1] ** 2, y[0] ** 2 + y[1] ** 2
        return x == y, mx < my, mx > my
    if ka != kb:
        return False, None, None
    if ka == 'meas':
        (va, ua), (vb, ub) = a[3], b[3]
        if UNITS[ua][1] != UNITS[ub][1]:
            return False, None, None
        x, y = (va, vb) if ua == ub else (si(a[3])[0], si(b[3])[0])
        return x == y, x < y, x > y
    if ka == 'vector':
        la, lb = (sum(c[0] ** 2 + c[1] ** 2 for c in v[3]) for v in (a, b))
        return a[3] == b[3], la < lb, la > lb
    x, y = a[3], b[3]
    if ka in ('string', 'expr'):
        x, y = x.encode('latin-1'), y.encode('latin-1')
    return x == y, x < y, x > y


COMPARISONS = {'==': lambda e, l, g: e, '<>': lambda e, l, g: not e, '<': lambda e, l, g: l,
               '>': lambda e, l, g: g, '<=': lambda e, l, g: e or l, '>=': lambda e, l, g: e or g}


def compare(op, a, b):
    e, l, g = ordering(a, b)
    if l is None and op not in ('==', '<>'):
        if a[2] == b[2] == 'meas':
            refuse(8, unit_words('@1 and @2 have no order', a, b))
        refuse(8, kinds_words('@1 and @2 have no order', 'Two @s have no order', a, b))
    return value('truth', COMPARISONS[op](e, l, g))


def extreme(op, a, b):
    name = op.capitalize()
    both = ': level 2 is %s, level 1 %s' % (ARTICLE[a[2]], ARTICLE[b[2]])
    if not (a[2] == b[2] or (a[2] in NUMERIC and b[2] in NUMERIC)):
        refuse(8, name + ' takes one kind' + both)
    e, l, g = ordering(a, b)
    if l is None:
        if a[2] == 'meas':
            refuse(8, name + ' orders values of one dimension: level 2 is a value in %s, level 1 a value in %s'
                   % (a[3][1], b[3][1]))
        refuse(8, name + ' orders complex numbers only with complex numbers' + both)
    better = l if op == 'max' else g
    return b if better else a


def statistic(op, a, b):
    total = real(0)
    for level, x in ((2, a), (1, b)):
        try:
            if x[2] == 'truth':  # no number to add, wherever it stands
                raise Refused(8, 'truth value')
            total = addsub(total, x, False)
        except Refused:
            refuse(8, op.capitalize() + ' takes numbers: level %d is %s' % (level, ARTICLE[x[2]]))
    if op == 'avg':
        total = divide(total, value('based', 2))
    return total


def convert(a, b):
    if a[2] == b[2] == 'meas':
        (va, ua), (vb, ub) = a[3], b[3]
        if UNITS[ua][1] != UNITS[ub][1]:
            refuse(8, '%s cannot be converted to %s' % (ua, ub))
        return value('meas', (va if ua == ub else from_si(si(a[3])[0], ub), ub))
    refuse(8, kinds_words('@1 cannot be converted to @2', None, a, b))


# Operation: the stack's function, its label in the refusal, the rule, one or two values.
OPERATIONS = [
    ('sfAdd', '+', lambda a, b: addsub(a, b, False), 2),
    ('sfSub', '-', lambda a, b: addsub(a, b, True), 2),
    ('sfMul', '*', multiply, 2),
    ('sfDivide', '/', divide, 2),
    ('sfPow', '^', power, 2),
    ('sfEq', '==', lambda a, b: compare('==', a, b), 2),
    ('sfNe', '<>', lambda a, b: compare('<>', a, b), 2),
    ('sfLt', '<', lambda a, b: compare('<', a, b), 2),
    ('sfGt', '>', lambda a, b: compare('>', a, b), 2),
    ('sfLe', '<=', lambda a, b: compare('<=', a, b), 2),
    ('sfGe', '>=', lambda a, b: compare('>=', a, b), 2),
    ('sfMin', 'Min', lambda a, b: extreme('min', a, b), 2),
    ('sfMax', 'Max', lambda a, b: extreme('max', a, b), 2),
    ('sfSum', 'Sum', lambda a, b: statistic('sum', a, b), 2),
    ('sfAvg', 'Avg', lambda a, b: statistic('avg', a, b), 2),
    ('sfConv', 'Conv', convert, 2),
    ('sfRootN', 'RootN', lambda a, b: power(a, b, True), 2),
    ('sfAbs', 'Abs', modulus, 1),
    ('sfSqrt', 'Sqrt', root, 1),
    ('sfSquare', '^2', square, 1),
]


def cstr(s):
    out, hexed = '"', False
    for ch in s:
        code = ord(ch)
        if code >= 0x80 or ch in '"\\':
            if code >= 0x80:
                out += '\\x%02X' % code
                hexed = True
                continue
            out += '\\' + ch
        else:
            if hexed and ch in '0123456789abcdefABCDEF':
                out += '" "'
            out += ch
        hexed = False
    return out + '"'


def num(x):
    return repr(float(x))


def row(fn, a, b, r):
    ulps = r[0] if isinstance(r[0], int) else 0
    kind, v = r[2], r[3]
    nums = ['0.0'] * 4
    text = ''
    if kind == 'real':
        letter, nums[0] = 'R', num(v)
    elif kind == 'complex':
        letter, nums[0], nums[1] = 'C', num(v[0]), num(v[1])
    elif kind == 'based':
        letter, nums[0] = 'I', num(v)
    elif kind == 'truth':
        letter, text = 'B', 'True' if v else 'False'
    elif kind == 'meas':
        letter, nums[0], text = 'M', num(v[0]), v[1]
    elif kind == 'vector':
        letter = 'V'
        nums = [num(v[0][0]), num(v[0][1]), num(v[1][0]), num(v[1][1])]
    elif kind == 'string':
        letter, text = 'S', v
    else:
        letter, text = 'E', v
    return "    {%s, %d, %d, '%s', %s, %d, 0, %s}," % (fn, a, b, letter, ', '.join(nums), ulps, cstr(text))


def main():
    print('// Generated by tests/tools/kinds_ref.py (mpmath, 60 digits); do not edit by hand.')
    print('// The kinds of values, as the test reads them.')
    print('static KindValue const kKindValues[] = {')
    for k in KINDS:
        print('    {%s, %s},' % (cstr(k[0]), cstr(k[1])))
    print('};')
    print()
    print('// Every operation on every pair of kinds (b -1: an operation of one value).')
    print('static KindCell const kKindCells[] = {')
    for fn, label, rule, n in OPERATIONS:
        for i, a in enumerate(KINDS):
            for j, b in enumerate(KINDS if n == 2 else [None]):
                try:
                    r = rule(a, b) if n == 2 else rule(a)
                    print(row(fn, i, j if n == 2 else -1, r))
                except Refused as e:
                    print("    {%s, %d, %d, '!', 0.0, 0.0, 0.0, 0.0, 0, %d, %s}," %
                          (fn, i, j if n == 2 else -1, e.code, cstr('(' + label + '): ' + e.words + '!')))
    print('};')


main()
