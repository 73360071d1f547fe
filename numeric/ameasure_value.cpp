// Measured values: construction, text forms, binary record and arithmetic.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

#include "numeric/acomplex_exact.h"
#include "numeric/ameasure.h"
#include "numeric/atomutil.h"

namespace {

// Powers above this are computed with the library's pow instead of a loop.
constexpr int kMaxPowerLoop = 1024;

// The common answer to an operation that cannot be done: the value 0 with a default unit. No
// exception or flag goes with it.
CMeasure refuse()
{
    return CMeasure();
}

// The result of an operation, refused when its powers leave the range.
CMeasure checked(double v, CUnit const& u)
{
    // The powers are tested before a measure is built, so a unit outside the range does not reach
    // a caller.
    if (!u.InRange()) return refuse();
    return CMeasure(v, u);
}

// x in SI units, every temperature taken as an interval.
CMeasure inSI(CMeasure const& x)
{
    if (x.BelongToSI()) return x;
    return ConvertInterval(x, x.Unit().UnitToSI(), true);
}

// The power of two of the larger of two values (0 for zero, an infinity or
// NaN): the steps through the SI units are linear, so that the values are
// taken by 2^-e before them and the result by 2^e after; then no step
// overflows (1.7E308 km + 1 mi) or loses the digits of a subnormal value,
// and each rounds as it did on values in the normal range.
int powerOfTwo(double x, double y = 0)
{
    // frexp writes m as a fraction in [0.5, 1) times 2^e: 5 is 0.625 * 2^3, so e is 3 and the
    // scaled value 0.625.
    double const m = std::max(std::fabs(x), std::fabs(y));
    int e = 0;
    // frexp leaves the exponent unspecified for an infinity or NaN, so these keep e = 0.
    if (std::isfinite(m) && m != 0) std::frexp(m, &e);
    return e;
}

// Works on a copy, so the unit and the exponent form stay as they were.
CMeasure scaled(CMeasure const& x, int e)
{
    CMeasure r(x);
    r.SetValue(acx::scale2(x.GetValue(), e));
    return r;
}

// Shared by + and -, which differ only in op. The result is in the first operand's unit and is
// built anew, so it loses the exponent form.
template <typename Op>
CMeasure sumOrDifference(CMeasure const& a, CMeasure const& b, Op op)
{
    CUnit const& ua = a.Unit();
    CUnit const& ub = b.Unit();
    if (!CompareKind(ua, ub)) return refuse();
    // Equal units need no conversion, so the only rounding is that of op.
    if (ua == ub) return CMeasure(op(a.GetValue(), b.GetValue()), ua);
    if (TemperatureUnit(ua) || TemperatureUnit(ub)) {
        // The second temperature is a difference: by its scale alone into the
        // first's unit (10 \xB0C + 1 K is 11 \xB0C), then the numbers.
        CMeasure bb = inSI(b);
        if (!ua.BelongToSI()) bb = ConvertInterval(bb, ua, false);
        // The numbers may be combined only in one unit; a conversion that ended elsewhere is
        // refused.
        if (bb.Unit() != ua) return refuse();
        return CMeasure(op(a.GetValue(), bb.GetValue()), ua);
    }
    // The second value into the first's unit (rounded once), then the
    // numbers, both taken by 2^-e so that neither step overflows.
    int const e = powerOfTwo(a.GetValue(), b.GetValue());
    CMeasure const B = ConvertMeasure(scaled(b, -e), ua, false);
    double const r = op(acx::scale2(a.GetValue(), -e), B.GetValue());
    return CMeasure(acx::scale2(r, e), ua.Compose());
}

}  // namespace

CMeasure::CMeasure() : reserved_(0), value_(0), exponent_(false) {}

CMeasure::CMeasure(double v, CUnit const& u) : reserved_(0), unit_(u), value_(v), exponent_(false) {}

// Whether the unit text could be read is not reported here; StrToMeasure returns that.
CMeasure::CMeasure(double v, XString text) : reserved_(0), value_(v), exponent_(false)
{
    unit_.FromString(text);
}

CMeasure::CMeasure(CMeasure const& other) = default;

CMeasure::~CMeasure() = default;

CMeasure& CMeasure::operator=(CMeasure const& other) = default;

XString CMeasure::ToString() const
{
    XString s = exponent_ ? DoubleToStrE(value_, -1) : DoubleToStr(value_, -1);
    if (unit_.ItemCount() > 0) s += XString("_") + unit_.ToString();
    return s;
}

