// The three time-value-of-money formulas on values.
#include <cmath>

#include "engine/atomfunc.h"
#include "engine/atomfunc_util.h"
#include "numeric/atomutil.h"

using namespace atomfunc;

namespace {

// The fourth and fifth finance arguments: a number, or an empty value for
// an omitted one.
bool numericOrOmitted(atom& x) { return x.isnumeric() || x.type() == aUnknown; }

// Checked arguments as plain doubles, in the order the formulas take them. What a and b mean
// depends on the caller: fv passes pv and pmt, pmt passes pv and fv, pv passes fv and pmt.
struct Finance {
    double n, rate, a, b, mode;
};

// Fills f only when all five arguments are acceptable; on false it is left uninitialised, so
// callers return before reading it.
bool financeArgs(atom& n, atom& rate, atom& a, atom& b, atom& mode, Finance& f)
{
    if (!n.isnumeric() || !rate.isnumeric() || !a.isnumeric())
        return false;
    if (!numericOrOmitted(b) || !numericOrOmitted(mode))
        return false;
    f.n = realOf(n);
    f.rate = realOf(rate);
    f.a = realOf(a);
    f.b = b.isnumeric() ? realOf(b) : 0.0;
    double m = mode.isnumeric() ? realOf(mode) : 0.0;
    // Reduces the mode to a flag: 5 or -1 becomes 1, an omitted mode 0.
    f.mode = (m != 0 || std::isnan(m)) ? 1.0 : 0.0;
    return true;
}

}  // namespace

atom fv(atom& n, atom& rate, atom& pv, atom& pmt, atom& mode)
{
    Finance f;
    if (!financeArgs(n, rate, pv, pmt, mode, f))
        return atom();
    return realResult(finance_fvex(f.n, f.rate, f.a, f.b, f.mode));
}

atom pmt(atom& n, atom& rate, atom& pv, atom& fv, atom& mode)
{
    Finance f;
    if (!financeArgs(n, rate, pv, fv, mode, f))
        return atom();
    return realResult(finance_paymtex(f.n, f.rate, f.a, f.b, f.mode));
}

atom pv(atom& n, atom& rate, atom& fv, atom& pmt, atom& mode)
{
    Finance f;
    if (!financeArgs(n, rate, fv, pmt, mode, f))
        return atom();
    return realResult(finance_pvex(f.n, f.rate, f.a, f.b, f.mode));
}
