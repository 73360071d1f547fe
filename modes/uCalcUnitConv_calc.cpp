// The unit converter's result list: the value converted into every unit of
// the category but the base unit.
#include <cmath>

#include "core/astrings.h"
#include "engine/atomlist.h"
#include "engine/atomstack.h"
#include "lcd/TCalcHost.h"
#include "modes/uCalcUnitConv.h"
#include "numeric/ameasure.h"

namespace {

// Results from 10^-p to 10^p in size are shown in plain form, the others in exponent form.
struct TPlainRange {
    double low = 1, high = 1;

    explicit TPlainRange(int precision)
    {
        int p = precision < maxUnitConvPrecision ? precision : maxUnitConvPrecision;
        for (int k = 0; k < p; ++k) {
            low /= 10;
            high *= 10;
        }
    }
    bool contains(double x) const { return low <= std::fabs(x) && std::fabs(x) <= high; }
};

}  // namespace

void TCalcUnitConv::Calculate()
{
    TPlainRange plain(stack ? stack->getprecision() : 0);
    resultUnits->Clear();
    results->clear();
    CUnit base(baseUnit);
    for (int i = 0; i < unitTexts->Count(); ++i) {
        if (i == basePos - 1)
            continue;
        XString u = unitTexts->String(i);
        CUnit target(u);
        resultUnits->Add(u);
        if (!CompareKind(base, target) || base.ZeroKind()) {
            results->addatom(new atom(), nullptr, nullptr);
            continue;
        }
        double x = CMeasure(value, base).ConvertTo(target).GetValue();
        results->addatom(new atom(x, plain.contains(x) ? aifDec : aifExp), nullptr, nullptr);
    }
    cursor = offset = 0;
}
