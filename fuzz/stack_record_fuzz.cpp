// Covers: engine/atomstack_record.cpp engine/atom_record.cpp
// The stack's record block: any bytes push a whole block or nothing (false),
// never more values than room; a loaded stack saves a block that loads back
// and saves the same bytes.
#include <cstdio>
#include <string>

#include "engine/atomstack.h"
#include "fuzz/fuzz_support.h"

namespace {

std::string saved(atomstack const& s)
{
    fuzz::Sink sink;
    if (!s.save(sink.f)) fuzz::fail("save of a loaded stack failed");
    return sink.bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    std::FILE* f = fuzz::openBytes(data, size);
    if (!f) return 0;
    atomstack stack(64);
    bool whole = stack.load(f);
    std::fclose(f);
    if (!whole) {
        if (stack.count() != 0) fuzz::fail("refused block pushed values");
        return 0;
    }
    if (stack.count() > stack.getcapacity()) fuzz::fail("more values than room");
    std::string once = saved(stack);
    if (once.size() > size) fuzz::fail("saved block longer than the input");
    std::FILE* g = fmemopen(&once[0], once.size(), "rb");
    if (!g) return 0;
    atomstack again(64);
    if (!again.load(g)) fuzz::fail("saved block does not load");
    std::fclose(g);
    if (again.count() != stack.count()) fuzz::fail("value count changed");
    if (saved(again) != once) fuzz::fail("block changed when loaded and saved again");
    return 0;
}
