// Units of measure: items, dimension vector, text form and binary record.
#include <cstdint>
#include <cstring>
#include <string>

#include "numeric/ameasure.h"

namespace {

// Bounds that keep item powers and dimension slots far from 32-bit overflow
// whatever the callers pass; text, records and arithmetic stay within the
// much smaller kMaxUnitPower.
constexpr long long kHardLimit = 1 << 24;

// The limit itself is still allowed on both sides. Taking long long lets callers test a sum or
// product before narrowing it to int.
bool beyond(long long v, long long limit)
{
    return v > limit || v < -limit;
}

void putInt32(unsigned char* p, int v)
{
    // Shifting the unsigned value gives the same byte order on any host; -2 becomes FE FF FF FF.
    std::uint32_t u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(u >> (8 * i));
}

int getInt32(unsigned char const* p)
{
    std::uint32_t u = 0;
    // The cast comes before the shift: a byte would otherwise promote to int, and shifting it by
    // 24 could reach the sign bit.
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return static_cast<int>(u);
}

CUnit singleItem(int id)
{
    CUnit u;
    u.AddUnit(id, 1);
    return u;
}

}  // namespace

CUnit::CUnit()
{
    Clear();
}

CUnit::CUnit(XString text)
{
    Clear();
    // The result of FromString is dropped, so a text that cannot be read gives the empty unit just
    // as an empty text does.
    if (text.Length() > 0) FromString(text);
}

CUnit::CUnit(CUnit const& other) : items_(other.items_)
{
    std::memcpy(kind_, other.kind_, sizeof kind_);
    // Without items the vector must be zero, yet DeleteUnit with power 0 can take out the last
    // item and leave slots filled. Copying resets them.
    if (items_.empty()) Clear();
}

CUnit::CUnit(CUnit const* other)
{
    // Needed before the null test, since kind_ is a plain array that starts with undefined
    // contents.
    Clear();
    if (other) *this = *other;
}

CUnit::~CUnit() = default;

CUnit& CUnit::operator=(CUnit const& other)
{
    if (this == &other) return *this;
    items_ = other.items_;
    std::memcpy(kind_, other.kind_, sizeof kind_);
    if (items_.empty()) Clear();
    return *this;
}

void CUnit::Clear()
{
    items_.clear();
    std::memset(kind_, 0, sizeof kind_);
}

TUnitItem CUnit::Item(int index) const
{
    if (index < 0 || index >= ItemCount()) return TUnitItem{muUnknown, 0};
    return items_[static_cast<std::size_t>(index)];
}

// AddUnit and IncUnit refuse only beyond kHardLimit, so a unit built through them can exceed the
// limits for text and records. This is the test for those smaller limits.
bool CUnit::InRange() const
{
    if (ItemCount() > kMaxUnitItems) return false;
    for (TUnitItem const& it : items_)
        if (beyond(it.power, kMaxUnitPower)) return false;
    return true;
}

bool CUnit::ZeroKind() const
{
    for (int v : kind_)
        if (v != 0) return false;
    return true;
}

// The dimension vector after adding power times the row of id; false when a
// slot would leave the hard limit. An id without row adds nothing.
bool CUnit::shiftKind(int id, long long power, int* out) const
{
    // The result goes to the caller's buffer and kind_ stays as it is, so a refusal at a late slot
    // leaves the unit unchanged. After false the buffer may be partly updated and must be dropped.
    std::memcpy(out, kind_, sizeof kind_);
    if (beyond(power, kHardLimit)) return false;
    int const* row = GetUnitKind(id);
    if (!row) return true;
    for (int i = 0; i < kSIUnitCount; ++i) {
        // A row with 1 in slot 0 and -2 in slot 2, taken at power 3, adds 3 and -6. The bound on
        // power keeps the product well inside 64 bits.
        long long v = kind_[i] + power * row[i];
        if (beyond(v, kHardLimit)) return false;
        out[i] = static_cast<int>(v);
    }
    return true;
}

// Appends without looking for the id, so a caller must know it is absent to keep ids unique;
// IncUnit does that lookup. The vector is worked out first, and a refusal adds no item.
void CUnit::AddUnit(int id, int power)
{
    int kind[kSIUnitCount];
    if (!shiftKind(id, power, kind)) return;
    items_.push_back(TUnitItem{id, power});
    std::memcpy(kind_, kind, sizeof kind_);
}

