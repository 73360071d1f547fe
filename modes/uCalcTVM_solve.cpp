// The solver of the time-value-of-money registers, on the finance formulas.
#include <cfloat>
#include <cmath>

#include "modes/uCalcTVM.h"
#include "numeric/atomutil.h"

namespace {

// Payments at the end of each period.
double const endMode = 0;
// finance_rate answers a yearly rate for this many periods a year.
double const financeRatePeriods = 12;

// Whether the FV or PV register, infinite in doubles, is a finite value
// beyond the largest double. At the rate r per period (above -100%, not 0)
// with l = N ln(1 + r) the future value is -e^l (PV + PMT (1 - e^-l) / r)
// and the present value -e^-l (FV + PMT (e^l - 1) / r): a finite, nonzero
// factor m times e^e, with e the one of l and -l above 0, whose logarithm
// tells.
bool beyondLargest(double const (&r)[tvmRegisterCount], int row, double rate)
{
    if (!(rate > -1) || rate == 0 || (row != tvmFV && row != tvmPV))
        return false;
    double const l = r[tvmN] * std::log1p(rate);
    double const e = row == tvmFV ? l : -l;
    if (!(e > 0) || !std::isfinite(e))
        return false;
    double const m = row == tvmFV ? r[tvmPV] - r[tvmPMT] * std::expm1(-l) / rate
                                  : r[tvmFV] + r[tvmPMT] * std::expm1(l) / rate;
    return std::isfinite(m) && m != 0 && std::log(std::fabs(m)) + e > std::log(DBL_MAX);
}

}  // namespace

TTVMSolveResult SolveTVM(double (&r)[tvmRegisterCount], int row)
{
    double const py = r[tvmPY];
    if (row == tvmPY || row < 0 || row >= tvmRegisterCount)
        return tvmNotSolvable;
    if (py == 0 || !std::isfinite(py))
        return tvmNoPeriodsAYear;
    double const i = r[tvmIYR] / py;  // per cent a period
    double result = NAN;
    switch (row) {
    case tvmN:
        result = finance_nper(i, r[tvmPMT], r[tvmPV], r[tvmFV], endMode);
        break;
    case tvmIYR:
        result = finance_rate(r[tvmN], r[tvmPMT], r[tvmPV], r[tvmFV], endMode) / financeRatePeriods * py;
        break;
    case tvmPV:
        result = finance_pvex(r[tvmN], i, r[tvmFV], r[tvmPMT], endMode);
        break;
    case tvmPMT:
        result = finance_paymtex(r[tvmN], i, r[tvmPV], r[tvmFV], endMode);
        break;
    case tvmFV:
        result = finance_fvex(r[tvmN], i, r[tvmPV], r[tvmPMT], endMode);
        break;
    default:
        break;
    }
    if (std::isinf(result) && beyondLargest(r, row, i / 100))
        return tvmBeyondLargest;
    // A count of periods below zero answers no problem.
    if (!std::isfinite(result) || (row == tvmN && result < 0))
        return tvmNoSolution;
    r[row] = result == 0 ? 0 : result;  // no -0
    return tvmSolved;
}
