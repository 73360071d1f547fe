// Start to first paint of the calculator's window, split into its stages
// (registry, command line, Skin.csk, background picture, region, LCD and
// fonts, keys, engine, state file, first paint), and a key press to the
// repainted window, with wall and CPU time. The logo's and the key's pauses
// are left out (they are deliberate waits, not work).
//   bench_wine_startup INSTALL_FOLDER [KEY_PRESSES]
//   bench_wine_startup INSTALL_FOLDER --write-state
// The second form saves a state of 100 values, 200 history lines and 20
// variables, the state the start-up is measured with.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/TCalc.h"
#include "bench/wine/benchclock.h"
#include "core/astrings.h"
#include "core/platform.h"
#include "engine/atom.h"
#include "engine/atomlist.h"
#include "engine/atomstack.h"
#include "modes/THistory.h"
#include "modes/uCalcAlg.h"

TCalc& theCalc()
{
    static TCalc calc;
    return calc;
}

namespace {

using benchclock::cpu;
using benchclock::now;

struct StageTime {
    char const* name;
    double at;
};
StageTime stages[32];
int stageCount = 0;

void markStage(char const* name)
{
    if (stageCount < 32)
        stages[stageCount++] = {name, now()};
}

// Dispatches messages until the window has painted `count` times.
bool pumpUntilPainted(int count)
{
    MSG msg;
    double limit = now() + 10000;
    while (theCalc().PaintCount() < count && now() < limit) {
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        } else {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }
    return theCalc().PaintCount() >= count;
}

// Milliseconds from the process's creation (the loader, the libraries, the
// static objects) to now.
double sinceProcessStart()
{
    FILETIME created, ended, kernel, user, current;
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
    GetSystemTimePreciseAsFileTime(&current);
    auto ticks = [](FILETIME const& t) { return (double(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime); };
    return (ticks(current) - ticks(created)) / 1e4;
}

int writeState()
{
    for (int i = 0; i < 100; ++i)
        theCalc().Core().Stack()->push(atom(i * 1.25 + 0.5, aifDec));
    // 100 evaluations: a result and an expression each.
    for (int i = 0; i < 100; ++i)
        theCalc().Core().Algebraic()->History().addItem(
            new THistoryItem(XString("12*(3+") + IntToStr(i) + ")", atom(), IntToStr(12 * (3 + i))));
    for (int i = 0; i < 20; ++i)
        theCalc().Core().Variables()->addatom(new atom(i * 3.5, aifDec), (XString("V") + IntToStr(i)).c_str(), nullptr);
    return theCalc().SaveState() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_wine_startup INSTALL_FOLDER [KEY_PRESSES | --write-state]\n");
        return 2;
    }
    bool const saving = argc > 2 && std::strcmp(argv[2], "--write-state") == 0;
    int presses = argc > 2 && !saving ? std::atoi(argv[2]) : 200;
    platform::setSleepHook([](unsigned) {});
    platform::setMessageBoxHook([](char const*, char const*, unsigned, void*) { return 1; });

    double t0 = now(), c0 = cpu();
    double const loading = sinceProcessStart();
    theCalc().ReadRegistry();  // timed only: the folder is the one given
    markStage("registry");
    platform::setMessageBoxHook(nullptr);
    theCalc().SetAppPath(argv[1]);
    theCalc().SetStageHook(markStage);
    char commandLine[] = "";
    if (theCalc().Create(GetModuleHandleA(nullptr), "KQCalc2Bench", commandLine, SW_SHOW) != exitOk)
        return 1;
    theCalc().ShowFirstTime();
    if (!pumpUntilPainted(1))
        return 1;
    double t1 = now(), c1 = cpu();
    theCalc().SetStageHook(nullptr);
    if (saving)
        return writeState();
    pumpUntilPainted(2);  // the screen after the logo

    double wall = 0, spent = 0;
    for (int i = 0; i < presses; ++i) {
        int key = i % 2 ? VK_BACK : VK_NUMPAD7;
        int before = theCalc().PaintCount();
        double k0 = now(), kc0 = cpu();
        PostMessageA(theCalc().Window(), WM_KEYDOWN, key, 0);
        if (!pumpUntilPainted(before + 1))
            return 1;
        wall += now() - k0;
        spent += cpu() - kc0;
    }
    std::printf("process start to main: %.1f ms\n", loading);
    std::printf("start to first paint: %.1f ms wall, %.1f ms CPU; stages (ms):", t1 - t0, c1 - c0);
    double last = t0;
    for (int i = 0; i < stageCount; ++i) {
        std::printf(" %s %.1f%s", stages[i].name, stages[i].at - last, i + 1 < stageCount ? "," : "\n");
        last = stages[i].at;
    }
    std::printf("key press to repainted window: %.3f ms wall, %.3f ms CPU (mean of %d)\n", wall / presses,
                spent / presses, presses);
    return 0;
}
