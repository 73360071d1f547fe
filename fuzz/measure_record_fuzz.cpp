// Covers: numeric/ameasure.cpp numeric/ameasure_value.cpp
// Binary records of units and measured values: damaged records give a short
// or zero count and the empty unit; a whole record saves back to its bytes.
#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "numeric/ameasure.h"

namespace {

int32_t word(uint8_t const* p)
{
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

// skip: the bytes before the unit record (8 for a measured value's number).
template <typename T>
void check(uint8_t const* data, size_t size, size_t skip, char const* what)
{
    std::FILE* f = fuzz::openBytes(data, size);
    if (!f) return;
    T x;
    int got = x.Load(f);
    std::fclose(f);
    if (got < 0 || got > static_cast<long>(size)) fuzz::fail(what);
    // Whole: as many bytes as the record's own size word says (a short record
    // may stop at a count that an empty unit's record also has).
    if (size < skip + 36) return;
    int32_t declared = word(data + skip);
    if (declared < 36 || got != static_cast<long long>(skip) + declared) return;
    if (got != x.GetSize()) fuzz::fail(what);
    fuzz::Sink sink;
    if (x.Save(sink.f) != got) fuzz::fail(what);
    std::string bytes = sink.bytes();
    if (bytes.size() != static_cast<size_t>(got) || std::memcmp(bytes.data(), data, bytes.size()) != 0)
        fuzz::fail(what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    check<CUnit>(data, size, 0, "unit record");
    check<CMeasure>(data, size, 8, "measured value record");

    std::FILE* f = fuzz::openBytes(data, size);
    if (!f) return 0;
    CMeasure m;
    int got = m.Load(f);
    std::fclose(f);
    if (got > 8) {
        // A loaded value is used like any other.
        CUnit const& u = m.Unit();
        if (!u.InRange()) fuzz::fail("loaded unit out of range");
        (void)MeasureToStr(m);
        (void)m.ConvertToSI();
        (void)(m * m);
        (void)sqrt(m);
        (void)u.Decompose();
    }
    return 0;
}
