// Covers: numeric/atomutil_literals.cpp core/decimal.cpp
// Number literal classifiers and readers: any text, however long, gets an
// answer from each, the answers agree with one another, and a number text
// reads as the C++ library's correctly rounded reader reads it.
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "numeric/atomutil.h"

namespace {

// x must be the nearest double to the number text t, where the library's
// reader takes t whole (it takes no lone sign or point, nor "1E-").
void expectNearest(std::string const& t, double x)
{
    double y = 0;
    char const* e = t.data() + t.size();
    std::from_chars_result const r = std::from_chars(t.data(), e, y);
    if (r.ptr != e) return;
    if (r.ec == std::errc::result_out_of_range) {
        if ((x != 0 && !std::isinf(x)) || std::signbit(x) != (t[0] == '-')) fuzz::fail("out of range, not 0 or inf");
        return;
    }
    if (std::memcmp(&x, &y, sizeof x) != 0) fuzz::fail("not the nearest double");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    std::string t = fuzz::text(data, size);
    char const* s = t.c_str();
    bool numeric = isnumericstr(s), hex = ishexstr(s), oct = isoctstr(s), bin = isbinstr(s);
    bool dbl = isdoublestr(s), expo = isexponentstr(s);
    if (isintstr(s) != (numeric || hex || oct || bin)) fuzz::fail("isintstr");
    if (isrealstr(s) != (dbl || expo)) fuzz::fail("isrealstr");
    if (numeric && (t != "+" && t[0] != '+') && !dbl) fuzz::fail("a plain integer is no decimal");
    if ((hex || oct || bin) && (numeric || dbl || expo)) fuzz::fail("based integer read as decimal");
    double d = StrToDouble(s);
    double e = StrEToDouble(s);
    if (std::isnan(d) || std::isnan(e)) fuzz::fail("reader gave NaN");
    size_t b = t.find_first_not_of(' '), l = t.find_last_not_of(' ');
    std::string trimmed = b == std::string::npos ? "" : t.substr(b, l - b + 1);
    if (!isexponentstr(trimmed.c_str()) && e != 0) fuzz::fail("StrEToDouble of a text in no exponent form");
    if (isdoublestr(trimmed.c_str())) expectNearest(trimmed, d);
    if (isexponentstr(trimmed.c_str())) expectNearest(trimmed, e);
    (void)iscomplexstr(s);
    (void)isstringstr(s);
    (void)isexprstr(s);
    (void)issymbolstr(s);
    (void)isvectorstr(s);
    (void)ismatrixstr(s);
    (void)ismeasurestr(s);
    return 0;
}
