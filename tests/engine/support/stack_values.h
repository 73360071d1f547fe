// Values for the stack tests, built directly (not from text), and a short
// printable form that tells kind, format, validity, name and text.
#pragma once

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "engine/atom.h"
#include "engine/atomstack.h"
#include "tests/engine/support/atom_show.h"

namespace stacktest {

inline atom I(int n, unsigned char format = aifDec) { return atom(n, format); }
inline atom R(double x, unsigned char format = aifDec) { return atom(x, format); }
inline atom B(bool b) { return atom(b); }
inline atom C(double re, double im) { return atom(CComplex(re, im), aifDec); }
inline atom M(double x, char const* unit) { return atom(CMeasure(x, XString(unit)), aifDec); }
inline atom S(std::string const& t) { return atom(("\"" + t + "\"").c_str()); }
inline atom E(std::string const& t) { return atom(("'" + t + "'").c_str()); }
inline atom Y(char const* t) { return atom(t); }
inline atom V(std::initializer_list<double> cells)
{
    std::vector<double> c(cells);
    return atom(CVector(c.data(), static_cast<int>(c.size())));
}
inline atom Named(atom a, char const* name)
{
    a.setname(name);
    return a;
}

// Kind letter (as atomtest::kindLetter), format, valid flag, name and text
// at 10 digits.
inline std::string show(atom const& a)
{
    return std::string(1, atomtest::kindLetter(a)) + "/" + std::to_string(a.format()) + "/" +
           std::to_string(a.valid()) + " " + a.getnamed(10);
}

// The stack from the deepest value to the top, one show() each.
inline std::vector<std::string> contents(atomstack const& s)
{
    std::vector<std::string> out;
    for (int level = s.count() - 1; level >= 0; --level)
        out.push_back(show(s.peek(level)));
    return out;
}

inline void pushall(atomstack& s, std::vector<atom> const& values)
{
    for (atom const& v : values)
        s.push(v);
}

}  // namespace stacktest
