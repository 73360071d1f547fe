// Rounding of a complex number part by part.
#include "numeric/acomplex.h"
#include "numeric/atomutil.h"

#include <cmath>

namespace {

double fixPart(double p) { return p >= 0.0 ? std::floor(p) : std::ceil(p); }

// Halves away from zero. The fraction p - trunc(p) is exact, so this also
// gets 0.49999999999999994 and large odd integers right, where floor(p + 0.5)
// (and some C runtimes' round) do not.
double roundPart(double p)
{
    if (!(std::fabs(p) < 4503599627370496.0)) return p;  // already whole, or NaN
    double r = std::trunc(p);
    double f = p - r;
    if (f >= 0.5) r += 1.0;
    else if (f <= -0.5) r -= 1.0;
    return r;
}

}  // namespace

CComplex fix(CComplex const& z) { return CComplex(fixPart(z.real()), fixPart(z.imag())); }

CComplex floor(CComplex const& z)
{
    return CComplex(std::floor(z.real()), std::floor(z.imag()));
}

CComplex ceil(CComplex const& z) { return CComplex(std::ceil(z.real()), std::ceil(z.imag())); }

CComplex round(CComplex const& z) { return CComplex(roundPart(z.real()), roundPart(z.imag())); }

CComplex round(CComplex const& z, int n) { return CComplex(dround(z.real(), n), dround(z.imag(), n)); }