void CUnit::AddUnit(XString symbol, int power)
{
    if (symbol.Length() == 0) return;
    int id = GetUnit(symbol);
    if (id != muUnknown) AddUnit(id, power);
}

// Removes the whole item whatever its power is. The power argument only says how much to take out
// of the dimension vector; 0 means the vector is already settled.
void CUnit::DeleteUnit(int index, int power)
{
    if (index < 0 || index >= ItemCount()) return;
    std::size_t at = static_cast<std::size_t>(index);
    if (power != 0) {
        int kind[kSIUnitCount];
        if (!shiftKind(items_[at].id, -static_cast<long long>(power), kind)) return;
        std::memcpy(kind_, kind, sizeof kind_);
    }
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
}

int CUnit::UnitExists(int id) const
{
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].id == id) return static_cast<int>(i);
    return -1;
}

// Merges a power into the item with this id, or appends a new item. An absent id added with power
// 0 is stored as an item of power 0.
void CUnit::IncUnit(int id, int power)
{
    int index = UnitExists(id);
    if (index < 0) {
        AddUnit(id, power);
        return;
    }
    TUnitItem& it = items_[static_cast<std::size_t>(index)];
    long long sum = static_cast<long long>(it.power) + power;
    int kind[kSIUnitCount];
    // Both tests come before either write, so items and vector change together or not at all.
    if (beyond(sum, kHardLimit) || !shiftKind(id, power, kind)) return;
    it.power = static_cast<int>(sum);
    std::memcpy(kind_, kind, sizeof kind_);
    // The vector was updated just above, hence power 0. The reference it is dead after this call.
    if (sum == 0) DeleteUnit(index, 0);
}

void CUnit::IncUnit(XString symbol, int power)
{
    if (symbol.Length() == 0) return;
    int id = GetUnit(symbol);
    if (id != muUnknown) IncUnit(id, power);
}

// Unlike IncUnit, an absent id is ignored and never becomes an item with a negative power.
void CUnit::DecUnit(int id, int power)
{
    int index = UnitExists(id);
    if (index < 0) return;
    TUnitItem& it = items_[static_cast<std::size_t>(index)];
    if (it.power == power) {
        // Equal powers cancel: DeleteUnit takes the power out of the vector and drops the item, so
        // no zero power stays behind.
        DeleteUnit(index, power);
        return;
    }
    long long rest = static_cast<long long>(it.power) - power;
    int kind[kSIUnitCount];
    if (beyond(rest, kHardLimit) || !shiftKind(id, -static_cast<long long>(power), kind)) return;
    it.power = static_cast<int>(rest);
    std::memcpy(kind_, kind, sizeof kind_);
}

void CUnit::DecUnit(XString symbol, int power)
{
    if (symbol.Length() == 0) return;
    int id = GetUnit(symbol);
    if (id != muUnknown) DecUnit(id, power);
}

// Each wanted item must be present with the same sign and no larger size: m^3 contains m^2, but
// neither m^4 nor m^-1. A wanted power of 0 is never contained, and the empty unit is contained in
// any unit.
bool CUnit::Contains(CUnit const& u) const
{
    for (TUnitItem const& want : u.items_) {
        int index = UnitExists(want.id);
        if (index < 0) return false;
        int p = items_[static_cast<std::size_t>(index)].power;
        int q = want.power;
        if (!((p > 0 && q > 0 && q <= p) || (p < 0 && q < 0 && q >= p))) return false;
    }
    return true;
}

// Compares ids only; sign and size of the powers do not matter.
bool CUnit::Contains2(CUnit const& u) const
{
    for (TUnitItem const& want : u.items_)
        if (UnitExists(want.id) < 0) return false;
    return true;
}

bool CUnit::ContainsTemperature() const
{
    // The probes have power 1, so only a positive temperature power is found; K^-1 alone gives
    // false.
    return Contains(singleItem(muKelvin)) || Contains(singleItem(muCelsius)) ||
           Contains(singleItem(muFahrenheit));
}

void CUnit::Append(CUnit const& u)
{
    for (TUnitItem const& it : u.items_) IncUnit(it.id, it.power);
}

