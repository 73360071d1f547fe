// Covers: engine/atom_record.cpp
// Binary record of a calculator value: any bytes load a whole, sound record
// or give false with a consistent value; a loaded value saves a record that
// loads back and saves the same bytes again.
#include <cstdio>
#include <string>

#include "engine/atom.h"
#include "fuzz/fuzz_support.h"

namespace {

std::string saved(atom const& a)
{
    fuzz::Sink sink;
    if (!a.save(sink.f)) fuzz::fail("save of a loaded value failed");
    return sink.bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    std::FILE* f = fuzz::openBytes(data, size);
    if (!f) return 0;
    // Records one after another, as the stack's block holds them.
    for (int i = 0; i < 8; ++i) {
        atom a;
        long before = std::ftell(f);
        bool whole = a.load(f);
        (void)a.getstring(6);  // whatever was loaded, whole or not
        (void)a.typestr();
        if (!whole) break;
        long used = std::ftell(f) - before;
        std::string once = saved(a);
        if (static_cast<long>(once.size()) != 13 + (a.name() ? static_cast<long>(std::string(a.name()).size()) + 1 : 0) + a.atomsize())
            fuzz::fail("saved record length differs from the sizes");
        if (used < 13) fuzz::fail("whole record shorter than its head");
        std::FILE* g = fmemopen(&once[0], once.size(), "rb");
        if (!g) break;
        atom b;
        if (!b.load(g)) fuzz::fail("saved record does not load");
        std::fclose(g);
        if (saved(b) != once) fuzz::fail("record changed when loaded and saved again");
        if (std::string(b.getstring(12)) != a.getstring(12)) fuzz::fail("loaded value reads differently");
    }
    std::fclose(f);
    return 0;
}
