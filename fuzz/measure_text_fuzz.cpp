// Covers: numeric/ameasure.cpp numeric/ameasure_value.cpp
// Unit text and measured value readers: any text gives a clear result, and
// what reads whole writes a text that reads whole to the same unit.
#include <cmath>
#include <string>

#include "fuzz/fuzz_support.h"
#include "numeric/ameasure.h"
#include "numeric/atomutil.h"

namespace {

// Equal but for items of power 0 ("m^0" is read and kept, but writes nothing).
int powerOf(CUnit const& u, int id)
{
    int i = u.UnitExists(id);
    return i < 0 ? 0 : u.Item(i).power;
}

bool sameWritten(CUnit const& a, CUnit const& b)
{
    for (int i = 0; i < a.ItemCount(); ++i)
        if (powerOf(b, a.Item(i).id) != a.Item(i).power) return false;
    for (int i = 0; i < b.ItemCount(); ++i)
        if (powerOf(a, b.Item(i).id) != b.Item(i).power) return false;
    return CompareKind(a, b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    std::string t = fuzz::text(data, size);
    XString text(t.c_str());

    CUnit u;
    if (u.FromString(text)) {
        if (!u.InRange()) fuzz::fail("unit read beyond its limits");
        XString back = u.ToString();
        CUnit again;
        if (!again.FromString(back)) fuzz::fail("unit text does not read back");
        if (!sameWritten(again, u)) fuzz::fail("unit text reads back differently");
        (void)u.UnitToSI();
        (void)pow(u, 3);
        (void)sqrt(u);
    } else if (u.ItemCount() != 0) {
        fuzz::fail("refused unit text left items");
    }
    (void)StrToUnit(text);

    CMeasure m;
    bool whole = StrToMeasure(text, m);
    if (whole && std::isfinite(m.GetValue())) {
        // The value layer's writer (the short form writes no "_", and so no
        // exponent form that reads back) at 12 decimals: the value comes back
        // to that precision, the unit exactly.
        XString t1 = MeasureToStrF(m, 12);
        CMeasure m2;
        if (!StrToMeasure(t1, m2)) fuzz::fail("measured value text does not read back");
        if (!sameWritten(m2.Unit(), m.Unit())) fuzz::fail("measured value reads back with another unit");
        double v = m.GetValue();
        if (std::fabs(m2.GetValue() - v) > 1e-11 * std::fmax(1.0, std::fabs(v)))
            fuzz::fail("measured value reads back with another number");
        (void)MeasureToStr(m);
        (void)MeasureToStrE(m, 4);
        (void)m.ConvertToSI();
    }
    (void)ismeasurestr(t.c_str());
    return 0;
}
