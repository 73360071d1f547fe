// The XML reader on 10 MB documents: one element with attributes of distinct
// names, one with a single name repeated, and 10 MB of small elements.
#include <benchmark/benchmark.h>

#include <string>

#include "core/kqxml.h"

namespace {

std::size_t const size = 10u << 20;

std::string document(int kind)
{
    std::string s = kind == 2 ? "<R>" : "<R";
    for (int i = 0; s.size() < size; ++i) {
        switch (kind) {
        case 0: s += " a" + std::to_string(i) + "=\"1\""; break;
        case 1: s += " a=1"; break;
        default: s += "<I n=\"" + std::to_string(i) + "\">v</I>"; break;
        }
    }
    return s + (kind == 2 ? "</R>" : "/>");
}

void BM_XmlTenMegabytes(benchmark::State& state)
{
    std::string const text = document(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        xmltree doc;
        doc.loadFromBuffer(text.c_str());
        benchmark::DoNotOptimize(doc.getRoot());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_XmlTenMegabytes)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