// The 8 bytes are the value. The exponent form is not part of the record.
int CMeasure::GetSize() const
{
    return unit_.GetSize() + 8;
}

int CMeasure::Save(FILE* stream) const
{
    if (!stream) return 0;
    std::uint64_t bits;
    std::memcpy(&bits, &value_, 8);
    unsigned char bytes[8];
    // Shifting fixes the order at lowest byte first on any machine: 1.0 is written as six zero
    // bytes, then F0 and 3F.
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
    int written = static_cast<int>(std::fwrite(bytes, 1, 8, stream));
    return written + unit_.Save(stream);
}

int CMeasure::Load(FILE* stream)
{
    if (!stream) return 0;
    unsigned char bytes[8];
    int got = static_cast<int>(std::fread(bytes, 1, 8, stream));
    // After a short read the unit is cleared but the value keeps its earlier content, so the
    // caller must check the returned count.
    if (got < 8) {
        unit_.Clear();
        return got;
    }
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    std::memcpy(&value_, &bits, 8);
    return got + unit_.Load(stream);
}

bool CMeasure::AllowSqrt() const
{
    return unit_.AllowSqrt();
}

bool CMeasure::AllowXRoot(int n) const
{
    return unit_.AllowXRoot(n);
}

bool StrToMeasure(XString text, CMeasure& result)
{
    result = CMeasure();
    bool whole = true;
    try {
        // Positions count from 1 and 0 means not found. In "5_m" bar is 2, the number is the 1
        // character from 1 and the unit the 1 character from 3.
        int bar = text.Pos(XString("_"), 1);
        if (bar > 0) {
            XString number = text.SubString(1, bar - 1);
            XString unitText = text.SubString(bar + 1, text.Length() - bar);
            // One leading '+' is a sign ("+5_m" is 5 m).
            char const* n = number.c_str();
            if (n && n[0] == '+') ++n;
            double v = 1;
            bool exponent = false;
            // A missing number counts as one: "_m" is 1 m.
            if (number.Length() == 0) {
                v = 1;
            } else if (isdoublestr(n)) {
                v = StrToDouble(n);
            } else if (isexponentstr(n)) {
                v = StrEToDouble(n);
                exponent = true;
            } else {
                whole = false;
            }
            CUnit unit;
            // FromString stands first so that it runs even when the number failed; && would
            // otherwise skip it and lose the unit.
            whole = unit.FromString(unitText) && whole;
            result = CMeasure(v, unit);
            result.SetExponentForm(exponent);
        } else {
            char const* s = text.c_str();
            if (s && *s && isdoublestr(s)) {
                result = CMeasure(StrToDouble(s), CUnit());
            } else {
                whole = false;
            }
        }
    } catch (std::bad_alloc const&) {
        whole = false;
    }
    return whole;
}

CMeasure StrToMeasure(XString text)
{
    CMeasure m;
    StrToMeasure(text, m);
    return m;
}

XString MeasureToStr(CMeasure const& m)
{
    return m.ToString();
}

XString MeasureToStrF(CMeasure const& m, int precision)
{
    // A negative precision selects 6 digits. Unlike ToString, the "_" is written even when there
    // is no unit.
    if (precision < 0) precision = 6;
    XString s = m.ExponentForm() ? DoubleToStrE(m.GetValue(), precision) : DoubleToStr(m.GetValue(), precision);
    return s + XString("_") + m.Unit().ToString();
}

XString MeasureToStrE(CMeasure const& m, int precision)
{
    if (precision < 0) precision = 6;
    return DoubleToStrE(m.GetValue(), precision) + XString("_") + m.Unit().ToString();
}

bool ConsistentUnits(CMeasure const& a, CMeasure const& b)
{
    return CompareKind(a.Unit(), b.Unit());
}

CMeasure operator+(CMeasure const& a, CMeasure const& b)
{
    return sumOrDifference(a, b, [](double x, double y) { return x + y; });
}

CMeasure operator-(CMeasure const& a, CMeasure const& b)
{
    return sumOrDifference(a, b, [](double x, double y) { return x - y; });
}

