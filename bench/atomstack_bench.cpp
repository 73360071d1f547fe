// The evaluation stack per operation: push and pop, a two-argument and a
// one-argument catalogue function, comparisons, a whole-stack sum and
// maximum, a failing call that puts its arguments back, and the texts of the
// stack's rows.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/atomstack.h"

namespace {

void PushPopReal(benchmark::State& state)
{
    atomstack s(1024);
    atom const x(2.5, aifDec);
    for (auto _ : state) {
        s.push(x);
        atom y = s.pop();
        benchmark::DoNotOptimize(y);
    }
}
BENCHMARK(PushPopReal);

void PushPopVector(benchmark::State& state)
{
    atomstack s(1024);
    double const cells[3] = {1, 2, 3};
    atom const v{CVector(cells, 3)};
    for (auto _ : state) {
        s.push(v);
        atom y = s.pop();
        benchmark::DoNotOptimize(y);
    }
}
BENCHMARK(PushPopVector);

// A row of a screen of levels as the RPN screen draws it (20 columns for a
// value), one benchmark a value: reals in each display format, complex
// values, measured values, a vector and named values, some shortened to fit.
void StackRows(benchmark::State& state)
{
    double const cells[3] = {1.25, 2.5, 1e20};
    atom G(CMeasure(6.6743e-11, XString("m^3/kg*s^2")), aifExp);
    G.setname("G");
    std::vector<atom> const rows = {
        atom(2.5),  atom(1.0 / 3, aifFixed), atom(1e20 / 3, aifExp), atom(123456.789012),
        atom(CComplex(1.0 / 3, -2), aifFixed), atom(CComplex(1.5, 2.25), aifExp), atom(CMeasure(12.5, XString("km/h"))),
        atom(CVector(cells, 3)), G, atom(atom(1.0 / 3000000), "X"), atom(CComplex(1.5, 2), aifFixed),
    };
    atom const& value = rows[static_cast<size_t>(state.range(0))];
    size_t length = 0;
    for (auto _ : state) {
        bool shortened = false;
        length += std::strlen(value.getshown(6, 20, &shortened)) + shortened;
    }
    benchmark::DoNotOptimize(length);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(StackRows)->DenseRange(0, 10);

// Push two reals, add them, pop the sum.
void EvalAdd(benchmark::State& state)
{
    atomstack s(1024);
    atom const a(1.5, aifDec), b(2.25, aifDec);
    for (auto _ : state) {
        s.push(a);
        s.push(b);
        bool ok = s.eval(sfAdd);
        atom r = s.pop();
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(EvalAdd);

// Push a real, take its sine in degrees, pop the result.
void EvalSinDegrees(benchmark::State& state)
{
    atomstack s(1024);
    s.set_anglemeasure(amDeg);
    atom const a(30.0, aifDec);
    for (auto _ : state) {
        s.push(a);
        bool ok = s.eval(sfSin);
        atom r = s.pop();
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(EvalSinDegrees);

// Sum of a whole stack of range(0) values.
void EvalSum(benchmark::State& state)
{
    atomstack s(1024);
    atom const a(1.0, aifDec);
    int const n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < n; ++i)
            s.push(a);
        bool ok = s.eval(sfSum);
        atom r = s.pop();
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(EvalSum)->Arg(8)->Arg(512);

// Push two values, compare them, pop the truth value.
void evalCompare(benchmark::State& state, atom const& a, atom const& b)
{
    atomstack s(1024);
    for (auto _ : state) {
        s.push(a);
        s.push(b);
        bool ok = s.eval(sfLt);
        atom r = s.pop();
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(r);
    }
}

void EvalLessReals(benchmark::State& state) { evalCompare(state, atom(1.5, aifDec), atom(2.25, aifDec)); }
BENCHMARK(EvalLessReals);

void EvalLessComplex(benchmark::State& state)
{
    evalCompare(state, atom(CComplex(1, 2), aifDec), atom(CComplex(3, 4), aifDec));
}
BENCHMARK(EvalLessComplex);

void EvalLessMeasures(benchmark::State& state)
{
    evalCompare(state, atom(CMeasure(1, XString("km")), aifDec), atom(CMeasure(2, XString("km")), aifDec));
}
BENCHMARK(EvalLessMeasures);

// The greatest of a whole stack of range(0) reals.
void EvalMax(benchmark::State& state)
{
    atomstack s(1024);
    int const n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < n; ++i)
            s.push(atom(static_cast<double>(i % 7), aifDec));
        bool ok = s.eval(sfMax);
        atom r = s.pop();
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(EvalMax)->Arg(8)->Arg(512);

// A division by zero: the arguments go back and the error text is built.
void EvalFailingDivide(benchmark::State& state)
{
    atomstack s(1024);
    s.push(atom(1.0, aifDec));
    s.push(atom(0.0, aifDec));
    for (auto _ : state) {
        bool ok = s.eval(sfDivide);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(EvalFailingDivide);

// Catalogue lookup by name without case, as typed words are looked up.
void IsFuncByName(benchmark::State& state)
{
    atomstack s(16);
    for (auto _ : state) {
        int row = s.isfunc("acsch", false);
        benchmark::DoNotOptimize(row);
    }
}
BENCHMARK(IsFuncByName);

}  // namespace