void CUnit::Remove(CUnit const& u)
{
    // Checked for the whole of u first, so the removal is all or nothing. IncUnit then drops items
    // that reach 0.
    if (!Contains(u)) return;
    for (TUnitItem const& it : u.items_) IncUnit(it.id, -it.power);
}

// With only the ids required, a power may pass through zero: m less m^3 leaves m^-2.
void CUnit::Remove2(CUnit const& u)
{
    if (!Contains2(u)) return;
    for (TUnitItem const& it : u.items_) IncUnit(it.id, -it.power);
}

CUnit CUnit::Reverse() const
{
    CUnit r(*this);
    // Items and vector are negated in step, which keeps the vector equal to the sum over the
    // items.
    for (TUnitItem& it : r.items_) it.power = -it.power;
    for (int& v : r.kind_) v = -v;
    return r;
}

// Built from the dimension vector alone: 1 in slot 0 and -2 in slot 2 give muM to the 1 and muSec
// to the -2. Items come out in slot order, and any scale between the units is not carried along.
CUnit CUnit::UnitToSI() const
{
    CUnit r;
    for (int i = 0; i < kSIUnitCount; ++i)
        if (kind_[i] != 0) r.IncUnit(kSIUnits[i], kind_[i]);
    return r;
}

bool CUnit::BelongToSI() const
{
    for (TUnitItem const& it : items_) {
        bool si = false;
        for (int id : kSIUnits) si = si || it.id == id;
        if (!si) return false;
    }
    return true;
}

bool CUnit::AllowSqrt() const
{
    for (TUnitItem const& it : items_)
        if (it.power % 2 != 0) return false;
    return true;
}

bool CUnit::AllowXRoot(int n) const
{
    // Returning early keeps 0 out of the remainder below; xroot refuses n = 0 by itself.
    if (n == 0 || n == 1) return true;
    for (TUnitItem const& it : items_)
        if (it.power % n != 0) return false;
    return true;
}

// Replaces each item that is not simple by its parts, scaled by its power. New parts go to the end
// of the list and are visited later, so parts that are not simple are expanded too.
CUnit CUnit::Decompose() const
{
    CUnit r(*this);
    std::size_t i = 0;
    while (i < r.items_.size()) {
        // A copy, because IncUnit may reallocate the list while the item is still in use.
        TUnitItem it = r.items_[i];
        if (SimpleUnit(it.id)) {
            ++i;
            continue;
        }
        CUnit parts = GetDecomposedUnit(it.id);
        // An item of power 2 with parts m and s^-2 contributes m^2 and s^-4.
        for (TUnitItem const& sub : parts.items_)
            r.IncUnit(sub.id, static_cast<int>(static_cast<long long>(sub.power) * it.power));
        r.DecUnit(it.id, it.power);
        // Normally the next item has moved into place i, so i stays. If a limit refused the
        // removal the same id is still there, and without this step the loop would never end.
        if (i < r.items_.size() && r.items_[i].id == it.id) ++i;  // could not be taken out
    }
    return r;
}

CUnit CUnit::Compose() const
{
    return *this;
}

