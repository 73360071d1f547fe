// Expressions parsed and evaluated per second by the interpreter on a fixed
// list: short arithmetic, nested functions, variables and constants, and
// expression values evaluated inside expressions. Typed lines also counts
// the heap allocations of a line, with its result's text.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "tests/engine/support/inter_rig.h"

namespace {

// Every operator new of the program counts here.
long long allocations = 0;

}  // namespace

// The replacements pair malloc with free themselves.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t n)
{
    ++allocations;
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

char const* const arithmetic[] = {
    "1+2*3", "(1+2)*(3+4)", "2^10-1", "-2^2+8/4", "1.5e+3*2-7", "5!+3!", "(2)(3)(4)", "100/7*7",
};
char const* const functions[] = {
    "SIN(30)+COS(60)", "SQRT(ABS(-16))*LOG(1000)", "SIN(ASIN(SQRT(0.25)))", "EXP(LN(2))+ALOG(2)",
    "MAX(1,5,3)+SUM(1,2,3,4)", "RootN(27,3)^2", "(1,2)*(3,-4)", "PV(10,5,0,-100)",
};
char const* const names[] = {
    "2X+1", "X^2-3X+2", "2Pi*X", "e^X", "X(X+1)/2", "Eval(Y)+X", "Pi*X^2", "SIN(X)*i",
};

struct engine : intertest::rig {
    engine() { setvar("Y", atom("'2*X+1'")); }
};

template <size_t N>
void run(benchmark::State& state, char const* const (&list)[N])
{
    engine e;
    for (auto _ : state) {
        for (char const* text : list) {
            if (!e.inter.fromString(text) || !e.inter.calcExp(true)) {
                state.SkipWithError(text);
                return;
            }
            benchmark::DoNotOptimize(e.inter.Result());
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(N));
}

void Arithmetic(benchmark::State& state) { run(state, arithmetic); }
void NestedFunctions(benchmark::State& state) { run(state, functions); }
void Variables(benchmark::State& state) { run(state, names); }

// Lines as a user types them: arithmetic with brackets, functions of one and
// of several arguments, variables and constants, complex pairs and based
// integers; each evaluated and its result turned into text.
char const* const typed[] = {
    "12+34*2", "(1.5+2)*(3-4)/5", "2^10-1", "100/7", "SIN(30)+COS(60)", "SQRT(2)*3",
    "LN(2)+EXP(1)", "MAX(1,5,3)", "PV(10,5,0,-100)", "2X+1", "X^2-3X+2", "Pi*X^2",
    "(1,2)*(3,-4)", "(2,3)+1", "#hFF+#b101", "#o17*2",
};

void TypedLines(benchmark::State& state)
{
    engine e;
    atom shown;
    size_t length = 0;
    long long const before = allocations;
    for (auto _ : state) {
        for (char const* text : typed) {
            if (!e.inter.fromString(text) || !e.inter.calcExp(true)) {
                state.SkipWithError(text);
                return;
            }
            shown = e.inter.Result();
            length += std::strlen(shown.getstring(6));
        }
    }
    benchmark::DoNotOptimize(length);
    double const lines = static_cast<double>(state.iterations()) * (sizeof typed / sizeof *typed);
    state.counters["allocs_per_line"] = static_cast<double>(allocations - before) / lines;
    state.counters["lines_per_second"] = benchmark::Counter(lines, benchmark::Counter::kIsRate);
}

// Parsing alone, on the whole list.
void ParseOnly(benchmark::State& state)
{
    engine e;
    for (auto _ : state) {
        for (char const* const* list : {arithmetic, functions, names})
            for (size_t k = 0; k < 8; ++k)
                benchmark::DoNotOptimize(e.inter.fromString(list[k]));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 24);
}

}  // namespace

BENCHMARK(Arithmetic);
BENCHMARK(NestedFunctions);
BENCHMARK(Variables);
BENCHMARK(ParseOnly);
BENCHMARK(TypedLines);
