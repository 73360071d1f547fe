// Reading a skin-like INI file of N key sections and looking up a dozen keys
// in each, the way the skin loader does: the time should grow with N, not N^2.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "core/iniconf.h"

namespace {

char const* const path = "iniconf_bench.ini";
char const* const keys[] = {"Name", "Left", "Top", "Width", "Height", "Action1",
                            "Action2", "Action3", "Key", "Char", "Kind"};

void writeSkin(int sections)
{
    std::FILE* f = std::fopen(path, "wt");
    if (!f)
        return;
    std::fprintf(f, "[Main]\nBackground=Background.bmp\n[Display]\nLeft=10\n");
    for (int n = 1; n <= sections; ++n)
        std::fprintf(f, "[Button %d]\nName=Key %d\nLeft=%d\nTop=%d\nWidth=20\nHeight=10\nAction1=btn1\n"
                        "Action2=btn2\nAction3=btn3\nKey=49\nChar=1\nKind=0\n",
                     n, n, n % 300, n / 300);
    std::fclose(f);
}

void BM_SkinSections(benchmark::State& state)
{
    int const sections = static_cast<int>(state.range(0));
    writeSkin(sections);
    long long found = 0;
    for (auto _ : state) {
        TIniConfig ini(path, true);
        for (int n = 1;; ++n) {
            XString section = XString("Button ") + IntToStr(n);
            if (!ini.sectionExists(section))
                break;
            for (char const* key : keys)
                found += ini.readString(section, key, "?").Length();
        }
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * sections);
    std::remove(path);
}

}  // namespace

BENCHMARK(BM_SkinSections)->Arg(100)->Arg(1500)->Arg(6000)->Arg(10000)->Unit(benchmark::kMillisecond);
