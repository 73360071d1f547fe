// Covers: numeric/atomutil.cpp
// Number literal classifiers and readers: any text, however long, gets an
// answer from each, and the answers agree with one another.
#include <cmath>
#include <string>

#include "fuzz/fuzz_support.h"
#include "numeric/atomutil.h"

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
    (void)iscomplexstr(s);
    (void)isstringstr(s);
    (void)isexprstr(s);
    (void)issymbolstr(s);
    (void)isvectorstr(s);
    (void)ismatrixstr(s);
    (void)ismeasurestr(s);
    return 0;
}
