// Loading values from their binary records, as the stack's block holds them:
// 1024 records of mixed kinds (integers, reals, complex numbers, vectors,
// matrices, measured values, texts, named and unnamed) read back in turn.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/atom.h"

namespace {

int const recordCount = 1024;

// One value of each kind in turn, every third one named.
atom mixed(int i)
{
    double const cells[4] = {i * 0.5, 1.0 / (i + 1), -2.0, 3.25};
    CComplex const entries[4] = {CComplex(i, 1), CComplex(0.5, -i), CComplex(2, 0), CComplex(-1, 3)};
    atom a;
    switch (i % 10) {
    case 0: a = atom(i * 12345, aifDec); break;
    case 1: a = atom(-i, aifHex); break;
    case 2: a = atom(1.0 / (i + 3), aifDec); break;
    case 3: a = atom(i * 1e-20, aifExp); break;
    case 4: a = atom(CComplex(i, -1.0 / (i + 1))); break;
    case 5: a = atom(CVector(cells, 4)); break;
    case 6: a = atom(CMatrix(2, 2, entries)); break;
    case 7: a = atom(CMeasure(i * 0.25, XString("km/h")), aifDec); break;
    case 8: a = atom(("\"text <" + std::to_string(i) + "> & more\"").c_str()); break;
    default: a = atom(("'x^" + std::to_string(i) + "+1'").c_str()); break;
    }
    if (i % 3 == 0)
        a.setname(("V" + std::to_string(i)).c_str());
    return a;
}

// The records of recordCount mixed values, one after another.
std::string records()
{
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* f = open_memstream(&data, &size);
    for (int i = 0; i < recordCount; ++i)
        mixed(i).save(f);
    std::fclose(f);
    std::string bytes(data, size);
    std::free(data);
    return bytes;
}

void LoadRecords(benchmark::State& state)
{
    std::string bytes = records();
    for (auto _ : state) {
        std::FILE* f = fmemopen(&bytes[0], bytes.size(), "rb");
        int loaded = 0;
        atom a;
        while (a.load(f))
            ++loaded;
        std::fclose(f);
        if (loaded != recordCount)
            state.SkipWithError("records did not load back whole");
        benchmark::DoNotOptimize(a);
    }
    state.SetItemsProcessed(static_cast<long long>(state.iterations()) * recordCount);
}
BENCHMARK(LoadRecords);

}  // namespace
