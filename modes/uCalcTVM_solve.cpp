// The solver of the time-value-of-money registers, on the finance formulas.
#include <cmath>

#include "modes/uCalcTVM.h"
#include "numeric/atomutil.h"

namespace {

// Payments at the end of each period.
double const endMode = 0;
// finance_rate answers a yearly rate for this many periods a year.
double const financeRatePeriods = 12;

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
    // A count of periods below zero answers no problem.
    if (!std::isfinite(result) || (row == tvmN && result < 0))
        return tvmNoSolution;
    r[row] = result == 0 ? 0 : result;  // no -0
    return tvmSolved;
}
