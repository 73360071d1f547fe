// Unit conversion and the arithmetic of measured values, the paths the unit
// converter and every sum of two lengths take.
#include <benchmark/benchmark.h>

#include "engine/atom.h"
#include "numeric/ameasure.h"

namespace {

void ConvertSpeed(benchmark::State& state)
{
    CMeasure const v(5, XString("km/h"));
    CUnit const target(XString("mph"));
    for (auto _ : state) benchmark::DoNotOptimize(v.ConvertTo(target));
}
BENCHMARK(ConvertSpeed);

void ConvertVolume(benchmark::State& state)
{
    CMeasure const v(1, XString("ft^3"));
    CUnit const target(XString("l"));
    for (auto _ : state) benchmark::DoNotOptimize(v.ConvertTo(target));
}
BENCHMARK(ConvertVolume);

void AddLengths(benchmark::State& state)
{
    atom const a(CMeasure(5, XString("km"))), b(CMeasure(3, XString("m")));
    for (auto _ : state) benchmark::DoNotOptimize(a + b);
}
BENCHMARK(AddLengths);

}  // namespace