CMeasure operator*(CMeasure const& a, CMeasure const& b)
{
    CUnit const& ua = a.Unit();
    CUnit const& ub = b.Unit();
    // Different kinds, or the very same unit, multiply directly. Only two units of one kind, such
    // as ft and in, go through SI.
    if (!CompareKind(ua, ub) || ua == ub) return checked(a.GetValue() * b.GetValue(), ua * ub);
    int const ea = powerOfTwo(a.GetValue()), eb = powerOfTwo(b.GetValue());
    CMeasure A = inSI(scaled(a, -ea));
    CMeasure B = inSI(scaled(b, -eb));
    CMeasure r(A.GetValue() * B.GetValue(), A.Unit() * B.Unit());
    // Brings the product back to the first unit squared: 1 ft * 12 in is 0.3048 m * 0.3048 m,
    // which becomes 1 ft^2.
    if (!ua.BelongToSI()) r = ConvertInterval(r, ua * ua, false);
    return checked(acx::scale2(r.GetValue(), ea + eb), r.Unit().Compose());
}

CMeasure operator/(CMeasure const& a, CMeasure const& b)
{
    if (b.GetValue() == 0) return refuse();
    CUnit const& ua = a.Unit();
    CUnit const& ub = b.Unit();
    if (!CompareKind(ua, ub) || ua == ub) return checked(a.GetValue() / b.GetValue(), ua / ub);
    int const ea = powerOfTwo(a.GetValue()), eb = powerOfTwo(b.GetValue());
    CMeasure A = inSI(scaled(a, -ea));
    CMeasure B = inSI(scaled(b, -eb));
    CMeasure r(A.GetValue() / B.GetValue(), A.Unit() / B.Unit());
    if (!ua.BelongToSI()) r = ConvertInterval(r, ua / ua, false);
    // The operands were taken by 2^-ea and 2^-eb, so their quotient is short by 2^(ea - eb); in a
    // product the powers add.
    return checked(acx::scale2(r.GetValue(), ea - eb), r.Unit().Compose());
}

CMeasure operator*(CMeasure const& m, double d)
{
    CMeasure r(m);
    r.SetValue(m.GetValue() * d);
    return r;
}

CMeasure operator*(double d, CMeasure const& m)
{
    return m * d;
}

CMeasure operator/(CMeasure const& m, double d)
{
    if (d == 0) return refuse();
    CMeasure r(m);
    r.SetValue(m.GetValue() / d);
    return r;
}

CMeasure operator/(double d, CMeasure const& m)
{
    if (m.GetValue() == 0) return refuse();
    CMeasure r(d / m.GetValue(), m.Unit().Reverse());
    // The constructor clears the exponent form, so it is carried over by hand.
    r.SetExponentForm(m.ExponentForm());
    return r;
}

CMeasure pow(CMeasure const& m, int n)
{
    if (n == 0) return CMeasure(1, CUnit());
    if (n == 1) return m;
    if (n < 0 && m.GetValue() == 0) return refuse();
    // Widened first, because negating the smallest int would overflow.
    long long count = n < 0 ? -static_cast<long long>(n) : n;
    for (int i = 0; i < m.Unit().ItemCount(); ++i) {
        // Checked before any power is formed; s^-2 raised to 3 counts as 6.
        long long p = m.Unit().Item(i).power;
        if (count * (p < 0 ? -p : p) > kMaxUnitPower) return refuse();
    }
    double v = m.GetValue();
    if (count <= kMaxPowerLoop) {
        // v already holds one factor, so a cube takes two multiplications.
        for (long long i = 1; i < count; ++i) v *= m.GetValue();
    } else {
        v = std::pow(m.GetValue(), static_cast<double>(count));
    }
    // For n = -3 the value 2 gives 8 and then 1 / 8; a zero was refused above.
    return CMeasure(n > 0 ? v : 1 / v, pow(m.Unit(), n));
}

CMeasure sqrt(CMeasure const& m)
{
    if (!m.AllowSqrt()) return refuse();
    // Only the unit decides on refusal; a negative value gives NaN.
    return CMeasure(std::sqrt(m.GetValue()), sqrt(m.Unit()));
}

CMeasure xroot(CMeasure const& m, int n)
{
    // Zero is ruled out first, since 1.0 / n has no finite value for it. A negative n gives the
    // reciprocal root: 4 with n = -2 is 0.5.
    if (n == 0 || !m.AllowXRoot(n)) return refuse();
    return CMeasure(std::pow(m.GetValue(), 1.0 / n), xroot(m.Unit(), n));
}

CMeasure inv(CMeasure const& m)
{
    if (m.GetValue() == 0) return refuse();
    return CMeasure(1 / m.GetValue(), m.Unit().Reverse());
}

CMeasure round(CMeasure const& m, int digits)
{
    return CMeasure(dround(m.GetValue(), digits), m.Unit());
}