namespace {

// One item text "sym" or "sym^int"; sign +1 in the numerator, -1 after "/".
bool readItem(CUnit& u, char const* b, char const* e, int sign)
{
    // The search is bounded by e, because the item is a slice of a longer text and does not end
    // with a zero byte.
    char const* caret = static_cast<char const*>(std::memchr(b, '^', static_cast<std::size_t>(e - b)));
    char const* symEnd = caret ? caret : e;
    int id = GetUnit(XString(b, static_cast<unsigned>(symEnd - b)));
    if (id == muUnknown) return false;
    long long power = 1;
    if (caret) {
        char const* p = caret + 1;
        bool negative = false;
        if (p < e && (*p == '+' || *p == '-')) negative = *p++ == '-';
        // A caret with nothing after it, or only a sign, is refused.
        if (p == e) return false;
        long long v = 0;
        for (; p < e; ++p) {
            if (*p < '0' || *p > '9') return false;
            v = v * 10 + (*p - '0');
            // Tested after each digit, so v never exceeds 999 and cannot overflow however long the
            // number is.
            if (v > kMaxUnitPower) return false;
        }
        power = negative ? -v : v;
    }
    // After the slash the written power is negated: "/s^2" gives -2 and "/s^-2" gives 2.
    power *= sign;
    int index = u.UnitExists(id);
    // The limit holds for the running total of one id, so "m^60*m^60" is refused at 120 even if a
    // later "/m^60" would bring it back to 60.
    long long total = power + (index >= 0 ? u.Item(index).power : 0);
    if (beyond(total, kMaxUnitPower)) return false;
    u.IncUnit(id, static_cast<int>(power));
    return true;
}

// Items between b and e, cut at any of the separators; none may be empty.
bool readGroup(CUnit& u, char const* b, char const* e, char const* separators, int sign)
{
    char const* start = b;
    for (char const* p = b;; ++p) {
        // The end acts as a final separator and closes the last item, which is why the loop itself
        // has no condition.
        if (p == e || std::strchr(separators, *p)) {
            // An empty slice comes from a doubled, leading or trailing separator, or from an empty
            // group such as the one after "m/".
            if (p == start || !readItem(u, start, p, sign)) return false;
            if (p == e) return true;
            start = p + 1;
        }
    }
}

}  // namespace

bool CUnit::FromString(XString text)
{
    Clear();
    char const* s = text.c_str();
    std::size_t n = s ? std::strlen(s) : 0;
    if (n == 0) return true;
    char const* e = s + n;
    char const* slash = static_cast<char const*>(std::memchr(s, '/', n));
    bool ok;
    if (!slash) {
        ok = readGroup(*this, s, e, "*", 1);
    } else {
        // Both "/s" and "1/s" have no numerator items; the 1 is not looked up as a symbol.
        bool bareNumerator = slash == s || (slash == s + 1 && *s == '1');
        ok = (bareNumerator || readGroup(*this, s, slash, "*", 1)) &&
             readGroup(*this, slash + 1, e, "*/", -1);
    }
    // Counted after merging, so repeated symbols take one place and cancelled ones none. Items
    // read before a failure are thrown away.
    if (!ok || ItemCount() > kMaxUnitItems) {
        Clear();
        return false;
    }
    return true;
}

XString CUnit::ToString() const
{
    std::string num, den;
    for (TUnitItem const& it : items_) {
        if (it.power == 0) continue;
        // Items are sorted by sign while keeping their order within each part. The single slash
        // then covers the whole denominator, which is how FromString reads it.
        std::string& part = it.power > 0 ? num : den;
        int p = it.power > 0 ? it.power : -it.power;
        if (!part.empty()) part += '*';
        part += GetUnitString(it.id).c_str();
        if (p > 1) {
            part += '^';
            part += IntToStr(p).c_str();
        }
    }
    // A unit with negative powers only is written like "1/s".
    if (num.empty() && !den.empty()) num = "1";
    if (!den.empty()) num += "/" + den;
    return XString(num.c_str());
}

int CUnit::GetSize() const
{
    return 36 + 8 * ItemCount();
}

int CUnit::Save(FILE* stream) const
{
    if (!stream) return 0;
    unsigned char head[36];
    putInt32(head, GetSize());
    for (int i = 0; i < kSIUnitCount; ++i) putInt32(head + 4 + 4 * i, kind_[i]);
    // The counts are summed, so after a failed write the result is smaller than GetSize.
    int written = static_cast<int>(std::fwrite(head, 1, 4, stream));
    written += static_cast<int>(std::fwrite(head + 4, 1, 32, stream));
    for (TUnitItem const& it : items_) {
        unsigned char item[8];
        putInt32(item, it.id);
        putInt32(item + 4, it.power);
        written += static_cast<int>(std::fwrite(item, 1, 8, stream));
    }
    return written;
}

