// The XML reader on 10 MB documents: one element with attributes of distinct
// names, one with a single name repeated, 10 MB of small elements, small
// elements with attributes and text in a wrapper, and a deep-ish mixed
// document; building long child lists through the tree. Each case counts the
// heap allocations it makes per element ("allocs/elem").
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <string>

#include "core/kqxml.h"

namespace {

long long allocations = 0;

}  // namespace

// The counting allocator, out of line so that the compiler sees no malloc
// paired with a delete.
[[gnu::noinline]] void* operator new(std::size_t n)
{
    ++allocations;
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}

[[gnu::noinline]] void* operator new[](std::size_t n)
{
    return operator new(n);
}

[[gnu::noinline]] void operator delete(void* p) noexcept
{
    std::free(p);
}

[[gnu::noinline]] void operator delete[](void* p) noexcept
{
    std::free(p);
}

[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

std::size_t const size = 10u << 20;

// One group of the mixed document: nested elements with attributes, entities,
// a comment, an instruction, empty elements and text at several depths.
std::string mixedGroup(int i)
{
    std::string n = std::to_string(i);
    return "<g id=\"" + n + "\" kind=\"mixed\"><!-- group " + n + " --><h a=\"x &amp; y\" b=\"2.5\">"
           "text &lt;" + n + "&gt;</h><e/><d lvl=\"1\"><d lvl=\"2\"><d lvl=\"3\"><d lvl=\"4\">"
           "<v t=\"TRUE\">deep " + n + "</v><w/></d></d></d></d><?pi x?><s>  spaced  </s></g>";
}

std::string document(int kind)
{
    std::string s = kind == 0 || kind == 1 ? "<R" : kind == 3 ? "<a>" : "<R>";
    for (int i = 0; s.size() < size; ++i) {
        switch (kind) {
        case 0: s += " a" + std::to_string(i) + "=\"1\""; break;
        case 1: s += " a=1"; break;
        case 2: s += "<I n=\"" + std::to_string(i) + "\">v</I>"; break;
        case 3: s += "<b x=\"" + std::to_string(i % 10) + "\">t</b>"; break;
        default: s += mixedGroup(i); break;
        }
    }
    return s + (kind == 0 || kind == 1 ? "/>" : kind == 3 ? "</a>" : "</R>");
}

int elements(xmlnode* e)
{
    int n = 0;
    for (; e; e = e->getNext())
        n += 1 + elements(e->getFirstCh());
    return n;
}

void BM_XmlTenMegabytes(benchmark::State& state)
{
    std::string const text = document(static_cast<int>(state.range(0)));
    long long made = 0;
    int count = 1;
    for (auto _ : state) {
        long long const before = allocations;
        xmltree doc;
        doc.loadFromBuffer(text.c_str());
        benchmark::DoNotOptimize(doc.getRoot());
        made += allocations - before;
        state.PauseTiming();
        count = elements(doc.getFirst());
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["elements"] = count;
    state.counters["allocs/elem"] =
        static_cast<double>(made) / static_cast<double>(state.iterations()) / (count > 0 ? count : 1);
}
BENCHMARK(BM_XmlTenMegabytes)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

// A long child list built one element at a time, below the root and at the top.
void BM_XmlAddNodes(benchmark::State& state)
{
    int const n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        xmltree doc("R");
        for (int i = 0; i < n; ++i)
            doc.addNode("b", "t", nullptr);
        for (int i = 0; i < n; ++i)
            doc.ptree::addnode("top", nullptr);
        benchmark::DoNotOptimize(doc.getRoot());
    }
    state.SetItemsProcessed(state.iterations() * 2 * n);
}
BENCHMARK(BM_XmlAddNodes)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
