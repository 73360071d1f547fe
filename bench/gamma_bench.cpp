// Time per call of the real gamma, psi and factorial over a spread of
// arguments: small and moderate, near the overflow, negative (reflection),
// and the whole and half-whole values psi sums directly; the complex gamma
// and its logarithm.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "engine/atomfunc.h"
#include "numeric/acomplex.h"
#include "numeric/atomutil.h"

namespace {

double const kGammaArgs[] = {0.3, 0.95, 1.7, 4.5, 7.25, 12.3, 33.3, 50.5, 120.7, 170.2, -0.7, -2.5, -13.1, -50.3, -175.5};
double const kPsiArgs[] = {0.3, 1.2, 2.7, 5.5, 7.3, 9.9, 15.5, 42.1, 100.3, 1e5, -0.2, -2.2, -7.9, -30.7};
// Complex arguments: right of the axis, reflected, next to a pole, far from the
// axis, and beyond where the exact products split (the plain-double branch).
CComplex const kComplexGammaArgs[] = {{0.3, 0.4}, {4.5, -2.0}, {12.3, 7.7}, {60.0, 30.0}, {-0.7, 0.2},
                                      {-13.1, -3.3}, {-2.0000001, 1e-9}, {-5.5, 40.0}, {1e300, 1e300}, {-1e300, 3.0}};
double const kFactorialArgs[] = {0.5, 3.5, 9.1, 20.5, 100.25, 169.9, -0.3, -3.5, -60.2};

template <std::size_t N, typename F>
void runOver(benchmark::State& state, double const (&args)[N], F f)
{
    for (auto _ : state)
        for (double x : args)
            benchmark::DoNotOptimize(f(x));
    state.SetItemsProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(N));
}

void BM_GammaNumeric(benchmark::State& state) { runOver(state, kGammaArgs, [](double x) { return gamma(x); }); }
void BM_PsiNumeric(benchmark::State& state) { runOver(state, kPsiArgs, [](double x) { return psi(x); }); }

void BM_GammaComplex(benchmark::State& state)
{
    int const mode = static_cast<int>(state.range(0));
    for (auto _ : state)
        for (CComplex const& z : kComplexGammaArgs)
            benchmark::DoNotOptimize(gamma(z, mode));
    state.SetItemsProcessed(static_cast<long long>(state.iterations()) *
                            static_cast<long long>(sizeof kComplexGammaArgs / sizeof kComplexGammaArgs[0]));
}

void BM_GammaAtom(benchmark::State& state)
{
    runOver(state, kGammaArgs, [](double x) {
        atom a(x);
        return static_cast<double>(gamma(a));
    });
}

void BM_PsiAtom(benchmark::State& state)
{
    runOver(state, kPsiArgs, [](double x) {
        atom a(x);
        return static_cast<double>(psi(a));
    });
}

void BM_FactorialAtom(benchmark::State& state)
{
    runOver(state, kFactorialArgs, [](double x) {
        atom a(x);
        return static_cast<double>(factorial(a));
    });
}

}  // namespace

BENCHMARK(BM_GammaNumeric);
BENCHMARK(BM_PsiNumeric);
BENCHMARK(BM_GammaComplex)->Arg(0)->Arg(1);
BENCHMARK(BM_GammaAtom);
BENCHMARK(BM_PsiAtom);
BENCHMARK(BM_FactorialAtom);
