// Text forms of a complex number.
#include <string>

#include "numeric/acomplex.h"
#include "numeric/atomutil.h"

namespace {

// Writes a complex number as a plain number when its imaginary part is zero and as a parenthesised
// pair otherwise, and reads both forms back. One routine composes the text and takes the number
// formatter as a function pointer. Text that cannot be read gives zero, so a zero result does not
// tell bad text from a real zero.
typedef XString (*NumberText)(double, int);

XString compose(CComplex const& z, NumberText n, int precision)
{
    if (z.imag() != 0.0)  // NaN counts as non-zero
        return XString("(") + n(z.real(), precision) + "," + n(z.imag(), precision) + "i)";
    return n(z.real(), precision);
}

// A part of the pair: plain decimal, else exponent form, else 0.
double readPart(std::string const& s)
{
    if (isdoublestr(s.c_str())) return StrToDouble(s.c_str());
    if (isexponentstr(s.c_str())) return StrEToDouble(s.c_str());
    return 0.0;
}

}  // namespace

XString CComplex::ToString() const { return compose(*this, DoubleToStr, -1); }

XString ComplexToStr(CComplex const& z) { return compose(z, DoubleToStr, -1); }

XString ComplexToStrF(CComplex const& z, int n) { return compose(z, DoubleToStr, n < 0 ? 6 : n); }

XString ComplexToStrE(CComplex const& z, int n)
{
    return compose(z, DoubleToStrE, n < 0 ? 6 : n);
}

CComplex StrToComplex(char const* text)
{
    if (!text) return CComplex();
    std::string s(text);
    size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return CComplex();
    size_t e = s.find_last_not_of(' ');
    s = s.substr(b, e - b + 1);
    size_t n = s.size();
    if (isdoublestr(s.c_str())) return CComplex(StrToDouble(s.c_str()), 0.0);
    if (n <= 4) return CComplex();
    size_t p = s.find(',');
    // A semicolon counts as the separator only when the text holds no comma.
    if (p == std::string::npos) p = s.find(';');
    if (s[0] == '(' && s[n - 1] == ')' && p != std::string::npos && p > 0 && p < n - 1) {
        double re = readPart(s.substr(1, p - 1));
        // The closing i is optional. For (3,4i), n is 6 and p is 2, so end is 4 and the imaginary
        // part is the single character at 3.
        size_t end = s[n - 2] == 'i' ? n - 2 : n - 1;
        double im = end > p + 1 ? readPart(s.substr(p + 1, end - p - 1)) : 0.0;
        return CComplex(re, im);
    }
    if (p == std::string::npos && isexponentstr(s.c_str()))
        return CComplex(StrEToDouble(s.c_str()), 0.0);
    return CComplex();
}
