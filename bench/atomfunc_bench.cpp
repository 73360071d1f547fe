// Time per call of the real elementary functions on values, each over a
// spread of arguments in its domain, and of the complex ones over a spread
// of complex arguments (the call on a value included).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/atomfunc.h"

namespace {

// Two tables, one of real and one of complex functions, drive the measurements: during static
// initialisation each row becomes a benchmark named BM_ plus the row's name. When it runs, it
// first builds its arguments from the row's lo and hi, then times whole passes over them through
// fn. As fn takes a single atom, a power needs a small wrapper that supplies the other operand.
struct RealFunction {
    char const* name;
    atom (*fn)(atom&);
    double lo, hi;
};

// The type of fn selects the atom overload of each name. A range must stay where the function is
// real and finite, so acosh starts at 1 and coth at 0.1.
RealFunction const kFunctions[] = {
    {"sin", sin, -10, 10},          {"cos", cos, -10, 10},         {"tan", tan, -10, 10},
    {"cot", cot, -10, 10},          {"sec", sec, -10, 10},         {"csc", csc, -10, 10},
    {"asin", asin, -1, 1},          {"acos", acos, -1, 1},         {"atan", atan, -10, 10},
    {"acot", acot, -10, 10},        {"asec", asec, 1, 10},         {"acsc", acsc, 1, 10},
    {"sinh", sinh, -10, 10},        {"cosh", cosh, -10, 10},       {"tanh", tanh, -10, 10},
    {"coth", coth, 0.1, 10},        {"sech", sech, -10, 10},       {"csch", csch, 0.1, 10},
    {"asinh", asinh, -10, 10},      {"acosh", acosh, 1, 10},       {"atanh", atanh, -0.99, 0.99},
    {"acoth", acoth, 1.01, 10},     {"asech", asech, 0.01, 1},     {"acsch", acsch, 0.1, 10},
    {"exp", exp, -10, 10},          {"log", log, 0.01, 100},       {"log10", log10, 0.01, 100},
    {"sqrt", sqrt, 0, 100},         {"expm", expm, -2, 2},         {"lnp1", lnp1, -0.5, 2},
    {"deg2rad", deg2rad, -1e3, 1e3}, {"sindeg", sindeg, -1e3, 1e3}, {"asindeg", asindeg, -1, 1},
};

void runOver(benchmark::State& state, RealFunction const& f)
{
    std::vector<atom> args;
    int const n = 64;
    // Midpoints of 64 equal steps, so neither end nor the centre is hit: for -10 to 10 they run
    // from -9.84375 to 9.84375 and pass zero at -0.15625 and 0.15625, which spares cot and csc
    // their pole.
    for (int i = 0; i < n; ++i)
        args.push_back(atom(f.lo + (f.hi - f.lo) * (i + 0.5) / n, aifDec));
    for (auto _ : state)
        for (atom& a : args)
            benchmark::DoNotOptimize(f.fn(a));
    state.SetItemsProcessed(static_cast<long long>(state.iterations()) * n);
}

// Complex arguments (re, im) over a square of the plane.
struct ComplexFunction {
    char const* name;
    atom (*fn)(atom&);
    double lo, hi;
};

atom alog(atom& x)
{
    atom ten(10.0, aifDec);
    return pow(ten, x);
}

// The exponent is a template argument because fn has no room for it. Its atom is built inside the
// call, so that small cost is part of the time.
template <int N>
atom powWhole(atom& x)
{
    atom n(N, aifDec);
    return pow(x, n);
}

// z^(5/2) and z^((1 + i)/2): exponents that are not whole.
atom powHalves(atom& x)
{
    atom e(2.5, aifDec);
    return pow(x, e);
}

atom powComplex(atom& x)
{
    atom e(0.5, 0.5, aifDec);
    return pow(x, e);
}

// High powers get a smaller square: for cpow64 the largest modulus is about 1.39, whose 64th power
// is near 1.2e9.
ComplexFunction const kComplexFunctions[] = {
    {"csin", sin, -3, 3},          {"ctan", tan, -3, 3},          {"cexp", exp, -3, 3},
    {"ctanh", tanh, -3, 3},        {"clog", log, -3, 3},          {"csqrt", sqrt, -3, 3},
    {"casin", asin, -3, 3},        {"cacos", acos, -3, 3},        {"catan", atan, -3, 3},
    {"casec", asec, -3, 3},        {"cacsc", acsc, -3, 3},        {"cacot", acot, -3, 3},
    {"casinh", asinh, -3, 3},      {"catanh", atanh, -3, 3},      {"calog", alog, -3, 3},
    {"casindeg", asindeg, -3, 3},  {"catandeg", atandeg, -3, 3},  {"csindeg", sindeg, -100, 100},
    {"cpow2", powWhole<2>, -3, 3}, {"cpow3", powWhole<3>, -3, 3}, {"cpow10", powWhole<10>, -2, 2},
    {"cpow64", powWhole<64>, -1.1, 1.1}, {"cpowm5", powWhole<-5>, -3, 3},
    {"cpowhalves", powHalves, -3, 3}, {"cpowcomplex", powComplex, -3, 3},
};

void runOverComplex(benchmark::State& state, ComplexFunction const& f)
{
    std::vector<atom> args;
    int const n = 8;
    // The offsets 0.5 and 0.37 differ so that no argument lies on an axis or a diagonal: over -3
    // to 3 the first is (-2.625, -2.7225).
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            args.push_back(complex2atom(CComplex(f.lo + (f.hi - f.lo) * (i + 0.5) / n,
                                                 f.lo + (f.hi - f.lo) * (j + 0.37) / n),
                                        aifDec));
    for (auto _ : state)
        for (atom& a : args)
            benchmark::DoNotOptimize(f.fn(a));
    state.SetItemsProcessed(static_cast<long long>(state.iterations()) * n * n);
}

// Capturing f by reference is sound because the tables have static storage and outlive this
// lambda.
int const registered = [] {
    for (RealFunction const& f : kFunctions)
        benchmark::RegisterBenchmark((std::string("BM_") + f.name).c_str(),
                                     [&f](benchmark::State& state) { runOver(state, f); });
    for (ComplexFunction const& f : kComplexFunctions)
        benchmark::RegisterBenchmark((std::string("BM_") + f.name).c_str(),
                                     [&f](benchmark::State& state) { runOverComplex(state, f); });
    return 0;
}();

}  // namespace
