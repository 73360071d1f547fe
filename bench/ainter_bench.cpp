// Expressions parsed and evaluated per second by the interpreter on a fixed
// list: short arithmetic, nested functions, variables and constants, and
// expression values evaluated inside expressions. Typed lines also counts
// the heap allocations of a line, with its result's text. Long lines are
// lines of 20 to 30 characters as a person types them, timed in parse,
// evaluation and text apart, beside a minimal evaluator (strtod and libm).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "tests/engine/support/inter_rig.h"
#include "tests/support/heapcount.h"

namespace {

// Every operator new of the program counts here.
long long const& allocations = testsupport::heapBlocks;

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

// Each line parsed, evaluated and its result turned into text.
template <size_t N>
void showLines(benchmark::State& state, char const* const (&list)[N])
{
    engine e;
    atom shown;
    size_t length = 0;
    long long const before = allocations;
    for (auto _ : state) {
        for (char const* text : list) {
            if (!e.inter.fromString(text) || !e.inter.calcExp(true)) {
                state.SkipWithError(text);
                return;
            }
            shown = e.inter.Result();
            length += std::strlen(shown.getstring(6));
        }
    }
    benchmark::DoNotOptimize(length);
    double const lines = static_cast<double>(state.iterations()) * N;
    state.counters["allocs_per_line"] = static_cast<double>(allocations - before) / lines;
    state.counters["lines_per_second"] = benchmark::Counter(lines, benchmark::Counter::kIsRate);
}

void TypedLines(benchmark::State& state) { showLines(state, typed); }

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

// Lines of 20 to 30 characters: two- and three-digit numbers, the five
// operators, brackets and functions in lower case.
char const* const longLines[] = {
    "12*(34+56)-sqrt(144)/3",    "sin(30)^2+cos(30)^2*100",  "ln(250)*12-(45+67)/8",
    "(125-37)*(18+4)/sqrt(49)",  "2^10-sqrt(625)*ln(12)",    "cos(60)*240+sin(45)^2-7",
    "(17+23)*(89-45)/(12+8)",    "sqrt(81)*sqrt(16)+ln(99)", "100/(3+sin(90))-2^5*11",
    "ln(sqrt(400))+cos(0)*56",   "(45*12-300)/(6^2+14)",     "sin(120)*cos(210)+3^4-99",
    "sqrt(12^2+35^2)-ln(7)*3",   "(250/5+17)*cos(45)-88",    "3^(12/4)+sqrt(196)*ln(5)",
    "(99-sin(60)*40)/(2+ln(8))",
};
constexpr size_t longCount = sizeof longLines / sizeof *longLines;

void LongParse(benchmark::State& state)
{
    engine e;
    for (auto _ : state)
        for (char const* text : longLines)
            if (!e.inter.fromString(text)) {
                state.SkipWithError(text);
                return;
            }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(longCount));
}

// Evaluation alone: each line parsed once into an interpreter of its own,
// whose tree is evaluated again and again.
void LongEval(benchmark::State& state)
{
    std::vector<std::unique_ptr<engine>> parsed;
    for (char const* text : longLines) {
        parsed.emplace_back(new engine);
        if (!parsed.back()->inter.fromString(text)) {
            state.SkipWithError(text);
            return;
        }
    }
    for (auto _ : state)
        for (auto const& e : parsed) {
            if (!e->inter.calcExp(true)) {
                state.SkipWithError("evaluation");
                return;
            }
            benchmark::DoNotOptimize(e->inter.Result());
        }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(longCount));
}

// The results' texts alone, each from a fresh copy of the value.
void LongText(benchmark::State& state)
{
    engine e;
    std::vector<atom> results;
    for (char const* text : longLines) {
        if (!e.inter.fromString(text) || !e.inter.calcExp(true)) {
            state.SkipWithError(text);
            return;
        }
        results.push_back(e.inter.Result());
    }
    size_t length = 0;
    for (auto _ : state)
        for (atom const& value : results) {
            atom const shown = value;
            length += std::strlen(shown.getstring(6));
        }
    benchmark::DoNotOptimize(length);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(longCount));
}

// A whole line: parse, evaluation and the result's text.
void LongLines(benchmark::State& state) { showLines(state, longLines); }

// The baseline: a recursive-descent evaluator on doubles, numbers by strtod,
// functions by libm, no values and no stack.
struct minimal {
    char const* p;

    double primary()
    {
        if (*p == '(') {
            ++p;
            double const x = sum();
            ++p;
            return x;
        }
        if (*p >= 'a' && *p <= 'z') {
            char const* name = p;
            while (*p >= 'a' && *p <= 'z')
                ++p;
            size_t const n = static_cast<size_t>(p - name);
            double const x = primary();
            double const r = x * (3.141592653589793 / 180);
            if (n == 4 && std::strncmp(name, "sqrt", 4) == 0)
                return std::sqrt(x);
            if (n == 2 && std::strncmp(name, "ln", 2) == 0)
                return std::log(x);
            if (n == 3 && std::strncmp(name, "sin", 3) == 0)
                return std::sin(r);
            if (n == 3 && std::strncmp(name, "cos", 3) == 0)
                return std::cos(r);
            return x;
        }
        char* end;
        double const x = std::strtod(p, &end);
        p = end;
        return x;
    }
    double power()
    {
        double const x = primary();
        if (*p != '^')
            return x;
        ++p;
        return std::pow(x, power());
    }
    double product()
    {
        double x = power();
        while (*p == '*' || *p == '/') {
            char const op = *p++;
            double const y = power();
            x = op == '*' ? x * y : x / y;
        }
        return x;
    }
    double sum()
    {
        double x = product();
        while (*p == '+' || *p == '-') {
            char const op = *p++;
            double const y = product();
            x = op == '+' ? x + y : x - y;
        }
        return x;
    }
};

void LongMinimal(benchmark::State& state)
{
    double total = 0;
    for (auto _ : state)
        for (char const* text : longLines) {
            minimal m{text};
            total += m.sum();
        }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(longCount));
}

}  // namespace

BENCHMARK(Arithmetic);
BENCHMARK(NestedFunctions);
BENCHMARK(Variables);
BENCHMARK(ParseOnly);
BENCHMARK(TypedLines);
BENCHMARK(LongParse);
BENCHMARK(LongEval);
BENCHMARK(LongText);
BENCHMARK(LongLines);
BENCHMARK(LongMinimal);