int CUnit::Load(FILE* stream)
{
    // Returns before Clear: without a stream the unit keeps its old value.
    if (!stream) return 0;
    Clear();
    unsigned char head[36];
    int got = static_cast<int>(std::fread(head, 1, 4, stream));
    if (got < 4) return got;
    got += static_cast<int>(std::fread(head + 4, 1, 32, stream));
    if (got < 36) return got;
    int size = getInt32(head);
    // The size must describe whole items: 52 means two, and 164 is the largest accepted. Testing
    // for less than 36 first also keeps the subtraction from overflowing.
    if (size < 36 || (size - 36) % 8 != 0 || (size - 36) / 8 > kMaxUnitItems) return 0;
    int count = (size - 36) / 8;
    // Collected in locals, so the unit stays empty until the whole record has passed.
    std::vector<TUnitItem> items;
    long long kind[kSIUnitCount] = {};
    for (int k = 0; k < count; ++k) {
        unsigned char item[8];
        int n = static_cast<int>(std::fread(item, 1, 8, stream));
        got += n;
        if (n < 8) return got;
        TUnitItem it{getInt32(item), getInt32(item + 4)};
        // A repeated id would break the lookups, which stop at the first match.
        for (TUnitItem const& seen : items)
            if (seen.id == it.id) return 0;
        if (beyond(it.power, kMaxUnitPower)) return 0;
        if (int const* row = GetUnitKind(it.id))
            for (int i = 0; i < kSIUnitCount; ++i) kind[i] += static_cast<long long>(it.power) * row[i];
        items.push_back(it);
    }
    // The stored slots must equal those recomputed from the items and the unit table. This also
    // proves that each sum fits in an int for the copy below.
    for (int i = 0; i < kSIUnitCount; ++i)
        if (kind[i] != getInt32(head + 4 + 4 * i)) return 0;
    items_ = items;
    for (int i = 0; i < kSIUnitCount; ++i) kind_[i] = static_cast<int>(kind[i]);
    return got;
}

CUnit JoinUnits(CUnit const& a, CUnit const& b)
{
    CUnit r;
    r.Append(a);
    r.Append(b);
    return r;
}

CUnit Simplify(CUnit const& a, CUnit const& b)
{
    return JoinUnits(a, b);
}

bool CompareKind(CUnit const& a, CUnit const& b)
{
    // Compares dimensions only, so units with different items can match; operator== compares the
    // items.
    return std::memcmp(a.Kind(), b.Kind(), kSIUnitCount * sizeof(int)) == 0;
}

CUnit operator*(CUnit const& a, CUnit const& b)
{
    return Simplify(a, b);
}

CUnit operator/(CUnit const& a, CUnit const& b)
{
    return Simplify(a, b.Reverse());
}

// Order does not matter: "m*s" equals "s*m". Since ids are unique, equal counts and a match for
// every item of a are enough.
bool operator==(CUnit const& a, CUnit const& b)
{
    if (a.ItemCount() != b.ItemCount()) return false;
    for (int i = 0; i < a.ItemCount(); ++i) {
        TUnitItem it = a.Item(i);
        int j = b.UnitExists(it.id);
        if (j < 0 || b.Item(j).power != it.power) return false;
    }
    return true;
}

bool operator!=(CUnit const& a, CUnit const& b)
{
    return !(a == b);
}

CUnit pow(CUnit const& u, int n)
{
    CUnit r(u);
    if (n == 0) return CUnit();
    for (TUnitItem& it : r.items_) {
        long long p = static_cast<long long>(it.power) * n;
        // The unit is given up as a whole, so a partly scaled copy never gets out.
        if (beyond(p, kMaxUnitPower)) return CUnit();
        it.power = static_cast<int>(p);
    }
    for (int& v : r.kind_) {
        long long k = static_cast<long long>(v) * n;
        if (beyond(k, kHardLimit)) return CUnit();
        v = static_cast<int>(k);
    }
    return r;
}

CUnit sqrt(CUnit const& u)
{
    return xroot(u, 2);
}

// A negative n also inverts the unit: m^2 with n = -2 gives m^-1.
CUnit xroot(CUnit const& u, int n)
{
    if (n == 0 || !u.AllowXRoot(n)) return CUnit();
    CUnit r(u);
    for (TUnitItem& it : r.items_) it.power /= n;
    // Each slot is a sum of powers times table entries, so when n divides every power this
    // division is exact too.
    for (int& v : r.kind_) v /= n;
    return r;
}

CUnit Decompose(CUnit const& u)
{
    return u.Decompose();
}

CUnit Compose(CUnit const& u)
{
    return u.Compose();
}

CUnit StrToUnit(XString text)
{
    return CUnit(text);
}
