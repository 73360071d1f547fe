#!/usr/bin/env python3
# Lists the functions of the program's layers that nothing in the program
# reaches: a walk over the relocations of the function sections from the
# entry point and the static constructors (unwind tables are no callers).
# Virtual functions count as reached while their class's table is, and inline
# functions that nothing uses are not compiled at all: look for those in the
# sources. Tests, fuzz targets and benchmarks are not part of the program.
#
#   cmake --preset unreached                      # win64, -O0, a section a function
#   cmake --build --preset unreached              # the program only
#   scripts/unreached.py build/unreached          # the list: object, function
#   scripts/unreached.py --check build/unreached  # against scripts/unreached-kept.txt
#
# With --check the list must be what scripts/unreached-kept.txt keeps on
# purpose (one function a line, "function | reason"): a function unreached and
# not kept, or kept and no longer unreached, fails (exit code 1).
import collections
import glob
import os
import re
import subprocess
import sys

OBJDUMP = 'x86_64-w64-mingw32-objdump'
CXXFILT = 'x86_64-w64-mingw32-c++filt'
SYMBOL = re.compile(r'\[\s*\d+\]\(sec\s+(-?\d+)\)\(fl 0x..\)\(ty\s+\w+\)\(scl\s+(\d+)\) \(nx \d\) 0x[0-9a-f]+ (\S+)')
SECTION = re.compile(r'\s*(\d+)\s+(\S+)\s+[0-9a-f]+')
RELOC_HEAD = re.compile(r'RELOCATION RECORDS FOR \[(.*)\]:')
RELOC = re.compile(r'[0-9a-f]{8,}\s+\S+\s+(\S+)')


def run(*args, text=None):
    return subprocess.run(args, input=text, capture_output=True, text=True, check=True).stdout


def demangle(names):
    return run(CXXFILT, text='\n'.join(names)).splitlines() if names else []


def objects(build):
    found = []
    for lib in ['core', 'numeric', 'engine', 'lcd', 'modes', 'calc']:
        found += glob.glob(f'{build}/CMakeFiles/kq_{lib}.dir/**/*.obj', recursive=True)
    for target in ['kq_app', 'kqcalc2']:
        found += glob.glob(f'{build}/app/CMakeFiles/{target}.dir/**/*.obj', recursive=True)
    return sorted(found)


def main(build):
    objs = objects(build)
    if not objs:
        sys.exit(f'no objects under {build}')
    sections = {}                             # object -> its section names
    where = {}                                # (object, symbol) -> section
    defined = collections.defaultdict(list)   # external symbol -> [(object, section)]
    refs = collections.defaultdict(list)      # (object, section) -> referenced names
    for o in objs:
        names = {}
        for line in run(OBJDUMP, '-h', '-w', o).splitlines():
            m = SECTION.match(line)
            if m:
                names[int(m.group(1)) + 1] = m.group(2)
        sections[o] = set(names.values())
        for line in run(OBJDUMP, '-t', o).splitlines():
            m = SYMBOL.match(line)
            if not m or int(m.group(1)) <= 0 or int(m.group(1)) not in names:
                continue
            sec, name = names[int(m.group(1))], m.group(3)
            if name == sec:
                continue
            where[(o, name)] = sec
            if m.group(2) == '2':
                defined[name].append((o, sec))
        current = None
        for line in run(OBJDUMP, '-r', o).splitlines():
            m = RELOC_HEAD.match(line)
            if m:
                current = m.group(1)
                continue
            m = RELOC.match(line)
            if m and current:
                refs[(o, current)].append(re.sub(r'[+-]0x[0-9a-f]+$', '', m.group(1)))

    def targets(node):
        o = node[0]
        for name in refs.get(node, []):
            if (o, name) in where:
                yield (o, where[(o, name)])
            elif name in sections[o]:
                yield (o, name)
            else:
                yield from defined.get(name, [])

    roots = [(o, s) for o in objs for s in sections[o] if s.startswith(('.ctors', '.CRT', '.init_array'))]
    for entry in ['main', 'WinMain']:
        roots += defined.get(entry, [])
    seen, todo = set(roots), list(roots)
    while todo:
        node = todo.pop()
        if node[1].startswith(('.pdata', '.xdata')):
            continue
        for t in targets(node):
            if t not in seen:
                seen.add(t)
                todo.append(t)

    # A function compiled into several objects (inline, templates) or under
    # several names (constructor and destructor variants) is reached once any is.
    reached = {s for _, s in seen}
    reached_names = set(demangle(sorted(s[6:] for s in reached if s.startswith('.text$'))))
    left = sorted({(os.path.basename(o), s[6:]) for o in objs for s in sections[o]
                   if s.startswith('.text$') and s not in reached})
    rows = set()
    for (o, _), name in zip(left, demangle([s for _, s in left])):
        qualified = name.split('(')[0]
        if name in reached_names or 'std::' in qualified or '__gnu_cxx' in qualified:
            continue
        rows.add(f'{o.removesuffix(".obj")}\t{name}')
    return sorted(rows)


def kept_functions(path):
    kept = {}
    for number, line in enumerate(open(path, encoding='ascii'), 1):
        line = line.rstrip('\n')
        if not line.strip() or line.startswith('#'):
            continue
        name, bar, reason = line.partition(' | ')
        if not bar or not reason.strip():
            sys.exit(f'{path}:{number}: not "function | reason": {line}')
        kept[name.strip()] = number
    return kept


def check(rows, path):
    names = {row.split('\t', 1)[1] for row in rows}
    kept = kept_functions(path)
    fail = False
    for row in rows:
        if row.split('\t', 1)[1] not in kept:
            print(f'unreached and not kept: {row}')
            fail = True
    for name, number in sorted(kept.items(), key=lambda k: k[1]):
        if name not in names:
            print(f'{path}:{number}: kept but reached (or gone): {name}')
            fail = True
    print(f'unreached: {len(names)} functions, {len(kept)} kept on purpose' + (', FAILED' if fail else ''))
    return 0 if not fail else 1


if __name__ == '__main__':
    args = sys.argv[1:]
    checking = '--check' in args
    args = [a for a in args if a != '--check']
    rows = main(args[0] if args else 'build/unreached')
    if checking:
        sys.exit(check(rows, os.path.join(os.path.dirname(os.path.abspath(__file__)), 'unreached-kept.txt')))
    print('\n'.join(rows))
